// Loading the active baseword lists against the words of the texts, and
// writing the counts of a run back into them.
#pragma once

#include <string>
#include <vector>

namespace durad {

struct RunRecords;

void loadlists(RunRecords& run);
void loadlist(RunRecords& run, int n, const std::vector<std::string>& lines);

// Rewrites every active list with this run's counts: all are written in full
// before the first replaces its list, so a failure leaves every list old. A
// read-only list is refused, and then no list is changed.
void updatelists(RunRecords& run);

// Takes the lock of the lists' folder that every run changing lists holds, from
// loading to its last rename; waits (and says so) while another run holds it.
void locklists(RunRecords& run);
// The rewritten lines of one list file.
std::vector<std::string> updatelist(RunRecords& run, const std::vector<std::string>& lines);

}  // namespace durad
