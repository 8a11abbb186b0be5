// The order of the words in the store, as bytes. Words are UTF-8 and sort by
// vp::CompareText; their order bytes (vp::OrderHead) compare as they do. The
// first picks a word's tree, the first three its group in the path memo.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/unicode.h"

namespace durad {

// The first three order bytes of `word` (0 for each it lacks), as a number
// that never falls as words rise in order.
inline std::uint32_t OrderPrefix(std::string_view word) {
  const auto* p = reinterpret_cast<const unsigned char*>(word.data());
  const std::size_t n = word.size();
  if (n >= 3 && p[0] < 0x80 && p[1] < 0x80 && p[2] < 0x80) return std::uint32_t{p[0]} << 16 | p[1] << 8 | p[2];
  // Inline, the characters of the common two-byte kinds; vp::OrderHead the rest.
  std::uint32_t g = 0;
  int have = 0;
  auto put = [&](std::uint32_t byte) {
    if (have < 3) g = g << 8 | byte, ++have;
  };
  for (std::size_t i = 0; have < 3;) {
    if (i == n) return g << 8 * (3 - have);
    const unsigned char c = p[i];
    if (c < 0x80) {
      put(c);
      ++i;
      continue;
    }
    if (i + 1 == n || (p[i + 1] & 0xC0) != 0x80) break;
    const std::uint32_t cp = (c & 0x1Fu) << 6 | (p[i + 1] & 0x3Fu);
    if (c == 0xC3 || (c == 0xC2 && p[i + 1] >= 0xA0)) {
      // U+00A0 to U+00FF, Windows-1252's own bytes: one order byte below
      // 0xE0, else 0xE0 and the rest.
      if (cp < 0xE0) {
        put(cp);
      } else {
        put(0xE0);
        put(cp - 0xE0);
      }
    } else if (c >= 0xCC && c <= 0xDF) {
      // From U+0300 on (Greek, Cyrillic, Hebrew, Arabic): the two order bytes
      // of the sort key 256 + the code point.
      const std::uint32_t k = cp + 256 - 0xE0;
      put(0xE0 + (k >> 8));
      put(k & 0xFF);
    } else {
      break;
    }
    i += 2;
  }
  return have == 3 ? g : static_cast<std::uint32_t>(vp::OrderHead(word, 3));
}

// The tree a word belongs in: its first order byte.
inline unsigned char TreeOf(std::string_view word) {
  if (word.empty()) return 0;
  const auto first = static_cast<unsigned char>(word[0]);
  return first < 0x80 ? first : static_cast<unsigned char>(OrderPrefix(word) >> 16);
}

}  // namespace durad
