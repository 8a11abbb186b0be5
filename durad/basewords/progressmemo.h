// Where a run's progress log is shown: the front end's memo.
#pragma once

#include <string>

namespace durad {

// The progress memo of the front end: append a line and learn its index; read
// and replace by index.
class ProgressMemo {
 public:
  virtual ~ProgressMemo() = default;
  virtual int AddProgressLine(const std::string& text) = 0;
  virtual int ProgressLineCount() const = 0;
  virtual std::string ProgressLine(int index) const = 0;
  virtual void ReplaceProgressLine(int index, const std::string& text) = 0;
};

}  // namespace durad
