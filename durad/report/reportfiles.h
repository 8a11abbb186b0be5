// The files a run's report is written into: the results file, which replaces
// the earlier one only when the report is complete, and the list work file,
// where the list sections wait while the summary above them is written.
#pragma once

#include "common/replacement.h"
#include "common/textio.h"

namespace durad {

constexpr const char* kListWorkFile = "temp$$$.dvp";

struct ReportFiles {
  ReportFiles() = default;
  ReportFiles(const ReportFiles&) = delete;
  ReportFiles& operator=(const ReportFiles&) = delete;
  ~ReportFiles() { CloseListWorkFile(); }

  vp::ReplacementFile results;
  int listFd = -1;          // the list work file, a scratch file without a name
  vp::TextWriter listFile;  // writes listFd

  // A new, empty list work file in place of any earlier one. Throws vp::IoError.
  void OpenListWorkFile();
  // The file has no name: closing it is deleting it. Never throws.
  void CloseListWorkFile();
};

}  // namespace durad
