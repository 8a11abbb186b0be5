// The report pass: completes a run's data and writes its results file.
#pragma once

#include <string>

namespace durad {

struct RunContext;

void writereport(RunContext& run);

// Parts of the results file, exposed for their tests.
std::string SummaryRowLabel(int list);
std::string TypeSectionTitle(int list);
std::string FamilySectionTitle(int list);

}  // namespace durad
