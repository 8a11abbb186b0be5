// Where a long line may be cut into pieces that are scanned one by one, each
// as a line of its own, and still give the words of the whole line.
#pragma once

#include <cstddef>
#include <string_view>

#include "common/charclass.h"

namespace durad {

// The classes of the characters of a text as it is read, as the scanner sees
// them once the line is upper-cased.
struct RawClasses {
  explicit RawClasses(const vp::CharClassTable& classes);
  // The class of the character at `p` (before `end`), and its length.
  unsigned char At(const char* p, const char* end, int& length) const;
  unsigned char cls[128];  // of ASCII
  const vp::CharClassTable* table;
};

// The length of the longest head of `text` after which the scanner, begun at
// the head's start, stands between words with no '<...>' span open, so that
// the rest scans the same as a line of its own: preferably just after a
// ASCII separator, else (in a run of word characters) where a word of 30
// begins.
// 0 when there is no such place in `text`.
std::size_t SafeCut(std::string_view text, const RawClasses& raw, bool ignoreAngle);

}  // namespace durad
