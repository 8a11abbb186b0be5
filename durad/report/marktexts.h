// Marked copies of the input texts: each word carries the number of its list.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/replacement.h"
#include "common/textio.h"
#include "durad/basewords/listfiles.h"
#include "durad/report/reportrun.h"

namespace durad {

// The marked file's name: the extension of the file-name part becomes ".mrk".
std::string MarkedName(const std::string& input);
// Writes the marked copy of each of `files`, in full and on disk, and adds it
// to `replace`, which puts it in place at the run's end; a long line is
// marked in pieces of about `pieceSize` bytes, cut between words.
void MarkTexts(ReportRun& run, const std::vector<std::string>& files, const AskFn& ask, vp::ReplacementSet& replace,
               std::size_t pieceSize = vp::LineReader::kPieceSize);
// One input line as it stands in the marked text.
std::string MarkLine(const ReportRun& run, const std::string& line);
// A piece of a line as it stands there; `state` carries what the line's
// earlier pieces leave to the next.
struct MarkState {
  bool comment = false;  // the line is a comment, copied as it is
  bool leading = true;   // only blanks so far: they are trimmed
  std::string blanks;    // blanks at the end of the last piece, kept if the line goes on
};
std::string MarkPiece(const ReportRun& run, std::string_view piece, bool lineStart, bool lineEnd, MarkState& state);

}  // namespace durad
