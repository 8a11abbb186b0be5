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

// Lines kept in memory: a log that nobody reads as it grows, or that a test
// reads at the end. `Base` is LogLines or an interface built on it.
template <class Base = LogLines>
class KeptLines : public Base {
 public:
  int AddProgressLine(const std::string& text) override {
    lines.push_back(text);
    return static_cast<int>(lines.size()) - 1;
  }
  int ProgressLineCount() const override { return static_cast<int>(lines.size()); }
  std::string ProgressLine(int index) const override { return lines[static_cast<std::size_t>(index)]; }
  void ReplaceProgressLine(int index, const std::string& text) override { lines[static_cast<std::size_t>(index)] = text; }

  std::vector<std::string> lines;
};

}  // namespace vp
