// The report pass: completes a run's data and writes its results file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "durad/basewords/runrecords.h"
#include "durad/report/profiledata.h"
#include "durad/report/reportfiles.h"

namespace durad {

// The report goes into `files`, whose results file is open with the run's log
// in it and whose list work file is open and empty. `inputs` are the front end's input files as the run ended; `ask` asks before
// a marked text replaces an earlier one. With settings.keepFamilies the run's
// profile is collected, and handed to `keep` when it is given.
void writereport(RunRecords& run, ReportFiles& files, const std::vector<std::string>& inputs, const AskFn& ask,
                 ProfileData* keep = nullptr);

// The input files of the results file being written, in the order of their
// count slots, out of the front end's list `all`.
std::vector<std::string> RunInputs(const RunRecords& run, const std::vector<std::string>& all);

// "N Seconds", and past a minute " or " the days, hours, minutes and seconds.
void timetext(std::int64_t n, std::string& text);

// Parts of the results file, exposed for their tests.
std::string SummaryRowLabel(int list);
std::string TypeSectionTitle(int list);
std::string FamilySectionTitle(int list);

}  // namespace durad
