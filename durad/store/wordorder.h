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
  return static_cast<std::uint32_t>(vp::OrderHead(word, 3));
}

// The tree a word belongs in: its first order byte.
inline unsigned char TreeOf(std::string_view word) {
  if (word.empty()) return 0;
  const auto first = static_cast<unsigned char>(word[0]);
  return first < 0x80 ? first : static_cast<unsigned char>(OrderPrefix(word) >> 16);
}

}  // namespace durad
