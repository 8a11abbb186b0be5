// A fast hash for short words, read 8 bytes at a time.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace vp {

inline std::uint64_t HashWord(std::string_view w) {
  std::uint64_t h = 0x9E3779B97F4A7C15ull ^ w.size();
  std::size_t i = 0;
  for (; i + 8 <= w.size(); i += 8) {
    std::uint64_t v;
    std::memcpy(&v, w.data() + i, 8);
    h = (h ^ v) * 0xFF51AFD7ED558CCDull;
    h ^= h >> 32;
  }
  std::uint64_t v = 0;
  std::memcpy(&v, w.data() + i, w.size() - i);
  h = (h ^ v) * 0xC4CEB9FE1A85EC53ull;
  return h ^ (h >> 29);
}

}  // namespace vp
