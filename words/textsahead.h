// Small texts counted ahead, several at once, for a run of many texts. A text
// of a megabyte or two is a chunk or two, which one thread reads and counts
// alone; the run's other threads are better spent on the texts after it. The
// run still takes each text in turn, with its checks, messages and progress
// as when it counts it itself; only the reading and counting are done before.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/charclass.h"
#include "common/diversity.h"
#include "common/encoding.h"
#include "common/wordrules.h"
#include "words/counttable.h"

namespace words {

// What reading a text gave.
struct TextCount {
  CountTable table;
  long long tokens = 0;
  vp::TokenTypes types;  // of its words in order, when they are measured
  bool unicode = false, endedEarly = false, utf16WithoutMark = false;
  vp::FileEncoding encoding = vp::FileEncoding::Windows1252;
  long long unmappable = 0;
  std::string error;  // what stopped its reading (an IoError's text), else ""
};

class TextsAhead {
 public:
  // Texts of at most `kMostBytes`; `classes` and `rules` as the run reads them.
  static constexpr std::size_t kMostBytes = std::size_t{4} << 20;
  TextsAhead(std::vector<std::string> files, const vp::CharClassTable& classes, const vp::WordRules* rules,
             vp::ReadEncoding how, bool measure, int threads);
  ~TextsAhead();

  // The counts of text `index` (of `files`), counted with the small texts
  // after it when it is the first of them not yet counted; nullptr for a
  // text too large, missing or not a plain file, which the run reads itself.
  TextCount* Take(std::size_t index);

 private:
  struct Reader;
  std::vector<std::string> files_;
  std::unique_ptr<Reader> reader_;
  bool measure_;
  int threads_;
  std::vector<std::optional<TextCount>> counted_;
  std::vector<bool> small_;
};

}  // namespace words
