#include "durad/scan/textpass.h"

#include "common/text.h"
#include "durad/scan/nextword.h"
#include "durad/store/forest.h"

namespace durad {

TextPass::TextPass(const std::string& filename, const vp::CharClassTable& classes, const TextPassOptions& options)
    : reader_(filename, options.encoding), classes_(classes), options_(options) {
  for (int c = 0; c < 256; ++c) separators_[c] = classes[static_cast<unsigned char>(c)] == 0;
}

bool TextPass::NextPiece() {
  more_ = reader_.NextPiece(piece_, size_, lineStart_, separators_);
  return more_;
}

bool TextPass::IsWordPerfect() {
  if (!started_) {
    started_ = true;
    NextPiece();
  }
  return more_ && size_ >= 2 && static_cast<unsigned char>(piece_[0]) == 255 && piece_[1] == 'W';
}

TextPassResult TextPass::Count(WordStore& words, const std::function<void(long long lines)>& everyFewLines) {
  if (!started_) IsWordPerfect();
  TextPassResult result;
  std::string_view word;
  bool comment = false;  // the line of this piece is a comment
  for (; more_; NextPiece()) {
    std::size_t b = 0, e = size_;
    while (b < e && static_cast<unsigned char>(piece_[b]) <= 32) ++b;
    while (e > b && static_cast<unsigned char>(piece_[e - 1]) <= 32) --e;
    const std::string_view line(piece_ + b, e - b);  // the trimmed piece, upper-cased in place
    vp::UpperInPlace1252(piece_ + b, e - b);
    if (lineStart_) {
      ++result.lines;
      if (result.lines % kLinesBetweenCalls == 0 || result.lines % 1000 == 0) everyFewLines(result.lines);
      comment = !line.empty() && line[0] == '#';
    }
    if (line.empty() || comment) continue;
    std::size_t pos = 1;
    while (NextWordView(line, pos, word, classes_, options_.ignoreAngle)) {
      ++result.words;
      words.store.depth = 0;
      CountWord(words, word, options_.slot);
    }
  }
  FlushPendingCounts(words, options_.slot);
  return result;
}

}  // namespace durad
