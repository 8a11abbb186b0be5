// Where a word stands among the others, as numbers. Words are UTF-8 and sort
// by vp::CompareText: character by character by their sort keys
// (vp::SortKeyOf). The key of the first character picks a word's tree; the
// keys of the next two its group in the path memo.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/unicode.h"

namespace durad {

// The sort key of the character at `p` (before `end`), and its length.
inline std::uint32_t KeyAt(const unsigned char* p, const unsigned char* end, int& length) {
  if (p[0] < 0x80) {
    length = 1;
    return p[0];
  }
  // Latin-1's letters (lead C3) are Windows-1252's own bytes; two-byte
  // characters from U+0300 on (Greek, Cyrillic, Hebrew, Arabic) are in no
  // other place of it. The rest the long way.
  if (end - p >= 2 && (p[1] & 0xC0) == 0x80 && p[0] >= 0xC3 && p[0] <= 0xDF && (p[0] == 0xC3 || p[0] >= 0xCC)) {
    length = 2;
    const std::uint32_t cp = (p[0] & 0x1Fu) << 6 | (p[1] & 0x3Fu);
    return p[0] == 0xC3 ? cp : 256 + cp;
  }
  return vp::SortKeyOf(vp::DecodeUtf8At(p, end, length));
}

// The tree a word belongs in: the sort key of its first character (on text
// of Windows-1252, its first byte there).
inline std::uint32_t TreeOf(std::string_view word) {
  if (word.empty()) return 0;
  const auto* p = reinterpret_cast<const unsigned char*>(word.data());
  int length;
  return KeyAt(p, p + word.size(), length);
}

// A word's group in its tree: the sort keys of its second and third
// characters, 16 bits each (0 for each it lacks), a number that never falls
// as the words of a tree rise in order. A key too large for 16 bits takes the
// largest value, and so does the rest of the group with it.
inline std::uint32_t GroupOf(std::string_view word) {
  const auto* p = reinterpret_cast<const unsigned char*>(word.data());
  const std::size_t n = word.size();
  if (n >= 3 && (p[0] | p[1] | p[2]) < 0x80) return std::uint32_t{p[1]} << 16 | p[2];
  const auto* const end = p + n;
  int length;
  if (n == 0) return 0;
  KeyAt(p, end, length);
  p += length;
  std::uint32_t group = 0;
  for (int k = 0; k < 2; ++k) {
    std::uint32_t key = 0;
    if (p < end) {
      key = KeyAt(p, end, length);
      p += length;
    }
    if (key > 0xFFFF) return k == 0 ? 0xFFFFFFFF : group << 16 | 0xFFFF;
    group = group << 16 | key;
  }
  return group;
}

}  // namespace durad
