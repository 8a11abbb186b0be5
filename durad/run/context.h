// The run as the run layer sees it while it goes on: the shared records, the
// request's texts and where results go, and the front end it reports to.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "durad/run/runrecords.h"
#include "durad/report/profiledata.h"
#include "durad/report/reportfiles.h"
#include "durad/run/run.h"
#include "durad/run/runview.h"

namespace durad {

struct RunContext : RunRecords {
  explicit RunContext(RunView& view) : RunRecords(view), ui(view) {}

  RunView& ui;
  ReportFiles report;  // the results file and the list work file
  // The texts of the run, from its request (less those dropped).
  std::vector<std::string> inputs;
  // Where the results of a batch run go ("": beside each text), from its request.
  std::string batchFolder;
  // What the run gives back, filled in as it goes.
  RunResult result;

  ConfirmFn confirm() {
    return [this](const std::string& text, bool changes) { return ui.ConfirmChange(text, changes); };
  }
};

// The slot of the current input file's counts: 1 in batch mode, else its
// number (past 64, the store keeps its counts beside the nodes).
int CurrentSlot(const RunContext& run);

}  // namespace durad
