/*
 * Reads one text piece by piece and counts its words into the run's word tree. Each piece is
 * trimmed and upper-cased in its buffer, then NextWordView cuts words from it and CountWord adds
 * them to the slot of this text. A long line may come as several pieces, so line counting and
 * comment detection happen only at a line's first piece.
 */
#include "durad/scan/inputpass.h"

#include "common/text.h"
#include "common/textio.h"
#include "durad/run/context.h"
#include "durad/scan/nextword.h"
#include "durad/store/forest.h"

namespace durad {

void ReadInputFile(RunContext& run, const std::string& filename) {
  // The file is opened once, so a pipe can be read too.
  vp::LineReader reader(filename, run.settings.textEncoding);
  bool separators[256];
  // Class 0 characters cannot be part of a word, which makes them the separators given to
  // NextPiece.
  for (int c = 0; c < 256; ++c) separators[c] = run.classes[static_cast<unsigned char>(c)] == 0;
  char* raw = nullptr;
  std::size_t size = 0;
  bool lineStart = true;
  bool more = reader.NextPiece(raw, size, lineStart, separators);
  // The two marker bytes are tested on the raw first piece, before trimming and upper-casing
  // change it.
  if (more && size >= 2 && static_cast<unsigned char>(raw[0]) == 255 && raw[1] == 'W') {
    logline(run, "File " + vp::DisplayName(filename) + " is a Word Perfect File, skipping!", "ERROR ", 0);
    logline(run, " ", " ", 0);
    run.state.leftOut = true;
    return;
  }
  logline(run, "Processing file: " + vp::DisplayName(filename), "", 1);
  long long lines = 0;
  long long words = 0;
  // No option changes while a run is in progress.
  const bool ignoreAngle = run.option(Option::Ignore_Angle);
  const int slot = CurrentSlot(run);
  std::string_view word;
  // It keeps its value between pieces, so the later pieces of a line starting with '#' are skipped
  // too.
  bool comment = false;  // the line of this piece is a comment
  for (; more; more = reader.NextPiece(raw, size, lineStart, separators)) {
    std::size_t b = 0, e = size;
    while (b < e && static_cast<unsigned char>(raw[b]) <= 32) ++b;
    while (e > b && static_cast<unsigned char>(raw[e - 1]) <= 32) --e;
    const std::string_view line(raw + b, e - b);  // the trimmed piece, upper-cased in place
    vp::UpperInPlace1252(raw + b, e - b);
    if (lineStart) {
      ++lines;
      // The numbers 0001000 to 0005000 share one log line, then the next call starts a new one.
      if (lines % 1000 == 0) logline(run, vp::ZeroPad(std::to_string(lines), 7) + ", ", "", -1);
      if (lines % 5000 == 0) logline(run, "", "", 0);
      comment = !line.empty() && line[0] == '#';
    }
    if (line.empty() || comment) continue;
    std::size_t pos = 1;
    while (NextWordView(line, pos, word, run.classes, ignoreAngle)) {
      ++run.totals.totalTokens;
      ++words;
      run.words.store.depth = 0;
      CountWord(run.words, word, slot);
    }
  }
  // Counts still pending go in before NoteSaturatedCounts tests for saturation.
  FlushPendingCounts(run.words, slot);
  run.state.textEncodings[filename] = reader.decoder().encoding();
  NoteFileRead(run, filename, reader.decoder());
  NoteSaturatedCounts(run);
  if (run.state.resultsOpen) run.results.Line();
  logline(run, " Number of lines: " + std::to_string(lines), "", 0);
  logline(run, " Number of words: " + std::to_string(words), "", 1);
}

}  // namespace durad
