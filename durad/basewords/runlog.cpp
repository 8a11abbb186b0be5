#include "durad/basewords/runlog.h"

namespace durad {

void RunLog::Add(const std::string& text, const std::string& copied) {
  lastLine_ = memo_.AddProgressLine(text);
  lastText_ = text;
  if (copy_) copy_->Line(copied);
}

void RunLog::Line(const std::string& message, const std::string& label, int blanks) {
  const std::string t = label.substr(0, 30) + " " + message;
  Add(t, t);
  for (int i = 0; i < blanks; ++i) Add(" ", "");  // the results file's blank lines are empty
}

void RunLog::Continue(const std::string& message, const std::string& label) {
  const std::string t = label.substr(0, 30) + " " + message;
  if (lastLine_ >= 0 && lastLine_ < memo_.ProgressLineCount()) {
    lastText_ += t;  // the log's own copy: the front end's is for showing
    memo_.ReplaceProgressLine(lastLine_, lastText_);
  } else {
    lastLine_ = memo_.AddProgressLine(t);  // the line was edited away
    lastText_ = t;
  }
  if (copy_) copy_->Write(t);
}

void logline(RunLog& log, const std::string& message, const std::string& label, int blanks) {
  if (blanks == -1) {
    log.Continue(message, label);
  } else {
    log.Line(message, label, blanks);
  }
}

void logcontinue(RunLog& log, const std::string& message, const std::string& label) { log.Continue(message, label); }

}  // namespace durad
