// A scripted front end for runs: answers are set by the test, and everything
// shown is recorded.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "durad/run/runview.h"

namespace testutil {

class FakeView : public durad::RunView {
 public:
  void SkipInputFile(std::size_t index, const std::string& reason) override { skipped.emplace_back(index, reason); }
  void ShowResultsName(const std::string& name) override { shownResults = name; }
  int AddProgressLine(const std::string& text) override {
    memo.push_back(text);
    return static_cast<int>(memo.size()) - 1;
  }
  int ProgressLineCount() const override { return static_cast<int>(memo.size()); }
  std::string ProgressLine(int i) const override { return memo[static_cast<std::size_t>(i)]; }
  void ReplaceProgressLine(int i, const std::string& text) override { memo[static_cast<std::size_t>(i)] = text; }
  bool Ask(const std::string& text) override {
    questions.push_back(text);
    if (answers.empty()) return false;
    const bool a = answers.front();
    answers.pop_front();
    return a;
  }
  void Tell(const std::string& text) override { messages.push_back(text); }

  std::vector<std::string> memo;
  std::vector<std::string> questions;
  std::vector<std::string> messages;
  std::deque<bool> answers;  // OK = true; Cancel once they run out
  std::string shownResults;
  std::vector<std::pair<std::size_t, std::string>> skipped;  // the inputs the run dropped, and why
};

}  // namespace testutil
