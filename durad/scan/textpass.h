// The pass over one input text: every word into the word store. The caller
// (the run) logs what it is told; this layer never logs.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "common/charclass.h"
#include "common/diversity.h"
#include "common/textio.h"
#include "common/wordrules.h"
#include "durad/scan/capitals.h"
#include "durad/scan/nextword.h"
#include "durad/scan/piececut.h"
#include "durad/scan/uppercut.h"
#include "durad/store/wordstore.h"

namespace durad {

struct TextPassOptions {
  vp::ReadEncoding encoding = vp::ReadEncoding::Auto;
  bool ignoreAngle = false;
  int slot = 1;  // the file's count slot: 1..64 in the node, later files beside it
  // Threads that cut the words out; the store still takes them one by one, in
  // the order of the text, so every count and counter is that of one thread.
  int threads = 1;
  // How much of the text, as read, to keep for showing it: up to this many
  // bytes of whole lines (and part of a first line longer than that).
  std::size_t keepHead = 0;
  std::size_t pieceSize = vp::LineReader::kPieceSize;  // smaller only in tests
  // When given, receives the type of every running word, in the order of the
  // text, in pieces of a batch each.
  std::vector<vp::TokenTypes>* tokenTypes = nullptr;
  // When given, receives the words the text writes with a capital, in pieces
  // of a batch each.
  std::vector<CapitalsPiece>* capitals = nullptr;
  // When given, the words are read by these rules (wordrules.txt), which outlive the pass.
  const vp::WordReader* rules = nullptr;
};

// A pass takes a text in batches of about this many bytes of trimmed lines;
// where a batch begins, the words' capitals are noted as at a text's start.
constexpr std::size_t kTextBatchBytes = 256 * 1024;

struct TextPassResult {
  long long lines = 0;
  long long words = 0;
};

// One text, opened once (so a pipe can be read too) and read line by line,
// trimmed and upper-cased; a long line comes in bounded pieces, cut between
// words. The reading, cutting and counting form one pipeline, run on
// `threads` - 1 workers or, with one thread, all on the caller's.
struct LineBatch;  // a batch of a text's lines as the pass's stages hand it on
class FormReader;  // how a worker reads forms by the rules (rulescut.h)

class TextPass {
 public:
  TextPass(const std::string& filename, const vp::CharClassTable& classes, const TextPassOptions& options);

  // A Word Perfect document, which is not counted: its first line begins with byte 255 and 'W'.
  bool IsWordPerfect();
  // Counts every word of the text; `everyFewLines` is told the line count at
  // every 256th and every 1000th line (it may throw to stop the pass). Throws vp::IoError.
  static constexpr long long kLinesBetweenCalls = 256;
  TextPassResult Count(WordStore& words, const std::function<void(long long lines)>& everyFewLines);
  // How far the pass has come, as far as the store has taken it: bytes of the
  // file read, and the file's size (0 when unknown).
  std::uint64_t bytesRead() const { return shownBytes_; }
  std::size_t size() const { return size_hint_; }
  const vp::StreamDecoder& decoder() const { return reader_.decoder(); }
  // The text ended at a line beginning with byte 26 before its last byte.
  bool endedEarly() const { return reader_.endedEarly(); }
  // The first keepHead bytes of the text, lines ended by LF; whether there was more.
  const std::string& head() const { return head_; }
  bool headCut() const { return headCut_; }

 private:
  bool NextPiece();
  void KeepHead();
  // Where the reading stage is in the text's lines.
  struct Reading {
    bool comment = false;  // the line of the pieces being read is a comment
    bool leading = true;   // and has had only blanks so far
    bool pending = false;  // the piece read to look for Word Perfect is still to be taken
  };
  // The three stages of Count: read on one thread, cut on the workers, taken
  // into the store on the calling thread, each batch in the order of the text.
  bool ReadBatch(LineBatch& batch, Reading& reading, TextPassResult& result);
  // `forms`: the worker's reader of forms, with rules.
  void CutBatch(LineBatch& batch, FormReader* forms) const;
  void TakeBatch(WordStore& words, LineBatch& batch, const std::function<void(long long lines)>& everyFewLines,
                 TextPassResult& result);

  vp::LineReader reader_;
  // Made from the run's classes, which stay as they are while a text is read.
  ScanClasses scan_;
  UpperCut upperCut_;
  TextPassOptions options_;
  RawClasses raw_;
  vp::LineReader::Piece piece_;
  vp::LineReader::PieceCut cut_;
  std::string head_;
  bool headCut_ = false;
  bool started_ = false;
  bool more_ = false;
  std::uint64_t shownBytes_ = 0;
  std::size_t size_hint_ = 0;
};

}  // namespace durad
