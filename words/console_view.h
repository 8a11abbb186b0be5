// The command line's stand-in for the words window.
#pragma once

#include "common/console.h"
#include "common/heap.h"
#include "words/runview.h"

namespace words {

struct ConsoleOptions {
  bool alphabetically = false;
  bool byFrequency = true;
  bool csv = false;
  vp::ReadEncoding textEncoding = vp::ReadEncoding::Auto;
  vp::ReadEncoding listEncoding = vp::ReadEncoding::Auto;  // frequency.txt
  vp::OutputEncoding resultsEncoding = vp::OutputEncoding::Auto;
  int threads = vp::DefaultThreads();
  bool html = false;
  std::string rulesFile;  // --rules
};

// Answers for a run come from the copy of the options taken at construction, so they stay the same
// throughout. Questions go through questions_ under the given policy, and progress goes through
// printer_.
class ConsoleView : public RunView {
 public:
  ConsoleView(vp::AnswerPolicy policy, ConsoleOptions options) : questions_(policy), options_(options) {}

  // Counts the lines since the last ClearProgress, which resets the number only: what printer_ was
  // given is not taken back.
  int ProgressLineCount() const override { return lines_; }
  void ClearProgress() override { lines_ = 0; }
  void AddProgressLine(const std::string& text) override {
    ++lines_;
    printer_.NewLine(text);
    // A log of standard output alone must not hide a warning.
    if (text.rfind("WARNING", 0) == 0) questions_.Tell(text);
  }
  void SetStatusText(const std::string&) override {}
  void ShowResultsName(const std::string&) override {}
  // Only OkCancel is a real question, and its answer is returned. With other buttons the message
  // is just told, and the result is fixed: true for Ok, false for the rest, so a message with
  // Cancel alone reads as a refusal.
  bool Ask(const std::string& message, Buttons buttons) override {
    if (buttons == Buttons::OkCancel) return questions_.Ask(message);
    questions_.Tell(message);
    return buttons == Buttons::Ok;
  }
  bool Alphabetically() const override { return options_.alphabetically; }
  bool ByFrequency() const override { return options_.byFrequency; }
  bool CsvFormat() const override { return options_.csv; }
  std::size_t HeapInUse() const override { return vp::HeapInUse(); }
  vp::ReadEncoding ClassFileEncoding() const override { return options_.listEncoding; }
  vp::ReadEncoding TextEncoding() const override { return options_.textEncoding; }
  int Threads() const override { return options_.threads; }
  vp::OutputEncoding ResultsEncoding() const override { return options_.resultsEncoding; }
  bool HtmlReport() const override { return options_.html; }
  std::string RulesFile() const override { return options_.rulesFile; }

  bool AskOverwrite(const std::string& text) { return questions_.Ask(text); }
  // To be called after the last progress line, as it ends the printer's output.
  void Finish() { printer_.Finish(); }

 private:
  vp::ConsoleQuestions questions_;
  vp::ProgressPrinter printer_;
  ConsoleOptions options_;
  // Starts at 0 and is raised by AddProgressLine alone.
  int lines_ = 0;
};

}  // namespace words
