// Loading the active baseword lists against the words of the texts, and
// writing the counts of a run back into them.
#pragma once

#include <string>
#include <vector>

namespace durad {

struct RunContext;

void loadlists(RunContext& run);
void loadlist(RunContext& run, int n, const std::vector<std::string>& lines);

void updatelists(RunContext& run);
// The rewritten lines of one list file.
std::vector<std::string> updatelist(RunContext& run, const std::vector<std::string>& lines);

}  // namespace durad
