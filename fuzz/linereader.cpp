// The line reader: LF, CR LF, lone CRs, CR-only files, byte 26, NUL, and the
// bounded pieces of long lines, which must join to the whole lines.
#include <string>
#include <vector>

#include "common/textio.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/targets.h"

int vpfuzz::FuzzLineReader(const std::uint8_t* data, std::size_t size) {
  const InputFile file(data, size);
  std::vector<std::string> lines;
  {
    vp::LineReader reader(file.path(), vp::ReadEncoding::Auto);
    std::string line;
    while (reader.Next(line)) {
      FUZZ_CHECK(line.find('\n') == std::string::npos);
      FUZZ_CHECK(line.find('\r') == std::string::npos);
      lines.push_back(line);
    }
  }
  // Reading in small pieces cut after blanks (or anywhere in a line without
  // one) gives the same lines.
  vp::LineReader pieces(file.path(), vp::ReadEncoding::Auto);
  pieces.setPieceSize(7);
  const vp::LineReader::PieceCut cut = [](std::string_view text) {
    const std::size_t blank = text.find_last_of(' ');
    return blank == std::string_view::npos ? text.size() : blank + 1;
  };
  std::vector<std::string> joined;
  vp::LineReader::Piece piece;
  bool ended = true;
  while (pieces.NextPiece(piece, cut)) {
    FUZZ_CHECK(piece.lineStart == ended);
    if (piece.lineStart) joined.emplace_back();
    joined.back().append(piece.data, piece.size);
    ended = piece.lineEnd;
  }
  FUZZ_CHECK(joined == lines);
  return 0;
}

FUZZ_TARGET(vpfuzz::FuzzLineReader)
