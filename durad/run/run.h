// Run start-up and clean-up, the run driver behind "Process Files", and the time routines.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <memory>
#include <string>
#include <vector>

#include "common/charclass.h"

#include "common/encoding.h"
#include "durad/basewords/runsettings.h"
#include "durad/basewords/runtotals.h"
#include "durad/basewords/tools.h"
#include "durad/report/profiledata.h"
#include "durad/report/reportfiles.h"

namespace durad {

struct RunContext;
struct RunRecords;
class RunView;

// A front end that shows profiles is given one for runs of up to this many
// types: a profile holds every type with its counts.
constexpr std::int64_t kMostTypesKept = 500000;

// The figures of the last results file written, as its summary table gives them.
struct ReportFigures {
  RunTotals totals;
  std::int64_t typesNotInLists = 0;
  int listCount = 0;
  std::string resultsFile;
  bool htmlReport = false;  // NAME_durad.html was written beside it
};

// What a run is asked to do, handed over whole as it starts: after that the
// run asks its front end only to show progress, to ask and to tell.
struct RunRequest {
  RunSettings settings;             // settled (SettleSettings) by whoever made them
  std::vector<std::string> inputs;  // the texts, as the front end lists them
  std::string batchFolder;          // where batch results go, ending in '/'; "": beside each text
  std::string listsFolder;          // BASEWRDn.txt and durad.txt, ending in '/'; "": the current folder
  int listCount = 3;                // lists 1 to this
  std::string resultsFile;          // NAME_durad.txt; unused in batch mode
  std::string stopList;             // the stop list, with settings.useStopList
};

// The rules that tie settings to one another, applied once they are set:
// "any list on" follows the three list switches, the counts are zeroed only
// when the lists are updated, and the families are kept when a report needs them.
void SettleSettings(RunSettings& s);

// How a run ended, in the spirit of a status value: done; refused (a check
// failed, before any text was read or, in batch mode, before a text's
// results); cancelled by the user; stopped by an input/output error; or
// stopped by a fault of the store, after which the program must end.
struct RunOutcome {
  enum class Kind { Done, Refused, Cancelled, Failed, Fatal };
  Kind kind = Kind::Done;
  std::string message;  // what went wrong, as the log states it; "" when done
  bool ok() const { return kind == Kind::Done; }
};

// What a run gives back. Nothing of the run is left for a front end to read.
struct RunResult {
  RunOutcome outcome;
  // The run went on without something: a text dropped, a list entry skipped,
  // a list not updated, a marked text not written, a stop list not used.
  bool leftOut = false;
  ReportFigures figures;  // of the last report written; listCount 0 when none
  // The profile of that report, for a front end that shows one, and the
  // inputs in the order of its figures.
  std::shared_ptr<const ProfileData> profile;
  std::vector<std::string> profileInputs;
  vp::CharClassTable classes;  // how the texts were read, for showing them
  int filesRead = 0;
  int elapsedSeconds = 0;
  bool batch = false;
};

// A profile of the request's texts: what "Process Files" does.
RunResult RunProfile(const RunRequest& request, RunView& view);

// The steps of a run, for the run layer and its tests.
// Takes the request, checks the baseword files, opens the work files and
// zeroes every total. Sets runFailed on a refused run.
void startrun(RunContext& run, RunRequest request);
// The start of a pass over the texts, again for each text in batch mode.
void startpass(RunContext& run);
// Offers to rename a mis-named baseword file; false when `dir`+`base`+".txt" now exists.
bool fixbasewordname(RunContext& run, const std::string& dir, const std::string& base);
// Whether a line of a file holds something a reader of that file takes.
using LineHolds = std::function<bool(const std::string& line)>;
// Why the list, stop list or class file `path`, read as `how` says, reads as
// nothing: "" when it reads as something. A file of blanks and line ends is
// empty, not misread. Otherwise it reads as nothing when a third or more of
// its characters (blanks aside) are NUL, other control characters or bytes
// that form no character (a UTF-16 file read as 8-bit text, an 8-bit one read
// as UTF-8), when it has two line ends or more and
// reads as one line (an 8-bit file read as UTF-16), or when no line holds
// anything. The reason names the encoding it was read in. Throws vp::IoError.
std::string ReadsAsNothing(const std::string& path, vp::ReadEncoding how, const LineHolds& holdsSomething);
// The first of the run's lists (those switched on), its class file
// `classFile` and its stop list `stopList` ("" for none) that reads as
// nothing, as the run's refusal says it: "" when every one reads as something.
std::string ReadsAsNothingProblem(RunRecords& run, const std::string& classFile, const std::string& stopList);

// Closes and deletes tree.dvp and temp$$$.dvp.
void cleanuprun(RunContext& run);
// Ends a run that an error stopped: its unfinished results file is dropped (the
// earlier file of that name stays as it was) and its scratch files deleted.
void abortrun(RunContext& run);

// The texts of a started run, its reports and its end; the outcome is also
// returned by RunProfile. Throws vp::IoError on an input/output error and
// FatalRunError when the store met a node that does not exist.
void ProfileTexts(RunContext& run);
void checkinputfiles(RunContext& run);
bool nextfile(RunContext& run, std::string& name);
bool openresults(RunContext& run);
// The results file of `input` in batch mode: its name with ".txt" and
// "_durad.", beside it, or in `folder` (ending in '/') when one is given.
std::string BatchResultsName(const std::string& input, const std::string& folder = "");

// Why `path` cannot be the stop list ("" when it can), in the words the user is told.
std::string StopListProblem(const std::string& path);
// Reads the stop list `path` into the run; false, with the user told why, when it cannot be used.
bool LoadRunStopList(RunContext& run, const std::string& path);


// The user cancelled the run; it ends without results, keeping the earlier ones.
class RunCancelled : public std::runtime_error {
 public:
  RunCancelled() : std::runtime_error("Run cancelled") {}
};

// The store met a node that does not exist; the program must end.
class FatalRunError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace durad
