#include "durad/scan/piececut.h"

#include <cstring>

#include "common/unicode.h"
#include "durad/store/wordnode.h"

namespace durad {
namespace {

// The last '<' or '>' at or before `at`, or npos.
std::size_t LastOf(std::string_view text, char c, std::size_t at) {
  const void* found = ::memrchr(text.data(), c, at + 1);
  return found ? static_cast<std::size_t>(static_cast<const char*>(found) - text.data()) : std::string_view::npos;
}

// Walks the scanner over `text` and returns the last place, after the start,
// where it is between words: before a word begins or after a word of 30.
std::size_t LastPlaceBetweenWords(std::string_view text, const RawClasses& raw, bool ignoreAngle) {
  // A character cut off at the text's end is not read: its class is not known yet.
  std::size_t n = text.size();
  for (std::size_t k = 1; k <= 3 && k <= text.size(); ++k) {
    const auto lead = static_cast<unsigned char>(text[text.size() - k]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 1;
    if ((lead & 0xC0) == 0x80) continue;
    if (length > k) n = text.size() - k;
    break;
  }
  text = text.substr(0, n);
  std::size_t best = 0;
  const char* const end = text.data() + n;
  int length;
  for (std::size_t i = 0; i < n;) {
    const auto c = static_cast<unsigned char>(text[i]);
    // Never before a byte that may continue a character cut off at the text's end.
    if (i > 0 && (c & 0xC0) != 0x80) best = i;
    if (raw.At(text.data() + i, end, length) == 2) {
      for (std::size_t taken = 0; i < n && taken < kMaxWord && raw.At(text.data() + i, end, length) != 0; ++taken) {
        i += static_cast<std::size_t>(length);
      }
      continue;
    }
    if (ignoreAngle && c == '<') {
      const void* close = std::memchr(text.data() + i, '>', n - i);
      if (!close) return best;
      i = static_cast<std::size_t>(static_cast<const char*>(close) - text.data());
      length = 1;
    }
    i += static_cast<std::size_t>(length);
  }
  return best;
}

}  // namespace

RawClasses::RawClasses(const vp::CharClassTable& classes) : table(&classes) {
  for (int c = 0; c < 128; ++c) cls[c] = classes[static_cast<unsigned char>(vp::UpperOf(static_cast<std::uint32_t>(c)))];
}

unsigned char RawClasses::At(const char* p, const char* end, int& length) const {
  const auto c = static_cast<unsigned char>(*p);
  if (c < 0x80) {
    length = 1;
    return cls[c];
  }
  return table->Of(vp::UpperOf(vp::DecodeUtf8At(p, end, length)));
}

std::size_t SafeCut(std::string_view text, const RawClasses& raw, bool ignoreAngle) {
  const bool spans = ignoreAngle && raw.cls[static_cast<unsigned char>('<')] != 2;
  std::size_t i = text.size();
  while (i > 0) {
    const std::size_t at = i - 1;
    const auto c = static_cast<unsigned char>(text[at]);
    if (c >= 0x80 || raw.cls[c] != 0) {
      --i;
      continue;
    }
    if (spans) {
      // A '<' after the last '>' may open a span the scanner is still in.
      const std::size_t open = LastOf(text, '<', at);
      if (open != std::string_view::npos) {
        const std::size_t close = LastOf(text, '>', at);
        if (close == std::string_view::npos || close < open) {
          i = open;
          continue;
        }
      }
    }
    return at + 1;
  }
  return LastPlaceBetweenWords(text, raw, ignoreAngle);
}

}  // namespace durad
