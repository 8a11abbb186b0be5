// Bytes of 0x80 on, as the decoder and the encoders of Windows-1252 text both
// meet them: where they begin, and the UTF-8 each stands for. Defined here,
// inline, so that each hot loop that calls them can still inline them.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "common/unicode.h"

namespace vp {

// The first byte at or after `p` that is not ASCII, or `end`.
inline const unsigned char* FindHigh(const unsigned char* p, const unsigned char* end) {
  while (end - p >= 32) {
    std::uint64_t w[4];
    std::memcpy(w, p, 32);
    if ((w[0] | w[1] | w[2] | w[3]) & 0x8080808080808080ull) break;
    p += 32;
  }
  while (end - p >= 8) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    if (w & 0x8080808080808080ull) break;
    p += 8;
  }
  while (p < end && *p < 0x80) ++p;
  return p;
}

// The UTF-8 of each Windows-1252 byte from 0x80 on.
struct HighUtf8 {
  char bytes[3];
  std::uint8_t length;
};
inline const HighUtf8* HighTable() {
  static const auto table = [] {
    std::array<HighUtf8, 128> t{};
    for (int b = 0x80; b < 0x100; ++b) {
      std::string u;
      AppendUtf8(From1252(static_cast<unsigned char>(b)), u);
      HighUtf8& h = t[static_cast<std::size_t>(b - 0x80)];
      std::memcpy(h.bytes, u.data(), u.size());
      h.length = static_cast<std::uint8_t>(u.size());
    }
    return t;
  }();
  return table.data();
}

inline void AppendHigh1252(unsigned char b, std::string& out) {
  const HighUtf8& h = HighTable()[b - 0x80];
  out.append(h.bytes, h.length);
}

}  // namespace vp
