#include "durad/basewords/runrecords.h"

#include "common/files.h"

namespace durad {

void Initialise(RunRecords& run) {
  if (run.state.startDir.empty()) run.state.startDir = vp::CurrentDirWithSlash();
  run.state.startDir = vp::WithTrailingSlash(run.state.startDir);
}

std::string BasewordFileName(const RunRecords& run, int n) {
  return run.state.startDir + "BASEWRD" + std::to_string(n) + ".txt";
}

std::string FindBasewordFile(const RunRecords& run, int n) {
  return vp::FindInDir(run.state.startDir, "BASEWRD" + std::to_string(n) + ".txt");
}

bool IsStopWord(const RunRecords& run, const std::string& word) { return run.stopWords.Contains(word); }

void NoteFileRead(RunRecords& run, const std::string& path, const vp::StreamDecoder& decoder) {
  if (decoder.unicode()) run.state.unicodeRead = true;
  if (decoder.utf16WithoutMark()) {
    logline(run,
            "File " + vp::DisplayName(path) + " has no byte-order mark but reads as " +
                vp::EncodingName(decoder.encoding()),
            "", 0);
  }
  if (decoder.unmappable() > 0) {
    logline(run,
            "File " + vp::DisplayName(path) + ": " + std::to_string(decoder.unmappable()) +
                " characters with no Windows-1252 code read as blanks",
            "", 0);
  }
}

void LoggedProblems::Report(const std::string& text, const std::string& label, int blanks) {
  // A list entry passed over is something the run went on without.
  if (label == kSkippedLabel) run_.state.leftOut = true;
  logline(run_, text, label, blanks);
}

void NoteSaturatedCounts(RunRecords& run) {
  if (!run.words.countsSaturated || run.state.saturationReported) return;
  logline(run, "Some counts passed 2147483647 and are given as 2147483647", "WARNING", 0);
  run.state.saturationReported = true;
}

vp::TextLines ReadRunFile(RunRecords& run, const std::string& path) {
  vp::LineReader reader(path, run.settings.listEncoding);
  vp::TextLines text = vp::ReadTextLines(reader);
  NoteFileRead(run, path, reader.decoder());
  return text;
}

void logcontinue(RunRecords& run, const std::string& message, const std::string& label) {
  const std::string t = label.substr(0, 30) + " " + message;
  ProgressMemo& memo = run.memo;
  const int at = run.state.lastLogLine;
  if (at >= 0 && at < memo.ProgressLineCount()) {
    run.state.lastLogText += t;  // the log's own copy: the front end's is for showing
    memo.ReplaceProgressLine(at, run.state.lastLogText);
  } else {
    run.state.lastLogLine = memo.AddProgressLine(t);  // the line was edited away
    run.state.lastLogText = t;
  }
  if (run.state.resultsOpen) run.results.Write(t);
}

void logline(RunRecords& run, const std::string& message, const std::string& label, int blanks) {
  if (blanks == -1) {
    logcontinue(run, message, label);
    return;
  }
  const std::string t = label.substr(0, 30) + " " + message;
  ProgressMemo& memo = run.memo;
  run.state.lastLogLine = memo.AddProgressLine(t);
  run.state.lastLogText = t;
  if (run.state.resultsOpen) run.results.Line(t);
  for (int i = 0; i < blanks; ++i) {
    run.state.lastLogLine = memo.AddProgressLine(" ");
    run.state.lastLogText = " ";
    if (run.state.resultsOpen) run.results.Line();
  }
}

}  // namespace durad
