// Run start-up and clean-up, the run driver behind "Process Files", and the time routines.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

#include "common/encoding.h"
#include "durad/basewords/tools.h"

namespace durad {

struct RunContext;
struct RunRequest;

// Takes the run's request from the front end, checks the baseword files, opens
// the work files and zeroes every total. Sets runFailed on a refused run.
void startrun(RunContext& run, RunRequest request);
// The same with the request the front end gives now.
void startrun(RunContext& run);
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

// Closes and deletes tree.dvp and temp$$$.dvp.
void cleanuprun(RunContext& run);
// Ends a run that an error stopped: its unfinished results file is dropped (the
// earlier file of that name stays as it was) and its scratch files deleted.
void abortrun(RunContext& run);

// A profile of the front end's texts: what "Process Files" does. Throws
// vp::IoError on an input/output error and FatalRunError when the store met a
// node that does not exist.
void RunProfile(RunContext& run, RunRequest request);
// The same with the request the front end gives now.
void RunProfile(RunContext& run);
void checkinputfiles(RunContext& run);
bool nextfile(RunContext& run, std::string& name);
bool openresults(RunContext& run);
// The results file of `input` in batch mode: its name with ".txt" and
// "_durad.", beside it, or in `folder` (ending in '/') when one is given.
std::string BatchResultsName(const std::string& input, const std::string& folder = "");

// The "Use Stop List" box was set to `checked`: on, a stop file is chosen and read.
void ChooseStopList(RunContext& run, bool checked);

// Move/Copy Basewords, asking the front end before a file changes.
bool MoveCopyBasewords(RunContext& run, const MoveCopyRequest& request);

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
