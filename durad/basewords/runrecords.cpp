/*
 * Finds a run's numbered lists in its start folder, reads files for the run, and turns what the
 * reading showed into log lines and flags in the run's state. Initialise has to come first,
 * because the name and lookup functions use startDir as it stands. ReadRunFile reads a file to its
 * end and then hands the decoder to NoteFileRead.
 */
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

int BasewordFilesIn(const std::string& dir) {
  // The first miss ends the search: with BASEWRD1, BASEWRD2 and BASEWRD4 present, number 3 is not
  // found and the result is 2.
  int n = 0;
  while (n < MAX_LISTS && !vp::FindInDir(dir, "BASEWRD" + std::to_string(n + 1) + ".txt").empty()) ++n;
  return n;
}

std::string FindBasewordFile(const RunRecords& run, int n) {
  return vp::FindInDir(run.state.startDir, "BASEWRD" + std::to_string(n) + ".txt");
}

void NoteFileRead(RunRecords& run, const std::string& path, const vp::StreamDecoder& decoder) {
  if (decoder.unicode()) run.state.unicodeRead = true;
  if (decoder.utf16WithoutMark()) {
    logline(run.log,
            "File " + vp::DisplayName(path) + " has no byte-order mark but reads as " +
                vp::EncodingName(decoder.encoding()),
            "", 0);
  }
  if (decoder.unmappable() > 0) {
    logline(run.log,
            "File " + vp::DisplayName(path) + ": " + std::to_string(decoder.unmappable()) +
                " bytes that form no character read as blanks",
            "", 0);
  }
}

void LoggedProblems::Report(const std::string& text, const std::string& label, int blanks) {
  // A list entry passed over is something the run went on without.
  if (label == kSkippedLabel) leftOut_ = true;
  logline(log_, text, label, blanks);
}

void NoteSaturatedCounts(RunRecords& run) {
  // The flag outlives the call, so a second call with saturated counts logs nothing.
  if (!run.words.countsSaturated || run.state.saturationReported) return;
  logline(run.log, "Some counts passed 2147483647 and are given as 2147483647", "WARNING", 0);
  run.state.saturationReported = true;
}

vp::TextLines ReadRunFile(RunRecords& run, const std::string& path) {
  vp::LineReader reader(path, run.settings.listEncoding);
  vp::TextLines text = vp::ReadTextLines(reader);
  // Has to follow the read: the decoder's tally of unmappable bytes is complete only when the
  // lines have been decoded.
  NoteFileRead(run, path, reader.decoder());
  return text;
}

}  // namespace durad
