// The main window's rules that any front end shares: choosing the results file
// and typing the number of baseword files.
#pragma once

#include <string>

namespace durad {

struct RunContext;

// The results file name made from a chosen name: extension ".txt", and every
// '.' of the file-name part becomes "_durad." unless the name holds "_durad.".
std::string ResultsNameFromChoice(const std::string& chosen);

// The results file is to be `chosen` (File/Save): asks before reusing an existing file. False when the
// user cancelled (nothing changes).
bool SetResultsFile(RunContext& run, const std::string& chosen);

// The "Number of Baseword Files" edit changed to `text`. Returns "" or the
// conversion error to show; listCount changes only on a whole number.
std::string SetListCount(RunContext& run, const std::string& text);

}  // namespace durad
