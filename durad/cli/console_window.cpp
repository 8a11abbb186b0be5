#include "durad/cli/console_window.h"

namespace durad {

ConsoleWindow::ConsoleWindow(vp::AnswerPolicy policy) : questions_(policy) {
  // The window's defaults.
  for (Option box : {Option::Basewrd1_on, Option::Basewrd2_on, Option::Basewrd3_on, Option::Forms,
                     Option::Writenumbers, Option::others, Option::sortbyalpha}) {
    options_[box] = true;
  }
}

bool ConsoleWindow::OptionState(Option box) const {
  const auto it = options_.find(box);
  return it != options_.end() && it->second;
}

void ConsoleWindow::DeleteInputFile(std::size_t index) {
  if (index < files_.size()) files_.erase(files_.begin() + static_cast<std::ptrdiff_t>(index));
}

int ConsoleWindow::AddProgressLine(const std::string& text) {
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

void ConsoleWindow::ReplaceProgressLine(int index, const std::string& text) {
  std::string& line = memo_[static_cast<std::size_t>(index)];
  // If the last line "ab" becomes "abc", only "c" is printed; an earlier or rewritten line is
  // printed anew in full.
  const bool extendsLast = index + 1 == static_cast<int>(memo_.size()) && text.compare(0, line.size(), line) == 0;
  if (extendsLast) {
    printer_.Continue(text.substr(line.size()));
  } else {
    printer_.NewLine(text);
  }
  line = text;
}

}  // namespace durad
