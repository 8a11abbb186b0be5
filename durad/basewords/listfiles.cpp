/*
 * Finds the numbered lists of a folder, reads a run's files and logs what their bytes turned out
 * to be. ReadRunFile calls NoteFileRead only after the last line, because the decoder's count of
 * unmappable bytes is complete only then.
 */
#include "durad/basewords/listfiles.h"

#include "common/files.h"

namespace durad {

std::string BasewordFileName(const std::string& dir, int n) { return dir + "BASEWRD" + std::to_string(n) + ".txt"; }

// Stops at the first gap or at MAX_LISTS: with lists 1, 2 and 4 in the folder the answer is 2.
int BasewordFilesIn(const std::string& dir) {
  int n = 0;
  while (n < MAX_LISTS && !vp::FindInDir(dir, "BASEWRD" + std::to_string(n + 1) + ".txt").empty()) ++n;
  return n;
}

std::string FindBasewordFile(const std::string& dir, int n) {
  return vp::FindInDir(dir, "BASEWRD" + std::to_string(n) + ".txt");
}

void NoteFileRead(RunLog& log, bool& unicodeRead, const std::string& path, const vp::StreamDecoder& decoder) {
  // Set here but not cleared, so one Unicode file among several is enough.
  if (decoder.unicode()) unicodeRead = true;
  if (decoder.utf16WithoutMark()) {
    logline(log,
            "File " + vp::DisplayName(path) + " has no byte-order mark but reads as " +
                vp::EncodingName(decoder.encoding()),
            "", 0);
  }
  if (decoder.unmappable() > 0) {
    logline(log,
            "File " + vp::DisplayName(path) + ": " + std::to_string(decoder.unmappable()) +
                " bytes that form no character read as blanks",
            "", 0);
  }
}

vp::TextLines ReadRunFile(RunLog& log, vp::ReadEncoding encoding, bool& unicodeRead, const std::string& path) {
  vp::LineReader reader(path, encoding);
  vp::TextLines text = vp::ReadTextLines(reader);
  NoteFileRead(log, unicodeRead, path, reader.decoder());
  return text;
}

void LoggedProblems::Report(const std::string& text, const std::string& label, int blanks) {
  // A list entry passed over is something the run went on without.
  if (label == kSkippedLabel) leftOut_ = true;
  logline(log_, text, label, blanks);
}

}  // namespace durad
