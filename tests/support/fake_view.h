// A scripted front end for runs: answers are set by the test, and everything
// shown is recorded.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "common/loglines.h"
#include "durad/run/runview.h"

namespace testutil {

class FakeView : public vp::KeptLines<durad::RunView> {
 public:
  FakeView() = default;
  FakeView(const FakeView&) = delete;  // `memo` names this view's own lines
  FakeView& operator=(const FakeView&) = delete;
  void SkipInputFile(std::size_t index, const std::string& reason) override { skipped.emplace_back(index, reason); }
  void ShowResultsName(const std::string& name) override { shownResults = name; }
  bool Ask(const std::string& text) override {
    questions.push_back(text);
    if (answers.empty()) return false;
    const bool a = answers.front();
    answers.pop_front();
    return a;
  }
  void Tell(const std::string& text) override { messages.push_back(text); }

  std::vector<std::string>& memo = lines;  // the log's lines
  std::vector<std::string> questions;
  std::vector<std::string> messages;
  std::deque<bool> answers;  // OK = true; Cancel once they run out
  std::string shownResults;
  std::vector<std::pair<std::size_t, std::string>> skipped;  // the inputs the run dropped, and why
};

}  // namespace testutil
