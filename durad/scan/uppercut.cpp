#include "durad/scan/uppercut.h"

#include <array>
#include <cstring>
#include <string>

#include "common/unicode.h"

namespace durad {
namespace {

// A character of up to three bytes in UTF-8, and its length.
struct Character {
  char bytes[4] = {};
  std::size_t size = 0;
  Character() = default;
  explicit Character(std::uint32_t cp) {
    std::string utf8;
    vp::AppendUtf8(cp, utf8);
    std::memcpy(bytes, utf8.data(), utf8.size());
    size = utf8.size();
  }
  bool operator==(const Character& other) const {
    return size == other.size && std::memcmp(bytes, other.bytes, size) == 0;
  }
};

// Upper-cases `c` as upper-casing a text does; false when that changes its
// length, or when upper-casing it again would change it once more.
bool SteadyUpper(Character& c) {
  const std::size_t size = c.size;
  std::size_t n = size;
  if (!vp::UpperInPlace(c.bytes, n) || n != size) return false;
  Character again = c;
  return vp::UpperInPlace(again.bytes, n) && n == size && again == c;
}

// The class as the cut tells it in two bits: a class file may give any
// value, and every value but 0 and 2 only continues a word.
std::uint8_t ClassOf(const vp::CharClassTable& classes, const Character& c) {
  int length = 0;
  const std::uint8_t k = classes.At(c.bytes, c.bytes + c.size, length);
  return k == 0 || k == 2 ? k : 1;
}

// The characters taken in one pass and their upper cases, whatever the
// classes: worked out once, as each asks upper-casing twice.
struct SteadyUppers {
  std::array<bool, 0x800> twoTaken{};
  std::array<Character, 0x800> twoUpper;
  std::array<bool, UpperCut::kPunctuationTo - UpperCut::kPunctuationFrom> punctuationTaken{};
  SteadyUppers() {
    for (std::uint32_t cp = 0x80; cp < twoUpper.size(); ++cp) {
      twoUpper[cp] = Character(cp);
      twoTaken[cp] = SteadyUpper(twoUpper[cp]);
    }
    // Taken only where upper-casing leaves the character as it is.
    for (std::uint32_t cp = UpperCut::kPunctuationFrom; cp < UpperCut::kPunctuationTo; ++cp) {
      const Character character(cp);
      Character upper = character;
      punctuationTaken[cp - UpperCut::kPunctuationFrom] = SteadyUpper(upper) && upper == character;
    }
  }
};

}  // namespace

UpperCut::UpperCut(const vp::CharClassTable& classes, const vp::WordReader* rules) {
  static const SteadyUppers uppers;
  for (std::uint32_t c = 0; c < 0x80; ++c) {
    asciiUpper[c] = static_cast<std::uint8_t>(c >= 'a' && c <= 'z' ? c - 32 : c);
    asciiClass[c] = classes.cls[asciiUpper[c]];
    if (rules) {
      // A separator ends a word whatever the rules read in it.
      const std::uint8_t k = asciiClass[c] == 0 ? kEnds : asciiClass[c] == 2 ? 2 : 1;
      asciiClass[c] = static_cast<std::uint8_t>(k | (k != kEnds && rules->Special(asciiUpper[c]) ? kSpecial : 0));
    }
  }
  two.fill(0);
  for (std::uint32_t cp = 0x80; cp < two.size(); ++cp) {
    if (!uppers.twoTaken[cp]) continue;
    const Character& upper = uppers.twoUpper[cp];
    two[cp] = kQuick | ClassOf(classes, upper) | static_cast<std::uint32_t>(static_cast<std::uint8_t>(upper.bytes[0])) << 8 |
              static_cast<std::uint32_t>(static_cast<std::uint8_t>(upper.bytes[1])) << 16;
    if (rules && rules->Special(static_cast<unsigned char>(upper.bytes[0]))) two[cp] |= kSpecial;
  }
  for (std::uint32_t cp = kPunctuationFrom; cp < kPunctuationTo; ++cp) {
    punctuation[cp - kPunctuationFrom] =
        uppers.punctuationTaken[cp - kPunctuationFrom] ? static_cast<std::uint8_t>(kQuick | ClassOf(classes, Character(cp))) : 0;
    if (rules && rules->Special(0xE2) && punctuation[cp - kPunctuationFrom] != 0) punctuation[cp - kPunctuationFrom] |= kSpecial;
  }
}

}  // namespace durad
