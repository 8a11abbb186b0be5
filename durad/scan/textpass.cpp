#include "durad/scan/textpass.h"

#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

#include "common/pipeline.h"
#include "common/unicode.h"
#include "durad/scan/nextword.h"
#include "durad/scan/rulescut.h"
#include "durad/scan/uppercut.h"
#include "durad/store/forest.h"

namespace durad {
namespace {

// With word rules the texts are cut by the rules' classes.
const vp::CharClassTable& ScanTable(const vp::CharClassTable& classes, const TextPassOptions& options) {
  return options.rules ? options.rules->scanClasses() : classes;
}

}  // namespace

TextPass::TextPass(const std::string& filename, const vp::CharClassTable& classes, const TextPassOptions& options)
    : reader_(filename, options.encoding),
      scan_(ScanTable(classes, options)),
      upperCut_(ScanTable(classes, options), options.rules),
      options_(options),
      raw_(ScanTable(classes, options)) {
  reader_.setPieceSize(options.pieceSize);
  cut_ = [this](std::string_view text) { return SafeCut(text, raw_, options_.ignoreAngle); };
  size_hint_ = reader_.source().SizeHint();
}

bool TextPass::NextPiece() {
  more_ = reader_.NextPiece(piece_, cut_);
  if (more_ && options_.keepHead > 0 && !headCut_) KeepHead();
  return more_;
}

void TextPass::KeepHead() {
  const std::size_t room = options_.keepHead - head_.size();
  if (piece_.size + (piece_.lineEnd ? 1 : 0) <= room) {
    head_.append(piece_.data, piece_.size);
    if (piece_.lineEnd) head_ += '\n';
    return;
  }
  // The head ends in this line, after a whole word.
  head_.append(piece_.data, SafeCut(std::string_view(piece_.data, std::min(room, piece_.size)), raw_, options_.ignoreAngle));
  headCut_ = true;
}

bool TextPass::IsWordPerfect() {
  if (!started_) {
    started_ = true;
    NextPiece();
  }
  // Byte 255 reads as ÿ.
  return more_ && std::string_view(piece_.data, piece_.size).substr(0, 3) == "\xC3\xBFW";
}

// Lines of a text as the reading thread passes them on, trimmed, and the words
// a worker cuts out of them, with where the calls between lines fall.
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
  vp::TokenTypes types;  // of the words, when the pass keeps them
  CapitalsPiece capitals;  // the words written with a capital, when the pass keeps them
  std::string original;    // the batch's text as read, before it is cut, when the pass keeps capitals
  std::uint64_t bytesRead = 0;  // of the file, when the batch was complete
};

namespace {

// The words of one piece to `noter`: `original` as read, `upper` as cut (a
// piece whose upper case is longer has moved and tells nothing).
void NoteCapitals(CapitalsNoter& noter, std::string_view original, std::string_view upper, const LineBatch::Word* words,
                  std::size_t count, std::uint32_t pieceOffset) {
  if (original.size() != upper.size()) {
    noter.Skip();
    return;
  }
  noter.Piece(original, upper, words, count, pieceOffset);
}

// Upper-cases the piece `at` of `batch` and cuts its words into batch.words:
// the quick way, or the long way round a character the quick way does not
// take. With kRules, each form as `forms` reads it (a form the cut tells
// holds nothing the rules read goes as it is), kept apart from the plain cut.
// Not inlined: the code of one way then does not change with the other's.
template <bool kRules>
[[gnu::noinline]] void CutPiece(LineBatch& batch, LineBatch::Piece& at, const UpperCut& quick, const ScanClasses& classes,
                                bool ignoreAngle, FormReader* forms) {
  const std::size_t first = batch.words.size();
  bool quickly;
  if constexpr (kRules) {
    forms->Begin();
    quickly = UpperAndCutWords<true>(batch.text.data() + at.offset, at.length, quick, ignoreAngle,
                                     [&](std::size_t offset, std::size_t length, bool special) {
                                       if (!special) {
                                         batch.words.push_back({static_cast<std::uint32_t>(at.offset + offset),
                                                                static_cast<std::uint32_t>(length), 0});
                                       } else {
                                         forms->Read(batch.text.data(), at.offset + offset, length, batch.words);
                                       }
                                     });
  } else {
    quickly = UpperAndCutWords(batch.text.data() + at.offset, at.length, quick, ignoreAngle,
                               [&](std::size_t offset, std::size_t length) {
                                 batch.words.push_back({static_cast<std::uint32_t>(at.offset + offset),
                                                        static_cast<std::uint32_t>(length), 0});
                               });
  }
  if (quickly) return;
  batch.words.resize(first);
  if constexpr (kRules) forms->Begin();
  std::size_t length = at.length;
  const bool whole = vp::UpperInPlace(batch.text.data() + at.offset, length);
  at.length = static_cast<std::uint32_t>(length);
  if (!whole) {
    // Its upper case is longer: the piece goes after the batch's text.
    const std::string grown = vp::Upper(batch.text.substr(at.offset, at.length));
    at = {static_cast<std::uint32_t>(batch.text.size()), static_cast<std::uint32_t>(grown.size())};
    batch.text += grown;
  }
  const std::string_view line(batch.text.data() + at.offset, at.length);
  std::string_view word;
  for (std::size_t pos = 1; NextWordView(line, pos, word, classes, ignoreAngle);) {
    const auto offset = static_cast<std::size_t>(word.data() - batch.text.data());
    if constexpr (kRules) {
      forms->Take(batch.text.data(), offset, word.size(), batch.words);
    } else {
      batch.words.push_back({static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(word.size()), 0});
    }
  }
}

constexpr std::size_t kBatchBytes = kTextBatchBytes;
constexpr int kMostWorkers = 5;

}  // namespace

// The reading thread's stage: the next pieces of the text, trimmed, with
// comment lines and blank ends left out, up to a batch's bytes, and where the
// line count is to be told.
bool TextPass::ReadBatch(LineBatch& batch, Reading& reading, TextPassResult& result) {
  batch.text.clear();
  batch.pieces.clear();
  batch.calls.clear();
  for (; batch.text.size() < kBatchBytes && (reading.pending || NextPiece()); reading.pending = false) {
    // A line is trimmed of every code up to 32 at its two ends, not where it was cut.
    std::size_t b = 0, e = piece_.size;
    const auto* data = reinterpret_cast<const unsigned char*>(piece_.data);
    if (piece_.lineStart) {
      ++result.lines;
      if (result.lines % kLinesBetweenCalls == 0 || result.lines % 1000 == 0) {
        batch.calls.push_back({batch.pieces.size(), result.lines});
      }
      reading.leading = true;
      reading.comment = false;
    }
    if (reading.comment) continue;
    if (reading.leading) {
      while (b < e && data[b] <= 32) ++b;
      if (b == e) continue;
      reading.leading = false;
      reading.comment = data[b] == '#';
      if (reading.comment) continue;
    }
    if (piece_.lineEnd) {
      while (e > b && data[e - 1] <= 32) --e;
    }
    if (b == e) continue;
    batch.pieces.push_back({static_cast<std::uint32_t>(batch.text.size()), static_cast<std::uint32_t>(e - b)});
    batch.text.append(piece_.data + b, e - b);
  }
  batch.bytesRead = reader_.source().bytesRead();
  return !batch.text.empty() || !batch.calls.empty();
}

// A worker's stage: the words of a batch's pieces cut and upper-cased, each
// with its hash (and its type and capitals when the run keeps them).
void TextPass::CutBatch(LineBatch& batch, FormReader* forms) const {
  // What the workers and the counting thread read at every word is copied to
  // their own stacks first: the pass's members share cache lines with what
  // the reading thread writes.
  const UpperCut& quick = upperCut_;
  const ScanClasses& classes = scan_;
  const bool ignoreAngle = options_.ignoreAngle;
  const bool keepTypes = options_.tokenTypes != nullptr;
  const bool keepCapitals = options_.capitals != nullptr;
  CapitalsNoter noter;
  if (keepCapitals) noter.Begin();
  const vp::WordReader* const rules = options_.rules;
  std::vector<LineBatch::Word> noted;
  batch.words.clear();
  batch.types.clear();
  std::size_t call = 0;
  // The text as read, for its capitals: one copy of the batch, each piece at its own offset.
  if (keepCapitals) batch.original.assign(batch.text);
  for (std::size_t p = 0; p <= batch.pieces.size(); ++p) {
    for (; call < batch.calls.size() && batch.calls[call].before == p; ++call) batch.calls[call].before = batch.words.size();
    if (p == batch.pieces.size()) break;
    LineBatch::Piece& at = batch.pieces[p];
    const std::size_t first = batch.words.size();
    const std::string_view original = keepCapitals ? std::string_view(batch.original).substr(at.offset, at.length) : std::string_view();
    // A language's own capitals (Turkish i: İ) are put in before the piece is upper-cased.
    bool cased = false;
    if (rules && rules->ChangesBeforeUpper()) {
      std::string mapped = rules->BeforeUpper(std::string_view(batch.text.data() + at.offset, at.length));
      cased = mapped != std::string_view(batch.text.data() + at.offset, at.length);
      if (cased) {
        at = {static_cast<std::uint32_t>(batch.text.size()), static_cast<std::uint32_t>(mapped.size())};
        batch.text += mapped;
      }
    }
    if (forms) {
      CutPiece<true>(batch, at, quick, classes, ignoreAngle, forms);
      forms->Finish(batch.text, batch.words);
    } else {
      CutPiece<false>(batch, at, quick, classes, ignoreAngle, nullptr);
    }
    for (std::size_t k = first; k < batch.words.size(); ++k) {
      LineBatch::Word& w = batch.words[k];
      w.hash = WordCache::HashOf(std::string_view(batch.text.data() + w.offset, w.length));
      if (keepTypes) batch.types.push_back(vp::TokenType(w.hash));
    }
    if (keepCapitals && cased) {
      noter.Skip();
    } else if (keepCapitals && forms && forms->Changed()) {
      forms->InText(batch.words, first, noted);
      NoteCapitals(noter, original, std::string_view(batch.text.data() + at.offset, at.length), noted.data(),
                   noted.size(), at.offset);
    } else if (keepCapitals) {
      NoteCapitals(noter, original, std::string_view(batch.text.data() + at.offset, at.length),
                   batch.words.data() + first, batch.words.size() - first, at.offset);
    }
  }
  if (keepCapitals) batch.capitals = noter.Take();
}

// The counting thread's stage: each word of a batch into the store, in the
// order of the text, telling the line count where the batch says.
void TextPass::TakeBatch(WordStore& words, LineBatch& batch, const std::function<void(long long lines)>& everyFewLines,
                         TextPassResult& result) {
  constexpr std::size_t kAhead = 8;  // words whose memo slots are loaded ahead
  const std::size_t n = batch.words.size();
  const int slot = options_.slot;
  constexpr std::size_t kSlotsAhead = 24;  // memo slots loaded ahead
  for (std::size_t k = 0; k < n && k < kSlotsAhead; ++k) words.wordCache.Prefetch(batch.words[k].hash);
  std::size_t call = 0;
  auto uniqueBefore = words.uniqueWords - 1;  // as if the last few words had brought a new one
  for (std::size_t k = 0;; ++k) {
    for (; call < batch.calls.size() && batch.calls[call].before == k; ++call) {
      shownBytes_ = batch.bytesRead;
      everyFewLines(batch.calls[call].lines);
    }
    if (k == n) break;
    if (k + kSlotsAhead < n) words.wordCache.Prefetch(batch.words[k + kSlotsAhead].hash);
    // The word records and text a worker wrote come from its processor's
    // cache: asked for well before they are needed.
    if (k % 4 == 0 && k + 96 < n) {
      __builtin_prefetch(&batch.words[k + 96]);
      __builtin_prefetch(batch.text.data() + batch.words[k + 48].offset);
    }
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
    words.store.depth = 0;
    CountWord(words, std::string_view(batch.text.data() + w.offset, w.length), w.hash, slot);
  }
  result.words += static_cast<long long>(n);
  shownBytes_ = batch.bytesRead;
  // The batch's types were written by the worker that cut it: taking them is a move.
  if (options_.tokenTypes && !batch.types.empty()) options_.tokenTypes->push_back(std::move(batch.types));
  if (options_.capitals && !batch.capitals.empty()) options_.capitals->push_back(std::move(batch.capitals));
}

TextPassResult TextPass::Count(WordStore& words, const std::function<void(long long lines)>& everyFewLines) {
  if (!started_) IsWordPerfect();
  TextPassResult result;
  Reading reading;
  reading.pending = more_;  // the piece read to look for Word Perfect is still to be taken
  const auto read = [&](LineBatch& batch) { return ReadBatch(batch, reading, result); };
  // The store takes the words on this thread, and is the slower part; cutting
  // and upper-casing text of two-byte letters takes enough workers to keep up
  // with it, and more would only wait. With one thread the same steps run in
  // turn on this one.
  const int workers = options_.threads > 1 ? std::min(options_.threads - 1, kMostWorkers) : 0;
  // With rules, each worker reads forms with a reader of its own (no two run at once).
  std::vector<std::unique_ptr<FormReader>> forms;
  if (options_.rules) {
    for (int w = 0; w < std::max(workers, 1); ++w) forms.push_back(std::make_unique<FormReader>(*options_.rules));
  }
  const auto cut = [&](int worker, LineBatch& batch) {
    CutBatch(batch, forms.empty() ? nullptr : forms[static_cast<std::size_t>(worker)].get());
  };
  const auto take = [&](LineBatch& batch) { TakeBatch(words, batch, everyFewLines, result); };
  vp::OrderedPipeline<LineBatch>::Run(workers, read, cut, take);
  FlushPendingCounts(words, options_.slot);
  shownBytes_ = reader_.source().bytesRead();
  return result;
}

}  // namespace durad
