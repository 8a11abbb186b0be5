// Key-word-in-context lines: each occurrence of a word (or of the words a
// pattern or a family gives) with a fixed width of the text before and after
// it, and the text and line it stands in. The words are those a run counts
// (durad/scan/wordsites.h), so a word has as many lines as its frequency.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "durad/scan/wordsites.h"

namespace durad {

// What the lines are of: one word, a pattern over the words (* any run of
// characters, ? one), or the words a test takes (the family's). The words
// are given as a run counts them: upper case, at most 30 characters.
class ConcordanceQuery {
 public:
  static ConcordanceQuery OfWord(const std::string& wordOrPattern);
  static ConcordanceQuery OfTest(std::function<bool(std::string_view word)> test);
  bool Matches(std::string_view word) const;

 private:
  std::u32string pattern_;  // of a pattern, as characters
  std::string word_;
  std::function<bool(std::string_view)> test_;
};

struct ConcordanceLine {
  std::size_t text = 0;  // among the texts, in the order read
  long long line = 0;    // of the key, 1 for the first
  std::size_t place = 0; // the line's place in text order
  // The text as shown: every run of blanks, tabs and line ends as one blank;
  // left and right at most `width` characters each, without the blank next to the key.
  std::string left, key, right;
  std::string word;  // the key as counted
};

// Collects the lines of one text after another, each text read once, in order.
class ConcordanceBuilder {
 public:
  ConcordanceBuilder(ConcordanceQuery query, std::size_t width) : query_(std::move(query)), width_(width) {}
  void BeginText(std::size_t text);
  void Take(const SitedPiece& piece);  // the text's pieces, in order
  void EndText();
  std::vector<ConcordanceLine>& lines() { return lines_; }

 private:
  void Feed(std::string_view shown);  // text that follows every key still short of its right context
  void Char(std::string_view c);
  void TrimLeft();  // to what a left context may need

  ConcordanceQuery query_;
  std::size_t width_;
  std::vector<ConcordanceLine> lines_;
  std::size_t text_ = 0;
  bool firstPiece_ = true;
  bool blank_ = true;      // the text shown so far ends in a blank (or is empty)
  std::string left_;       // the end of the text shown so far, a little more than width_ characters
  std::size_t leftChars_ = 0;
  struct Open {
    std::size_t line;  // in lines_
    std::size_t chars = 0;
  };
  std::vector<Open> open_;  // lines still short of their right context
};

enum class ConcordanceOrder { Text, Left, Right };
// Text: the order of the texts and of their words. Left: by the words before
// the key, the nearest first; Right: by the key and the words after it; ties
// in text order.
void SortConcordance(std::vector<ConcordanceLine>& lines, ConcordanceOrder order);

// The lines for reading: "TEXT:LINE", padded to the longest, two blanks, the
// left context right-aligned in `width`, two blanks, the key, two blanks and
// the right context; each ended by '\n'. `texts` are the names to show.
std::string ConcordanceText(const std::vector<ConcordanceLine>& lines, const std::vector<std::string>& texts,
                            std::size_t width);
// The lines as a table of tab-separated fields with a header: text, line,
// left, key, word, right.
std::string ConcordanceTable(const std::vector<ConcordanceLine>& lines, const std::vector<std::string>& texts);

}  // namespace durad
