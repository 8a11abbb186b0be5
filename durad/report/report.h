// The report pass: completes a run's data and writes its results file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/replacement.h"
#include "durad/report/reportrun.h"
#include "durad/report/profiledata.h"
#include "durad/report/reportfiles.h"

namespace durad {

// What the report pass made: the reports beside the results file, complete
// on disk and not yet in place, and how long the run took.
struct ReportOutput {
  std::vector<std::unique_ptr<vp::ReplacementFile>> reports;
  std::int32_t elapsedSeconds = 1;
};

// The report goes into `files`, whose results file is open with the run's log
// in it and whose list work file is open and empty; the lists are loaded.
// `inputs` are the front end's input files as the run ended. With
// settings.keepFamilies the run's profile is collected, and handed to `keep`
// when it is given. The results file is finished on disk; the caller puts it
// and the reports in place.
ReportOutput writereport(ReportRun& run, ReportFiles& files, const std::vector<std::string>& inputs,
                         ProfileData* keep = nullptr);

// The input files of the results file being written, in the order of their
// count slots, out of the front end's list `all`.
std::vector<std::string> RunInputs(const ReportRun& run, const std::vector<std::string>& all);

// "N Seconds", and past a minute " or " the days, hours, minutes and seconds.
void timetext(std::int64_t n, std::string& text);

// Parts of the results file, exposed for their tests.
std::string SummaryRowLabel(int list);
std::string TypeSectionTitle(int list);
std::string FamilySectionTitle(int list);

}  // namespace durad
