// Rules that every front end shares: choosing the results file and typing
// the number of baseword files.
#pragma once

#include <string>

namespace durad {

class RunView;

// The results file name made from a chosen name: extension ".txt", and every
// '.' of the file-name part becomes "_durad." unless the name holds "_durad.".
std::string ResultsNameFromChoice(const std::string& chosen);

// The results file to use for `chosen` (File/Save), asking before an existing
// file is reused: "" when the user cancelled.
std::string ChooseResultsFile(RunView& view, const std::string& chosen);

// The "Number of Baseword Files" edit changed to `text`. Returns "" or the
// conversion error to show; `count` changes only on a whole number.
std::string ParseListCount(const std::string& text, int& count);

}  // namespace durad
