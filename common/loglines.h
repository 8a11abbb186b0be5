// Where a log's lines are shown: a window's memo, a console, a test's record.
#pragma once

#include <string>

namespace vp {

// Lines are appended and learn their index; a shown line can be read and
// replaced by that index (a line that grows as a task goes on).
class LogLines {
 public:
  virtual ~LogLines() = default;
  virtual int AddProgressLine(const std::string& text) = 0;
  virtual int ProgressLineCount() const = 0;
  virtual std::string ProgressLine(int index) const = 0;
  virtual void ReplaceProgressLine(int index, const std::string& text) = 0;
};

}  // namespace vp
