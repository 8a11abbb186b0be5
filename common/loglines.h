// Where a log's lines are shown: a window's memo, a console, a test's record.
#pragma once

#include <string>
#include <vector>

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

// Lines kept in memory: a log that nobody reads as it grows.
class KeptLines : public LogLines {
 public:
  int AddProgressLine(const std::string& text) override {
    lines_.push_back(text);
    return static_cast<int>(lines_.size()) - 1;
  }
  int ProgressLineCount() const override { return static_cast<int>(lines_.size()); }
  std::string ProgressLine(int index) const override { return lines_[static_cast<std::size_t>(index)]; }
  void ReplaceProgressLine(int index, const std::string& text) override { lines_[static_cast<std::size_t>(index)] = text; }

 private:
  std::vector<std::string> lines_;
};

}  // namespace vp
