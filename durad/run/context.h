// The run as the run layer sees it: the shared records and the front end.
#pragma once

#include "durad/basewords/runrecords.h"
#include "durad/run/options.h"

namespace durad {

struct RunContext : RunRecords {
  explicit RunContext(MainWindowOptions& window) : RunRecords(window), ui(window) {}

  MainWindowOptions& ui;

  bool option(Option box) const { return ui.OptionState(box); }
  ConfirmFn confirm() {
    return [this](const std::string& text, bool whole) { return ui.ConfirmChange(text, whole); };
  }
};

// The slot of the current input file's counts: 1 in batch mode, else its number.
int CurrentSlot(const RunContext& run);

}  // namespace durad
