// The run as the run layer sees it: the shared records and the front end.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "durad/basewords/runrecords.h"
#include "durad/report/profiledata.h"
#include "durad/report/reportfiles.h"
#include "durad/run/options.h"

namespace durad {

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

// What a run is asked to do, taken from the front end in one piece as it
// starts: after that the run asks the front end only to show progress, to ask
// and to tell.
struct RunRequest {
  RunSettings settings;
  std::vector<std::string> inputs;  // the texts, as the front end lists them
  std::string batchFolder;          // where batch results go, ending in '/'; "": beside each text
};
RunRequest RequestFrom(MainWindowOptions& ui);

struct RunContext : RunRecords {
  explicit RunContext(MainWindowOptions& window) : RunRecords(window), ui(window) {}

  MainWindowOptions& ui;
  ReportFiles report;  // the results file and the list work file
  // The texts of the run, from its request (less those dropped).
  std::vector<std::string> inputs;
  // Where the results of a batch run go ("": beside each text), from its request.
  std::string batchFolder;
  // The profile of the last report written, when the front end keeps one.
  std::shared_ptr<const ProfileData> profile;
  // The inputs of that report, in the order of its figures.
  std::vector<std::string> profileInputs;
  ReportFigures figures;  // of the last report; listCount 0 when none

  ConfirmFn confirm() {
    return [this](const std::string& text, bool changes) { return ui.ConfirmChange(text, changes); };
  }
};

// The slot of the current input file's counts: 1 in batch mode, else its number.
int CurrentSlot(const RunContext& run);

}  // namespace durad
