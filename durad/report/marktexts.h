// Marked copies of the input texts: each word carries the number of its list.
#pragma once

#include <string>
#include <vector>

namespace durad {

struct RunContext;

// The marked file's name: the extension of the file-name part becomes ".mrk".
std::string MarkedName(const std::string& input);
void MarkTexts(RunContext& run, const std::vector<std::string>& files);
// One input line as it stands in the marked text.
std::string MarkLine(RunContext& run, const std::string& line);

}  // namespace durad
