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
  // Reading in pieces cut after blanks gives the same lines.
  bool separators[256] = {};
  for (int c = 0; c <= 32; ++c) separators[c] = true;
  vp::LineReader pieces(file.path(), vp::ReadEncoding::Auto);
  std::vector<std::string> joined;
  char* piece = nullptr;
  std::size_t n = 0;
  bool lineStart = true;
  while (pieces.NextPiece(piece, n, lineStart, separators)) {
    if (lineStart) joined.emplace_back();
    FUZZ_CHECK(!joined.empty());
    joined.back().append(piece, n);
  }
  FUZZ_CHECK(joined == lines);
  return 0;
}

FUZZ_TARGET(vpfuzz::FuzzLineReader)
