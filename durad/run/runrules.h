// The word rules of a run: wordrules.txt, found in the lists folder the way
// durad.txt is, loaded at the start of each pass and stated at the head of
// each results file. A run without the file reads and writes as it always has.
#pragma once

#include <string>

#include "durad/basewords/runrules.h"

namespace durad {

struct RunRecords;

// Loads the rules of `st.startDir` unless the settings turn them off; with
// them, the run's classes become the rules' list classes. False, with the run
// failed, when the file reads as nothing in the lists' encoding.
bool LoadRunRules(RunRecords& run);
// The log's line for the rules (and one for each line of the file left out),
// once the results file takes the log; nothing without rules.
void LogRunRules(RunRecords& run);
// "Word rules: lists/wordrules.txt (en, 64 rules)".
std::string RunRulesText(const RunRecords& run);

}  // namespace durad
