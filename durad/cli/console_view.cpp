#include "durad/cli/console_view.h"

namespace durad {

int ConsoleView::AddProgressLine(const std::string& text) {
  memo_.push_back(text);
  printer_.NewLine(text);
  // A log of standard output alone must not hide a failure; standard error
  // has it already when this line records a message told there.
  const bool error = text.rfind("ERROR", 0) == 0, warning = text.rfind("WARNING", 0) == 0;
  const bool recordsTold = recordFollows_;
  recordFollows_ = false;
  if ((error || warning) && !recordsTold) questions_.Tell(text);
  return static_cast<int>(memo_.size()) - 1;
}

void ConsoleView::ReplaceProgressLine(int index, const std::string& text) {
  std::string& line = memo_[static_cast<std::size_t>(index)];
  const bool extendsLast = index + 1 == static_cast<int>(memo_.size()) && text.compare(0, line.size(), line) == 0;
  if (extendsLast) {
    printer_.Continue(text.substr(line.size()));
  } else {
    printer_.NewLine(text);
  }
  line = text;
}

}  // namespace durad
