// Questions and messages of the command-line programs, on standard error, and
// progress on standard output, in UTF-8, control characters shown as \xNN.
#pragma once

#include <string>

namespace vp {

enum class AnswerPolicy { Terminal, AlwaysOk, AlwaysCancel };

class ConsoleQuestions {
 public:
  explicit ConsoleQuestions(AnswerPolicy policy) : policy_(policy) {}
  // Prints the question and its answer; on a terminal the user types it.
  bool Ask(const std::string& text);
  void Tell(const std::string& text);
  bool cancelled() const { return cancelled_; }  // some question was answered Cancel

 private:
  AnswerPolicy policy_;
  bool cancelled_ = false;
};

// Prints progress lines to standard output as they are added, flushed at
// once; text added to the line last printed continues it. A failed write
// throws IoError (once).
class ProgressPrinter {
 public:
  void NewLine(const std::string& text);
  void Continue(const std::string& more);
  void Finish();

 private:
  bool open_ = false;
};

}  // namespace vp
