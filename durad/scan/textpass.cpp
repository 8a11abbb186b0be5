#include "durad/scan/textpass.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "common/pipeline.h"
#include "common/text.h"
#include "durad/scan/nextword.h"
#include "durad/store/forest.h"

namespace durad {

TextPass::TextPass(const std::string& filename, const vp::CharClassTable& classes, const TextPassOptions& options)
    : reader_(filename, options.encoding), classes_(classes), options_(options) {
  for (int c = 0; c < 256; ++c) separators_[c] = classes[static_cast<unsigned char>(c)] == 0;
  size_hint_ = reader_.source().SizeHint();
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
  if (options_.threads > 1) return CountOnThreads(words, everyFewLines);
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
      if (result.lines % kLinesBetweenCalls == 0 || result.lines % 1000 == 0) {
        shownBytes_ = reader_.source().bytesRead();
        everyFewLines(result.lines);
      }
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
  shownBytes_ = reader_.source().bytesRead();
  return result;
}

namespace {

// Lines of a text as the reading thread passes them on, and the words a worker
// cuts out of them, with where the calls between lines fall.
struct LineBatch {
  struct Piece {
    std::uint32_t offset;
    std::uint32_t length;
  };
  struct Word {
    std::uint32_t offset;
    std::uint32_t length;
    std::uint64_t hash;
  };
  struct Call {
    std::size_t before;  // a piece index from the reader, a word index once cut
    long long lines;
  };
  std::string text;  // the pieces of the lines that are not comments, back to back
  std::vector<Piece> pieces;
  std::vector<Call> calls;
  std::vector<Word> words;
  std::uint64_t bytesRead = 0;  // of the file, when the batch was complete
};

constexpr std::size_t kBatchBytes = 256 * 1024;
constexpr int kMostWorkers = 3;

}  // namespace

TextPassResult TextPass::CountOnThreads(WordStore& words, const std::function<void(long long lines)>& everyFewLines) {
  TextPassResult result;
  bool comment = false;
  bool pending = more_;  // the piece read to look for Word Perfect is still to be taken
  const auto read = [&](LineBatch& batch) {
    batch.text.clear();
    batch.pieces.clear();
    batch.calls.clear();
    for (; batch.text.size() < kBatchBytes && (pending || NextPiece()); pending = false) {
      if (lineStart_) {
        ++result.lines;
        if (result.lines % kLinesBetweenCalls == 0 || result.lines % 1000 == 0) {
          batch.calls.push_back({batch.pieces.size(), result.lines});
        }
        std::size_t b = 0;
        while (b < size_ && static_cast<unsigned char>(piece_[b]) <= 32) ++b;
        comment = b < size_ && piece_[b] == '#';
      }
      if (comment) continue;
      batch.pieces.push_back({static_cast<std::uint32_t>(batch.text.size()), static_cast<std::uint32_t>(size_)});
      batch.text.append(piece_, size_);
    }
    batch.bytesRead = reader_.source().bytesRead();
    return !batch.text.empty() || !batch.calls.empty();
  };
  const auto cut = [&](int, LineBatch& batch) {
    batch.words.clear();
    std::size_t call = 0;
    for (std::size_t p = 0; p <= batch.pieces.size(); ++p) {
      for (; call < batch.calls.size() && batch.calls[call].before == p; ++call) batch.calls[call].before = batch.words.size();
      if (p == batch.pieces.size()) break;
      char* piece = batch.text.data() + batch.pieces[p].offset;
      std::size_t b = 0, e = batch.pieces[p].length;
      while (b < e && static_cast<unsigned char>(piece[b]) <= 32) ++b;
      while (e > b && static_cast<unsigned char>(piece[e - 1]) <= 32) --e;
      if (b == e) continue;
      vp::UpperInPlace1252(piece + b, e - b);
      const std::string_view line(piece + b, e - b);
      std::string_view word;
      for (std::size_t pos = 1; NextWordView(line, pos, word, classes_, options_.ignoreAngle);) {
        batch.words.push_back({static_cast<std::uint32_t>(word.data() - batch.text.data()),
                               static_cast<std::uint32_t>(word.size()), WordCache::HashOf(word)});
      }
    }
  };
  const auto take = [&](LineBatch& batch) {
    constexpr std::size_t kAhead = 8;  // words whose memo slots are loaded ahead
    const std::size_t n = batch.words.size();
    for (std::size_t k = 0; k < n && k < kAhead; ++k) words.wordCache.Prefetch(batch.words[k].hash);
    std::size_t call = 0;
    auto uniqueBefore = words.uniqueWords - 1;  // as if the last few words had brought a new one
    for (std::size_t k = 0;; ++k) {
      for (; call < batch.calls.size() && batch.calls[call].before == k; ++call) {
        shownBytes_ = batch.bytesRead;
        everyFewLines(batch.calls[call].lines);
      }
      if (k == n) break;
      if (k + kAhead < n) words.wordCache.Prefetch(batch.words[k + kAhead].hash);
      // The paths of the words after next that the memo does not know, while
      // new words keep coming: the memo knows nearly every word otherwise.
      if (k % kAhead == 0 && words.uniqueWords != uniqueBefore && k + 2 * kAhead <= n) {
        std::string_view coming[kAhead];
        std::uint64_t hashes[kAhead];
        for (std::size_t j = 0; j < kAhead; ++j) {
          const LineBatch::Word& c = batch.words[k + kAhead + j];
          coming[j] = std::string_view(batch.text.data() + c.offset, c.length);
          hashes[j] = c.hash;
        }
        PrefetchPaths(words, coming, hashes, kAhead);
      }
      if (k % kAhead == 0) uniqueBefore = words.uniqueWords;
      const LineBatch::Word& w = batch.words[k];
      ++result.words;
      words.store.depth = 0;
      CountWord(words, std::string_view(batch.text.data() + w.offset, w.length), w.hash, options_.slot);
    }
    shownBytes_ = batch.bytesRead;
  };
  // The store takes the words on this thread, and is the slower part: more than
  // a few workers would only wait, and take processors from it.
  vp::OrderedPipeline<LineBatch>::Run(std::min(options_.threads - 1, kMostWorkers), read, cut, take);
  FlushPendingCounts(words, options_.slot);
  return result;
}

}  // namespace durad
