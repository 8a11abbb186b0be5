/*
 * Sends the run's messages to the front end's progress memo and, while the results file is open,
 * to that file as well. logline adds a memo line and keeps its index in lastLogLine, which
 * logcontinue uses to extend the same line.
 */
#include "durad/run/context.h"

namespace durad {

void NoteFileRead(RunContext& run, const std::string& path, const vp::StreamDecoder& decoder) {
  if (decoder.unicode()) run.state.unicodeRead = true;
  if (decoder.unmappable() > 0) {
    logline(run,
            "File " + vp::DisplayName(path) + ": " + std::to_string(decoder.unmappable()) +
                " characters with no Windows-1252 code read as blanks",
            "", 0);
  }
}

void LoggedProblems::Report(const std::string& text, const std::string& label, int blanks) {
  logline(run_, text, label, blanks);
}

// Batch mode uses slot 1 for each text. Otherwise the file number is clamped: 0 gives slot 1, and
// numbers above MAX_FILES share the last slot.
int CurrentSlot(const RunContext& run) {
  if (run.option(Option::BatchFiles)) return 1;
  const int slot = run.state.fileNumber;
  return slot < 1 ? 1 : (slot > MAX_FILES ? MAX_FILES : slot);
}

void NoteSaturatedCounts(RunContext& run) {
  // The flag holds the warning to one per pass; startpass clears it.
  if (!run.words.countsSaturated || run.state.saturationReported) return;
  logline(run, "Some counts passed 2147483647 and are given as 2147483647", "WARNING", 0);
  run.state.saturationReported = true;
}

vp::TextLines ReadRunFile(RunContext& run, const std::string& path) {
  vp::LineReader reader(path, run.settings.textEncoding);
  vp::TextLines text = vp::ReadTextLines(reader);
  NoteFileRead(run, path, reader.decoder());
  return text;
}

void logcontinue(RunContext& run, const std::string& message, const std::string& label) {
  const std::string t = label.substr(0, 30) + " " + message;
  MainWindowOptions& ui = run.ui;
  const int at = run.state.lastLogLine;
  if (at >= 0 && at < ui.ProgressLineCount()) {
    ui.ReplaceProgressLine(at, ui.ProgressLine(at) + t);
  } else {
    run.state.lastLogLine = ui.AddProgressLine(t);  // the line was edited away
  }
  if (run.state.resultsOpen) run.results.Write(t);
}

void logline(RunContext& run, const std::string& message, const std::string& label, int blanks) {
  // A value of -1 extends the current line instead of starting one.
  if (blanks == -1) {
    logcontinue(run, message, label);
    return;
  }
  const std::string t = label.substr(0, 30) + " " + message;
  MainWindowOptions& ui = run.ui;
  run.state.lastLogLine = ui.AddProgressLine(t);
  if (run.state.resultsOpen) run.results.Line(t);
  // Each blank line moves lastLogLine, so a later logcontinue extends the last blank, not the
  // message.
  for (int i = 0; i < blanks; ++i) {
    run.state.lastLogLine = ui.AddProgressLine(" ");
    if (run.state.resultsOpen) run.results.Line();
  }
}

}  // namespace durad
