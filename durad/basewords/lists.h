// Loading the active baseword lists against the words of the texts, and
// writing the counts of a run back into them.
#pragma once

#include <string>
#include <vector>

namespace durad {

struct RunContext;

void loadlists(RunContext& run);
void loadlist(RunContext& run, int n, const std::vector<std::string>& lines);

// Rewrites every active list with this run's counts: all are written in full
// before the first replaces its list, so a failure leaves every list old. A
// read-only list is refused, and then no list is changed.
void updatelists(RunContext& run);

// Takes the lock of the lists' folder that every run changing lists holds, from
// loading to its last rename; waits (and says so) while another run holds it.
void locklists(RunContext& run);
// The rewritten lines of one list file.
std::vector<std::string> updatelist(RunContext& run, const std::vector<std::string>& lines);

}  // namespace durad
