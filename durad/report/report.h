// The report pass: completes a run's data and writes its results file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "durad/basewords/runrecords.h"

namespace durad {

// `inputs` are the front end's input files as the run ended; `ask` asks before
// a marked text replaces an earlier one.
void writereport(RunRecords& run, const std::vector<std::string>& inputs, const AskFn& ask);

// "N Seconds", and past a minute " or " the days, hours, minutes and seconds.
void timetext(std::int64_t n, std::string& text);

// Parts of the results file, exposed for their tests.
std::string SummaryRowLabel(int list);
std::string TypeSectionTitle(int list);
std::string FamilySectionTitle(int list);

}  // namespace durad
