// Text inside both programs is UTF-8. These are its characters: stepping over
// them, upper-casing, ordering, the default class of a character and NFC.
//
// Windows-1252 decides wherever it has the character: its upper-casing and its
// byte order hold for its 256 characters, so a text that Windows-1252 can hold
// gives the same words, in the same order, as it always has. Every other
// character upper-cases by Unicode's simple mapping (no locale: Turkish ı and
// i both give I) and sorts after them by code point.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace vp {

// The character at `p` (before `end`) and its length in bytes. A byte that
// begins no valid UTF-8 sequence is one character: its Windows-1252 character.
std::uint32_t DecodeUtf8At(const unsigned char* p, const unsigned char* end, int& length);
inline std::uint32_t DecodeUtf8At(const char* p, const char* end, int& length) {
  return DecodeUtf8At(reinterpret_cast<const unsigned char*>(p), reinterpret_cast<const unsigned char*>(end), length);
}
void AppendUtf8(std::uint32_t cp, std::string& out);
// `text` with every byte of no valid sequence replaced by its Windows-1252
// character: valid UTF-8, unchanged when it already was.
std::string ValidUtf8(std::string_view text);
// Appends the character of at least two bytes at `p` as ValidUtf8 writes it
// (a byte that begins no character as the Windows-1252 character it is) and
// returns where the next one begins.
const char* AppendValidChar(const char* p, const char* end, std::string& out);

// Characters, as DecodeUtf8At counts them.
std::size_t CharCount(std::string_view text);
// The bytes of the first `chars` characters of `text` (all of it when shorter).
std::size_t BytesOfChars(std::string_view text, std::size_t chars);

// The character's Windows-1252 byte, or -1 when it has none. Bytes 0x81, 0x8D,
// 0x8F, 0x90 and 0x9D stand for U+0081 ... (they round-trip).
int Byte1252Of(std::uint32_t cp);
// The character of a Windows-1252 byte.
std::uint32_t From1252(unsigned char c);

// Upper case as described above.
std::uint32_t UpperOf(std::uint32_t cp);
// Upper-cases the `size` bytes at `text` in place, `size` set to their new
// length (ı to I is shorter). False when an upper case needs more bytes than
// its lower: then the text is upper-cased only in part, and Upper finishes it
// (upper-casing again changes nothing that is upper case already).
bool UpperInPlace(char* text, std::size_t& size);
// Eight bytes of text with a to z upper-cased and every other byte as it was.
inline std::uint64_t UpperAsciiLettersOf8(std::uint64_t w) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ull, kTopBits = 0x8080808080808080ull;
  const std::uint64_t low = w & ~kTopBits;  // no byte carries into the next
  const std::uint64_t fromA = low + (0x80 - 'a') * kOnes, pastZ = low + (0x80 - 'z' - 1) * kOnes;
  return w - (((fromA & ~pastZ) & ~w & kTopBits) >> 2);
}
void UpperInPlace(std::string& text);
std::string Upper(std::string text);
// `text` upper-cased, with `origins` set to the offset in `text` where each
// byte of the result came from, and one more entry for its end: upper-casing
// may change a character's length (ı to I), and marked texts keep the rest.
std::string UpperWithOrigins(std::string_view text, std::vector<std::uint32_t>& origins);

// Where the character sorts: its Windows-1252 byte, else 256 + its code point.
inline std::uint32_t SortKeyOf(std::uint32_t cp) {
  if (cp < 0x80) return cp;
  if ((cp > 0x2DC && cp < 0x2013) || cp > 0x2122) return 256 + cp;  // no character of Windows-1252 there
  const int b = Byte1252Of(cp);
  return b >= 0 ? static_cast<std::uint32_t>(b) : 256 + cp;
}
// The first `count` (at most 8) order bytes of `text`, big-endian, 0 for each
// it lacks: a number that never falls as texts rise in CompareText's order.
// Each character gives one to three order bytes, so that the order bytes of
// two texts compare as the texts do; a character below 0xE0 in
// Windows-1252 gives its own byte, so upper-cased text of Windows-1252 is its
// own order bytes.
std::uint64_t OrderHead(std::string_view text, int count);
// CompareText where the texts first differ at byte `i`, not both ASCII.
int CompareTextAt(std::string_view a, std::string_view b, std::size_t i);
// -1, 0 or 1 as `a` sorts before, with or after `b`, character by character by
// SortKeyOf; a prefix first. On text that Windows-1252 holds, its byte order.
inline int CompareText(std::string_view a, std::string_view b) {
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  std::size_t i = 0;
  // Eight bytes at a time: two bytes a letter make long shared starts.
  for (; i + 8 <= n; i += 8) {
    std::uint64_t x, y;
    std::memcpy(&x, a.data() + i, 8);
    std::memcpy(&y, b.data() + i, 8);
    if (x != y) {
      i += static_cast<std::size_t>(__builtin_ctzll(x ^ y)) / 8;  // little-endian: the first byte that differs
      break;
    }
  }
  while (i < n && a[i] == b[i]) ++i;
  if (i == n) return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
  const auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
  // ASCII sorts before every other character, as its bytes do.
  if (x < 0x80 || y < 0x80) return x < y ? -1 : 1;
  // Two-byte characters that differ in their second byte and sort by code
  // point as their bytes do: Latin-1's letters (U+00C0 to U+00FF, lead C3)
  // and those from U+0300 on (Greek, Cyrillic, ...).
  const bool seconds = (x & 0xC0) == 0x80 && (y & 0xC0) == 0x80 && i > 0;
  if (seconds) {
    const auto lead = static_cast<unsigned char>(a[i - 1]);
    if (lead == 0xC3 || (lead >= 0xCC && lead <= 0xDF)) return x < y ? -1 : 1;
  }
  // Or in their first.
  if (x >= 0xCC && x <= 0xDF && y >= 0xCC && y <= 0xDF) return x < y ? -1 : 1;
  return CompareTextAt(a, b, i);
}
struct TextLess {
  bool operator()(std::string_view a, std::string_view b) const { return CompareText(a, b) < 0; }
};

// The class a character has when no class file names it: letters (Unicode's
// L) begin a word (2), combining marks (M) and decimal digits (Nd) continue
// one (1), everything else separates (0).
// A character's properties, one byte: its class (the low two bits) and
// kMayChangeInNfc when it is not always left as it is by NFC (combining marks,
// which may be reordered or composed, and characters that decompose). The table covers U+0000 to U+FFFF.
constexpr std::uint8_t kMayChangeInNfc = 0x80;
const std::uint8_t* UnicodeProperties();
std::uint8_t UnicodePropertiesBeyond(std::uint32_t cp);  // U+10000 on
inline std::uint8_t UnicodePropertiesOf(std::uint32_t cp) {
  static const std::uint8_t* const table = UnicodeProperties();
  return cp < 0x10000 ? table[cp] : UnicodePropertiesBeyond(cp);
}
inline std::uint8_t UnicodeClassOf(std::uint32_t cp) { return UnicodePropertiesOf(cp) & 3; }

// Whether NFC leaves text unchanged across a boundary just before `cp`: text
// may be normalised in pieces cut before such characters.
bool NfcBoundaryBefore(std::uint32_t cp);
// Whether `text` is in NFC already.
bool IsNfc(std::string_view text);
// `text` in NFC (Unicode's canonical composition). ASCII is left as it is
// without asking the library.
void NormalizeNfc(std::string& text);

}  // namespace vp
