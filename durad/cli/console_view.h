// The command line as a run's front end: the log on standard output, messages
// and questions on standard error, answered by the answer policy.
#pragma once

#include <string>
#include <vector>

#include "common/console.h"
#include "durad/run/runview.h"

namespace durad {

class ConsoleView : public RunView {
 public:
  explicit ConsoleView(vp::AnswerPolicy policy) : questions_(policy) {}

  int AddProgressLine(const std::string& text) override;
  int ProgressLineCount() const override { return static_cast<int>(memo_.size()); }
  std::string ProgressLine(int index) const override { return memo_[static_cast<std::size_t>(index)]; }
  void ReplaceProgressLine(int index, const std::string& text) override;
  bool Ask(const std::string& text) override { return questions_.Ask(text); }
  void Tell(const std::string& text) override { questions_.Tell(text); }
  void NextLineRecordsTold() override { recordFollows_ = true; }

  void FinishOutput() { printer_.Finish(); }
  bool cancelled() const { return questions_.cancelled(); }

 private:
  // The next progress line records the message just told on standard error:
  // its ERROR line need not say it again there.
  bool recordFollows_ = false;
  std::vector<std::string> memo_;
  vp::ConsoleQuestions questions_;
  vp::ProgressPrinter printer_;
};

}  // namespace durad
