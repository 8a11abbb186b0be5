// The word scanner: cuts words of at most 30 characters out of a line.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/charclass.h"

namespace durad {

// The classes the scanner asks for at every character, with those of the
// two-byte characters (U+0080 to U+07FF: accented Latin, Greek, Cyrillic,
// Hebrew, Arabic ...) looked up rather than worked out. Made from a table that
// no longer changes, for the many lines of a text; read by several threads
// at once, so on cache lines of its own.
struct alignas(64) ScanClasses {
  explicit ScanClasses(const vp::CharClassTable& classes);
  std::uint8_t operator[](unsigned char c) const { return ascii[c & 0x7F]; }  // of ASCII
  // The class of the character at `p` (before `end`), and its length.
  std::uint8_t At(const char* p, const char* end, int& length) const {
    const auto c = static_cast<unsigned char>(p[0]);
    if (c >= 0xC2 && c <= 0xDF && end - p >= 2 && (static_cast<unsigned char>(p[1]) & 0xC0) == 0x80) {
      length = 2;
      return two[(c & 0x1F) << 6 | (static_cast<unsigned char>(p[1]) & 0x3F)];
    }
    return table->At(p, end, length);
  }
  const vp::CharClassTable* table;
  std::array<std::uint8_t, 0x80> ascii;
  std::array<std::uint8_t, 0x800> two;  // by code point
};

// Finds the next word of `line` from `pos` (1-based, in and out). A word begins
// with a class-2 character and runs over non-zero classes, 30 characters at most.
// With `ignoreAngle`, spans from '<' to '>' between words are skipped.
// Returns false, with `word` empty, when the line holds no further word.
bool NextWord(std::string_view line, std::size_t& pos, std::string& word, const vp::CharClassTable& classes,
              bool ignoreAngle);

// The same scan, giving the word as a view into `line`.
bool NextWordView(std::string_view line, std::size_t& pos, std::string_view& word, const vp::CharClassTable& classes,
                  bool ignoreAngle);
bool NextWordView(std::string_view line, std::size_t& pos, std::string_view& word, const ScanClasses& classes,
                  bool ignoreAngle);

}  // namespace durad
