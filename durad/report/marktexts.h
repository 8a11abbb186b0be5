// Marked copies of the input texts: each word carries the number of its list.
#pragma once

#include <string>
#include <vector>

#include "durad/basewords/runrecords.h"

namespace durad {

// The marked file's name: the extension of the file-name part becomes ".mrk".
std::string MarkedName(const std::string& input);
void MarkTexts(RunRecords& run, const std::vector<std::string>& files, const AskFn& ask);
// One input line as it stands in the marked text.
std::string MarkLine(RunRecords& run, const std::string& line);

}  // namespace durad
