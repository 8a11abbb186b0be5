// A run's progress log: lines added to the front end's memo and, while the
// results file is open, copied into it. The lists, the report and the run
// all write here; the log knows nothing of them.
#pragma once

#include <string>

#include "common/replacement.h"
#include "common/loglines.h"

namespace durad {

class RunLog {
 public:
  explicit RunLog(vp::LogLines& memo) : memo_(memo) {}
  RunLog(const RunLog&) = delete;
  RunLog& operator=(const RunLog&) = delete;

  // Adds `label` + " " + `message`, then `blanks` lines of one blank.
  void Line(const std::string& message, const std::string& label, int blanks);
  // Continues the last line with `label` + " " + `message`.
  void Continue(const std::string& message, const std::string& label);
  // Lines are copied into `results` from now on (nullptr: no longer).
  void CopyTo(vp::ReplacementFile* results) { copy_ = results; }
  bool copying() const { return copy_ != nullptr; }

 private:
  void Add(const std::string& text, const std::string& copied);

  vp::LogLines& memo_;
  int lastLine_ = -1;
  std::string lastText_;  // the text of that line, which Continue extends
  vp::ReplacementFile* copy_ = nullptr;
};

// Adds `label` + " " + `message` to the log; `blanks` lines of one blank
// follow (-1: logcontinue). Only the first 30 characters of a label count.
void logline(RunLog& log, const std::string& message, const std::string& label = "", int blanks = 0);
void logcontinue(RunLog& log, const std::string& message, const std::string& label = "");

}  // namespace durad
