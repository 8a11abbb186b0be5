// Upper-casing a piece of a line and cutting its words in one pass over it,
// for the characters most texts are made of: ASCII, the two-byte letters
// (accented Latin, Greek, Cyrillic, Hebrew, Arabic ...) and general
// punctuation (curly quotes, dashes). The words are those that upper-casing
// the whole piece and then scanning it with NextWordView give.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "common/charclass.h"
#include "common/wordrules.h"
#include "durad/store/wordnode.h"

namespace durad {

// What one pass needs of each such character: its upper case (of the same
// length) and that upper case's class. Made from a class table that no longer
// changes; read by several threads at once, so on cache lines of its own.
struct alignas(64) UpperCut {
  // With `rules`, each character also tells whether the rules read a word
  // that holds it (kSpecial, beside each class).
  explicit UpperCut(const vp::CharClassTable& classes, const vp::WordReader* rules = nullptr);
  // An entry: the class (the low two bits), kQuick when the character is
  // taken here, and for two-byte characters the upper case's bytes from bit 8.
  static constexpr std::uint32_t kQuick = 0x80;
  static constexpr std::uint32_t kSpecial = 0x40;
  // Made with rules, a separator is kEnds rather than 0: one test of a
  // character in a word then tells both a word's end and a character the
  // rules read, so a word of neither costs what it costs without rules.
  static constexpr std::uint32_t kEnds = 0x20;
  static constexpr std::uint32_t kPunctuationFrom = 0x2000, kPunctuationTo = 0x2080;
  std::array<std::uint8_t, 0x80> asciiUpper;
  // Of the upper case; made with rules: kEnds, 1 or 2, and kSpecial (for UpperAndCutWords<true> alone).
  std::array<std::uint8_t, 0x80> asciiClass;
  std::array<std::uint32_t, 0x800> two;        // by code point
  std::array<std::uint8_t, kPunctuationTo - kPunctuationFrom> punctuation;  // kQuick and the class
};

// Upper-cases `text` (`size` bytes, a trimmed piece of a line) in place and
// calls `take(offset, length)` for each of its words, in order. Returns false
// as soon as it meets a character it does not take; the piece must then be
// done the long way (the words already taken are void, and the characters
// upper-cased so far stay so: upper-casing them again changes nothing).
// With kSpecials, `take(offset, length, special)` is also told whether the
// word holds a character the cut's rules read (UpperCut with rules): a word
// is cut as without them, its special characters found by the same test
// that finds its end.
template <bool kSpecials = false, typename Take>
bool UpperAndCutWords(char* text, std::size_t size, const UpperCut& cut, bool ignoreAngle, const Take& take) {
  auto* const s = reinterpret_cast<unsigned char*>(text);
  const std::size_t n = size;
  // The class of the character at `at`, upper-cased in place, and its length; -1: not taken here.
  // With kSpecials, kSpecial comes beside the class (in the low two bits)
  // for a character the rules read: in the value, not through a variable
  // that the writes to the text might reach.
  const auto classAt = [&](std::size_t at, std::size_t& length) -> int {
    const unsigned char c = s[at];
    if (c < 0x80) {
      s[at] = cut.asciiUpper[c];
      length = 1;
      return cut.asciiClass[c];  // made with rules: kSpecial beside the class
    }
    if (c >= 0xC2 && c <= 0xDF && at + 1 < n && (s[at + 1] & 0xC0) == 0x80) {
      const std::uint32_t e = cut.two[(c & 0x1F) << 6 | (s[at + 1] & 0x3F)];
      if (!(e & UpperCut::kQuick)) return -1;
      s[at] = static_cast<unsigned char>(e >> 8);
      s[at + 1] = static_cast<unsigned char>(e >> 16);
      length = 2;
      if constexpr (kSpecials) {
        return (e & 3) == 0 ? static_cast<int>(UpperCut::kEnds) : static_cast<int>(e & (3 | UpperCut::kSpecial));
      }
      return static_cast<int>(e & 3);
    }
    if (c == 0xE2 && at + 2 < n && (s[at + 1] & 0xC0) == 0x80 && (s[at + 2] & 0xC0) == 0x80) {
      const std::uint32_t cp = static_cast<std::uint32_t>((c & 0x0F) << 12 | (s[at + 1] & 0x3F) << 6 | (s[at + 2] & 0x3F));
      if (cp < UpperCut::kPunctuationFrom || cp >= UpperCut::kPunctuationTo) return -1;
      const std::uint8_t e = cut.punctuation[cp - UpperCut::kPunctuationFrom];
      if (!(e & UpperCut::kQuick)) return -1;
      length = 3;
      if constexpr (kSpecials) return (e & 3) == 0 ? static_cast<int>(UpperCut::kEnds) : e & (3 | UpperCut::kSpecial);
      return e & 3;
    }
    return -1;
  };
  std::size_t i = 0, length = 1;
  if constexpr (kSpecials) {
    while (i < n) {
      // On to a character that begins a word (bit 1: class 2, kSpecial
      // beside it); with ignoreAngle, past '<' to '>'.
      for (;;) {
        const int k = classAt(i, length);
        if (k < 0) return false;
        if (k & 2) break;
        if (ignoreAngle && s[i] == '<') {
          while (i < n && s[i] != '>') ++i;
          length = 1;
        }
        i += length;
        if (i >= n) return true;
      }
      // A word runs to a separator (kEnds), kMaxWord characters at most. One
      // test a character finds one not taken (-1, every bit), a separator
      // and one the rules read; what it found is told apart once a word.
      const std::size_t begin = i;
      std::size_t chars = 0;
      int k = 0;
      for (; i < n && chars < kMaxWord; ++chars) {
        k = classAt(i, length);
        if (k & static_cast<int>(UpperCut::kEnds | UpperCut::kSpecial)) break;
        i += length;
      }
      if (!(k & static_cast<int>(UpperCut::kSpecial))) [[likely]] {
        take(begin, i - begin, false);
        continue;
      }
      if (k < 0) return false;
      // The rest of a word that holds a character the rules read.
      for (i += length, ++chars; i < n && chars < kMaxWord; ++chars) {
        k = classAt(i, length);
        if (k < 0) return false;
        if (k & static_cast<int>(UpperCut::kEnds)) break;
        i += length;
      }
      take(begin, i - begin, true);
    }
  } else {
    while (i < n) {
      // On to a character that begins a word; with ignoreAngle, past '<' to '>'.
      for (;;) {
        const int k = classAt(i, length);
        if (k < 0) return false;
        if (k == 2) break;
        if (ignoreAngle && s[i] == '<') {
          while (i < n && s[i] != '>') ++i;
          length = 1;
        }
        i += length;
        if (i >= n) return true;
      }
      // A word runs over characters of a class other than 0, kMaxWord at most.
      const std::size_t begin = i;
      for (std::size_t chars = 0; i < n && chars < kMaxWord; ++chars) {
        const int k = classAt(i, length);
        if (k < 0) return false;
        if (k == 0) break;
        i += length;
      }
      take(begin, i - begin);
    }
  }
  return true;
}

}  // namespace durad
