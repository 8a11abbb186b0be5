// The concordance of a word: every place it occurs in the texts, as a key
// word in its context (KWIC) - a fixed number of characters before and after
// it, line ends read as blanks - with its text and line. The words are those
// the counting pass counts (same cutting, upper case and 40-character cut),
// so a word's lines are as many as its frequency.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/encoding.h"
#include "words/reading.h"

namespace words {

enum class ConcordOrder { Text, Left, Right };

struct ConcordOptions {
  std::string pattern;  // a word; * stands for any characters, ? for one
  int context = 40;     // characters each side
  ConcordOrder order = ConcordOrder::Text;
  vp::ReadEncoding how = vp::ReadEncoding::Auto;
  std::size_t chunkBytes = std::size_t{1} << 20;  // how much of a text is read at a time (tests read little)
  int threads = 1;  // texts read at once
  bool sortWords = true;  // keep the words the lines sort by (not needed in text order)
};

struct ConcordLine {
  std::size_t text = 0;  // its number among the texts, from 0
  long long line = 0;    // from 1
  std::size_t order = 0;  // its place in text order
  std::string left, key, right;  // the key as the text writes it
  // The words (as counted) before it, nearest first, and after it: what the
  // lines sort by.
  std::vector<std::string> before, after;
};

// The pattern as words are counted: upper-cased, and cut to 40 characters
// when it has no wildcard.
std::string ConcordKey(std::string_view pattern);
// Whether `word` (as counted) matches `key` (a ConcordKey).
bool MatchesKey(std::string_view word, std::string_view key);

// Every occurrence in `files`, in text order or sorted by the words left
// (nearest first) or right of it, equal ones in text order. Throws vp::IoError.
std::vector<ConcordLine> Concordance(const std::vector<std::string>& files, const Reading& reading,
                                     const ConcordOptions& options);

// The lines in `order`: text order (that of the texts, then of their lines),
// or by the words left (nearest first) or right of the key, equal ones in
// text order.
void SortConcordance(std::vector<ConcordLine>& lines, ConcordOrder order);

// The lines as fixed columns: "TEXT:LINE", padded to the widest, the left
// context right-aligned in `context` characters, the key, the right context.
std::vector<std::string> ConcordText(const std::vector<ConcordLine>& lines, const std::vector<std::string>& names,
                                     int context);
// The same one line at a time: the widest "TEXT:LINE" of them, and a line.
std::size_t ConcordPlaceWidth(const std::vector<ConcordLine>& lines, const std::vector<std::string>& names);
std::string ConcordRow(const ConcordLine& line, const std::vector<std::string>& names, int context, std::size_t widest);

}  // namespace words
