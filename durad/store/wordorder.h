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
  if (word.size() >= 3 && p[0] < 0x80 && p[1] < 0x80 && p[2] < 0x80) return std::uint32_t{p[0]} << 16 | p[1] << 8 | p[2];
  // A two-byte character from U+0300 on (Greek, Cyrillic, Hebrew, Arabic)
  // gives two order bytes, those of its sort key 256 + its code point.
  auto twoByte = [&](std::size_t at) {
    return word.size() >= at + 2 && p[at] >= 0xCC && p[at] <= 0xDF && (p[at + 1] & 0xC0) == 0x80;
  };
  auto orderBytes = [&](std::size_t at) {  // the two, as one number
    return static_cast<std::uint32_t>(((p[at] & 0x1F) << 6 | (p[at + 1] & 0x3F)) + 256 - 0xE0) + 0xE000;
  };
  if (twoByte(0) && word.size() >= 3) {
    const std::uint32_t head = orderBytes(0) << 8;
    if (p[2] < 0x80) return head | p[2];
    if (twoByte(2)) return head | orderBytes(2) >> 8;
  }
  return static_cast<std::uint32_t>(vp::OrderHead(word, 3));
}

// The tree a word belongs in: its first order byte.
inline unsigned char TreeOf(std::string_view word) {
  if (word.empty()) return 0;
  const auto first = static_cast<unsigned char>(word[0]);
  return first < 0x80 ? first : static_cast<unsigned char>(OrderPrefix(word) >> 16);
}

}  // namespace durad
