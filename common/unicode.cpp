/*
 * Decodes, upper-cases, orders and normalizes UTF-8 text that may hold stray bytes. DecodeUtf8At
 * underlies most of it: a byte that begins no valid sequence counts as one character, read as
 * Windows-1252. Upper-casing works in place through tables built on first use, and starts over in
 * a new string when a character's upper case needs more room than there is. Ordering goes by
 * SortKeyOf, either packed into an integer by OrderHead or at the first difference by
 * CompareTextAt. Character classes and normalization rest on the ICU library.
 */
#include "common/unicode.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>
#include <vector>

#include <unicode/bytestream.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/uniset.h>
#include <unicode/unorm2.h>

namespace vp {
namespace {

// The code points of Windows-1252's bytes 0x80 to 0x9F; the rest is Latin-1.
constexpr std::uint16_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                     0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                     0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                     0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Windows-1252 upper-casing: a-z, à-þ except ÷, and š œ ž ÿ.
constexpr std::array<unsigned char, 256> MakeUpper1252() {
  std::array<unsigned char, 256> t{};
  for (int c = 0; c < 256; ++c) t[static_cast<std::size_t>(c)] = static_cast<unsigned char>(c);
  for (int c = 'a'; c <= 'z'; ++c) t[static_cast<std::size_t>(c)] = static_cast<unsigned char>(c - 32);
  // Here an upper case lies 32 below its lower case. 247 is the division sign, and 32 below it
  // stands the multiplication sign, so it is left out. 223, the sharp s, has no one-byte upper
  // case and stays.
  for (int c = 224; c <= 254; ++c) {
    if (c != 247) t[static_cast<std::size_t>(c)] = static_cast<unsigned char>(c - 32);
  }
  t[154] = 138;  // š Š
  t[156] = 140;  // œ Œ
  t[158] = 142;  // ž Ž
  t[255] = 159;  // ÿ Ÿ
  return t;
}
constexpr std::array<unsigned char, 256> kUpper1252 = MakeUpper1252();

// Characters of Windows-1252 follow its table and the rest follow ICU. So U+00B5 (micro) stays as
// it is, though ICU would make it a Greek capital, and U+00FF goes by byte 255 to 159 and back to
// U+0178.
std::uint32_t UpperByRule(std::uint32_t cp) {
  const int b = Byte1252Of(cp);
  if (b >= 0) return From1252(kUpper1252[static_cast<std::size_t>(b)]);
  return static_cast<std::uint32_t>(u_toupper(static_cast<UChar32>(cp)));
}

// Upper cases of the two-byte characters (Latin, Greek, Cyrillic, Armenian,
// Hebrew, Arabic ...), looked up rather than asked for.
constexpr std::uint32_t kTableEnd = 0x800;
const std::vector<std::uint16_t>& UpperTable() {
  static const std::vector<std::uint16_t> table = [] {
    std::vector<std::uint16_t> t(kTableEnd);
    // The upper case may leave the two-byte range, as U+0250 does for U+2C6F, but it fits in 16
    // bits.
    for (std::uint32_t cp = 0; cp < kTableEnd; ++cp) t[cp] = static_cast<std::uint16_t>(UpperByRule(cp));
    return t;
  }();
  return table;
}

// Gives 2 for letters, 1 for marks and decimal digits, 0 for the rest. The range tests rely on ICU
// numbering the letter categories in a row, and the mark categories too.
std::uint8_t ClassOfCategory(int type) {
  if (type >= U_UPPERCASE_LETTER && type <= U_OTHER_LETTER) return 2;
  if ((type >= U_NON_SPACING_MARK && type <= U_COMBINING_SPACING_MARK) || type == U_DECIMAL_DIGIT_NUMBER) return 1;
  return 0;
}

// Works out one character's bits on request. It must apply the same tests as the table in
// UnicodeProperties, or characters below and above U+10000 would be treated differently.
std::uint8_t PropertiesOf(std::uint32_t cp) {
  std::uint8_t bits = ClassOfCategory(u_charType(static_cast<UChar32>(cp)));
  // A mark with a combining class may be reordered even when NFC keeps it.
  if (u_getIntPropertyValue(static_cast<UChar32>(cp), UCHAR_NFC_QUICK_CHECK) != UNORM_YES ||
      u_getCombiningClass(static_cast<UChar32>(cp)) != 0) {
    bits |= kMayChangeInNfc;
  }
  return bits;
}

const icu::Normalizer2& Nfc() {
  // The instance belongs to ICU and must not be deleted.
  static const icu::Normalizer2* nfc = [] {
    UErrorCode err = U_ZERO_ERROR;
    const icu::Normalizer2* n = icu::Normalizer2::getNFCInstance(err);
    if (U_FAILURE(err) || !n) std::abort();  // the library's own data is missing
    return n;
  }();
  return *nfc;
}

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

bool AllAscii(std::string_view text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

}  // namespace

// Needs p < end. On a bad or cut-off sequence it gives the first byte's Windows-1252 character and
// length 1, so a caller that advances by `length` always moves on: E9 followed by "t" gives
// U+00E9, then "t".
std::uint32_t DecodeUtf8At(const unsigned char* p, const unsigned char* end, int& length) {
  const unsigned char c = p[0];
  length = 1;
  if (c < 0x80) return c;
  const std::size_t avail = static_cast<std::size_t>(end - p);
  int len = 0;
  // The range of the second byte depends on the first: E0 and F0 raise the lower end to shut out
  // overlong forms, ED lowers the upper end to shut out surrogates, and F4 to stop at U+10FFFF.
  unsigned char lo = 0x80, hi = 0xBF;
  if (c >= 0xC2 && c <= 0xDF) {
    len = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    len = 3;
    if (c == 0xE0) lo = 0xA0;
    if (c == 0xED) hi = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    len = 4;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;
  }
  // The length is tested before p[1] is read, which may lie past the end.
  if (len == 0 || avail < static_cast<std::size_t>(len) || p[1] < lo || p[1] > hi) return From1252(c);
  // The mask keeps the lead byte's payload: 1F, 0F or 07 for two, three or four bytes. E2 82 AC
  // gives 2, then 82, then 20AC (hex).
  std::uint32_t cp = c & (0xFF >> (len + 1));
  for (int k = 1; k < len; ++k) {
    if (k > 1 && !IsContinuation(p[k])) return From1252(c);
    cp = (cp << 6) | (p[k] & 0x3F);
  }
  length = len;
  return cp;
}

void AppendUtf8(std::uint32_t cp, std::string& out) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string ValidUtf8(std::string_view text) {
  std::string out;
  // Just a first guess: a stray byte can grow to three, as 80 becomes E2 82 AC.
  out.reserve(text.size());
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end) {
    if (static_cast<unsigned char>(*p) < 0x80) {
      out.push_back(*p++);
      continue;
    }
    p = AppendValidChar(p, end, out);
  }
  return out;
}

// Copies a valid sequence as it is and writes a stray byte as the UTF-8 of its Windows-1252
// character. Returns where the next character begins; needs p < end.
const char* AppendValidChar(const char* p, const char* end, std::string& out) {
  int len;
  const std::uint32_t cp = DecodeUtf8At(p, end, len);
  if (len > 1) {
    out.append(p, static_cast<std::size_t>(len));
  } else {
    AppendUtf8(cp, out);
  }
  return p + len;
}

// Counts as DecodeUtf8At steps, so each stray byte is one character and BytesOfChars agrees with
// the count.
std::size_t CharCount(std::string_view text) {
  std::size_t n = 0;
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end) {
    int len = 1;
    if (static_cast<unsigned char>(*p) >= 0x80) DecodeUtf8At(p, end, len);
    p += len;
    ++n;
  }
  return n;
}

// Gives the length in bytes of the first `chars` characters, or the whole size when the text has
// fewer.
std::size_t BytesOfChars(std::string_view text, std::size_t chars) {
  const char* p = text.data();
  const char* end = p + text.size();
  for (; chars > 0 && p < end; --chars) {
    int len = 1;
    if (static_cast<unsigned char>(*p) >= 0x80) DecodeUtf8At(p, end, len);
    p += len;
  }
  return static_cast<std::size_t>(p - text.data());
}

std::uint32_t From1252(unsigned char c) { return c >= 0x80 && c < 0xA0 ? kHigh[c - 0x80] : c; }

// The inverse of From1252, or -1 for a character Windows-1252 lacks. The five bytes without a
// character of their own, such as 81, map to the same number both ways, so every byte survives the
// round trip.
int Byte1252Of(std::uint32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
  switch (cp) {
    case 0x81: case 0x8D: case 0x8F: case 0x90: case 0x9D:
      return static_cast<int>(cp);
    case 0x20AC: return 0x80;
    case 0x201A: return 0x82;
    case 0x0192: return 0x83;
    case 0x201E: return 0x84;
    case 0x2026: return 0x85;
    case 0x2020: return 0x86;
    case 0x2021: return 0x87;
    case 0x02C6: return 0x88;
    case 0x2030: return 0x89;
    case 0x0160: return 0x8A;
    case 0x2039: return 0x8B;
    case 0x0152: return 0x8C;
    case 0x017D: return 0x8E;
    case 0x2018: return 0x91;
    case 0x2019: return 0x92;
    case 0x201C: return 0x93;
    case 0x201D: return 0x94;
    case 0x2022: return 0x95;
    case 0x2013: return 0x96;
    case 0x2014: return 0x97;
    case 0x02DC: return 0x98;
    case 0x2122: return 0x99;
    case 0x0161: return 0x9A;
    case 0x203A: return 0x9B;
    case 0x0153: return 0x9C;
    case 0x017E: return 0x9E;
    case 0x0178: return 0x9F;
    default:
      return -1;
  }
}

std::uint32_t UpperOf(std::uint32_t cp) {
  if (cp < 0x80) return cp >= 'a' && cp <= 'z' ? cp - 32 : cp;
  if (cp < kTableEnd) return UpperTable()[cp];
  return UpperByRule(cp);
}

// The upper case of each two-byte character (U+0080 to U+07FF) as its two
// bytes, big-endian, or 0 when the upper case is not two bytes long.
const std::uint16_t* TwoByteUpper() {
  static const auto table = [] {
    std::array<std::uint16_t, 0x800> t{};
    for (std::uint32_t cp = 0x80; cp < 0x800; ++cp) {
      const std::uint32_t up = UpperTable()[cp];
      // U+03B1 has the upper case U+0391, stored as CE91. Zero can mark the others because a lead
      // byte is never 0.
      if (up >= 0x80 && up < 0x800) t[cp] = static_cast<std::uint16_t>((0xC0 | up >> 6) << 8 | (0x80 | (up & 0x3F)));
    }
    return t;
  }();
  return table.data();
}

// Reads at p and writes at out, which must not overtake the unread text. Returns false when an
// upper case does not fit; the text is then upper case up to that character and unchanged from it
// on, and `size` is its length in either case.
bool UpperInPlace(char* text, std::size_t& size) {
  const std::vector<std::uint16_t>& table = UpperTable();
  const std::uint16_t* const two = TwoByteUpper();
  auto* p = reinterpret_cast<unsigned char*>(text);
  auto* const end = p + size;
  unsigned char* out = p;
  while (p < end) {
    // All eight bytes are written back, including those not yet handled, so they must land where
    // they came from. Once a shorter upper case has left out behind p, this would overwrite unread
    // text, and the slower path takes over.
    if (end - p >= 8 && out == p) {
      // Eight bytes at once: a to z lose the bit 0x20, and the ASCII before
      // the first other byte is done.
      std::uint64_t w;
      std::memcpy(&w, p, 8);
      static_assert(std::endian::native == std::endian::little, "the first byte is the lowest");
      w = UpperAsciiLettersOf8(w);
      std::memcpy(out, &w, 8);
      const std::uint64_t high = w & 0x8080808080808080ull;
      // The lowest high bit marks the first byte that is not ASCII: if that is the third byte, the
      // bit is number 23, and 23 / 8 gives 2 ASCII bytes.
      const std::size_t ascii = high == 0 ? 8 : static_cast<std::size_t>(__builtin_ctzll(high)) / 8;
      out += ascii;
      p += ascii;
      if (ascii == 8) continue;
    }
    const unsigned char c = *p;
    if (c < 0x80) {
      *out++ = static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 32 : c);
      ++p;
      continue;
    }
    int len;
    std::uint32_t cp;
    if (c <= 0xDF && c >= 0xC2 && end - p >= 2 && (p[1] & 0xC0) == 0x80) {
      len = 2;
      cp = static_cast<std::uint32_t>((c & 0x1F) << 6 | (p[1] & 0x3F));
      // A character that is its own upper case has an entry too, so capitals stay in the fast run.
      // Zero is left for those that change length, such as U+0131, whose upper case is the ASCII
      // "I".
      if (std::uint16_t up = two[cp]) {  // Greek, Cyrillic and the like: two bytes for two, a run at a time
        for (;;) {
          out[0] = static_cast<unsigned char>(up >> 8);
          out[1] = static_cast<unsigned char>(up & 0xFF);
          out += 2;
          p += 2;
          // Anything but another valid pair goes back to the outer loop, which tests it afresh.
          if (end - p < 2 || p[0] < 0xC2 || p[0] > 0xDF || (p[1] & 0xC0) != 0x80) break;
          if (!(up = two[(p[0] & 0x1F) << 6 | (p[1] & 0x3F)])) break;
        }
        continue;
      }
    } else {
      cp = DecodeUtf8At(p, end, len);
      if (len == 1) {  // a byte of no sequence stays as it is
        *out++ = *p++;
        continue;
      }
    }
    const std::uint32_t up = cp < kTableEnd ? table[cp] : UpperByRule(cp);
    if (up == cp) {
      if (out != p) std::memmove(out, p, static_cast<std::size_t>(len));
      out += len;
      p += len;
      continue;
    }
    char bytes[4];
    const std::size_t upLength = up < 0x80 ? 1 : up < 0x800 ? 2 : up < 0x10000 ? 3 : 4;
    // The room reaches to the end of the character being read, plus what earlier ones saved.
    // U+0250 needs three bytes for its two: at out == p it does not fit, but after one U+0131
    // turned into "I" it does.
    if (out + upLength > p + len) {
      // Closes the gap between the finished part and the rest, so that the text is in one piece
      // again.
      if (out != p) std::memmove(out, p, static_cast<std::size_t>(end - p));
      size = static_cast<std::size_t>(out + (end - p) - reinterpret_cast<unsigned char*>(text));
      return false;
    }
    if (upLength == 1) {
      bytes[0] = static_cast<char>(up);
    } else if (upLength == 2) {
      bytes[0] = static_cast<char>(0xC0 | (up >> 6));
      bytes[1] = static_cast<char>(0x80 | (up & 0x3F));
    } else {
      std::string encoded;
      AppendUtf8(up, encoded);
      std::memcpy(bytes, encoded.data(), encoded.size());
    }
    std::memcpy(out, bytes, upLength);
    out += upLength;
    p += len;
  }
  size = static_cast<std::size_t>(out - reinterpret_cast<unsigned char*>(text));
  return true;
}

void UpperInPlace(std::string& text) {
  std::size_t n = text.size();
  const bool whole = UpperInPlace(text.data(), n);
  // Both outcomes may have shortened the text, so it is cut before the result is looked at.
  text.resize(n);
  if (whole) return;
  std::vector<std::uint32_t> origins;
  // Goes over the whole text again; the part already done is upper case and comes out the same.
  // The origins are not needed here.
  text = UpperWithOrigins(text, origins);
}

std::string Upper(std::string text) {
  UpperInPlace(text);
  return text;
}

// For each byte of the result, `origins` holds the offset in `text` of the character it came from,
// and one last entry holds the size of `text`. "a" and U+0131 (61 C4 B1) give "AI" with origins 0,
// 1, 3. Offsets have 32 bits, which limits the text to 4 GB.
std::string UpperWithOrigins(std::string_view text, std::vector<std::uint32_t>& origins) {
  std::string out;
  out.reserve(text.size());
  origins.clear();
  origins.reserve(text.size() + 1);
  const char* const begin = text.data();
  const char* p = begin;
  const char* end = p + text.size();
  while (p < end) {
    const auto at = static_cast<std::uint32_t>(p - begin);
    int len;
    const std::uint32_t cp = DecodeUtf8At(p, end, len);
    // A stray byte is kept as it is, as in UpperInPlace, not turned into its Windows-1252
    // character.
    if (len == 1 && static_cast<unsigned char>(*p) >= 0x80) {
      out.push_back(*p);
    } else {
      AppendUtf8(UpperOf(cp), out);
    }
    // Fills just the entries for the bytes added in this step.
    origins.resize(out.size(), at);
    p += len;
  }
  origins.push_back(static_cast<std::uint32_t>(text.size()));
  return out;
}

// Packs the first `count` bytes of the text's sort keys into an integer, the first byte highest,
// so that comparing two integers made with the same `count` orders the texts. At most 8 bytes fit.
// Equal heads leave the order open, since the texts may differ further on.
std::uint64_t OrderHead(std::string_view text, int count) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  std::uint64_t g = 0;
  int have = 0;
  auto put = [&](std::uint32_t byte) {
    // Bytes past `count` are dropped, so the last character's key may be cut short.
    if (have < count) g = g << 8 | byte, ++have;
  };
  while (have < count && p < end) {
    if (*p < 0x80) {
      put(*p++);
      continue;
    }
    int len;
    std::uint32_t cp;
    if (*p <= 0xDF && *p >= 0xC2 && end - p >= 2 && (p[1] & 0xC0) == 0x80) {
      len = 2;
      cp = static_cast<std::uint32_t>((p[0] & 0x1F) << 6 | (p[1] & 0x3F));
    } else {
      cp = DecodeUtf8At(p, end, len);
    }
    const std::uint32_t key = SortKeyOf(cp);
    p += len;
    // Keys take one, two or three bytes, with first bytes below E0, from E0 to EF and from F0, so
    // that a greater key has greater bytes. Key 3B1 less E0 is 2D1, which gives E2 D1.
    if (key < 0xE0) {
      put(key);
    } else if (key - 0xE0 < 0x1000) {
      put(0xE0 + ((key - 0xE0) >> 8));
      put((key - 0xE0) & 0xFF);
    } else {
      // Three bytes hold up to FFFFF; greater keys share that value and tie.
      const std::uint32_t k = key - 0xE0 - 0x1000 < 0xFFFFF ? key - 0xE0 - 0x1000 : 0xFFFFF;
      put(0xF0 + (k >> 16));
      put((k >> 8) & 0xFF);
      put(k & 0xFF);
    }
  }
  // A short text is filled with zeros below: "ab" with a count of 4 gives 61620000 (hex).
  return g << (8 * (count - have));
}

// `i` must be the first byte where the texts differ and lie inside both. The bytes before it are
// then the same, so a character's start found in `a` holds for `b` as well. The result is -1 or 1,
// not 0.
int CompareTextAt(std::string_view a, std::string_view b, std::size_t i) {
  const auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
  // Where neither character can be one of Windows-1252's (lead bytes CC to
  // DF, and E0 on but E2: U+0300 on, but for U+2000 to U+2FFF), characters
  // sort by code point, as their bytes do; so does ASCII against the rest.
  auto beyond1252 = [](unsigned char lead) { return lead >= 0xCC && lead != 0xE2; };
  std::size_t lead = i;
  while (lead > 0 && i - lead < 3 && IsContinuation(static_cast<unsigned char>(a[lead]))) --lead;
  const auto la0 = static_cast<unsigned char>(a[lead]), lb0 = static_cast<unsigned char>(b[lead]);
  // U+03B1 (CE B1) and U+03B2 (CE B2) differ in the second byte; both begin with CE, so B1 < B2
  // decides without decoding.
  if ((x < 0x80) != (y < 0x80) || (beyond1252(la0) && beyond1252(lb0))) return x < y ? -1 : 1;
  // Back to where the character that differs begins, and compare the two.
  std::size_t s = i;
  while (s > 0 && i - s < 3 && IsContinuation(static_cast<unsigned char>(a[s]))) --s;
  int la, lb;
  const std::uint32_t ka = SortKeyOf(DecodeUtf8At(a.data() + s, a.data() + a.size(), la));
  const std::uint32_t kb = SortKeyOf(DecodeUtf8At(b.data() + s, b.data() + b.size(), lb));
  if (ka != kb) return ka < kb ? -1 : 1;
  return x < y ? -1 : 1;  // not valid UTF-8 there: the bytes decide
}

// One byte for each character below U+10000, with the class and the kMayChangeInNfc bit. A greater
// index is outside the table; UnicodePropertiesBeyond answers for those.
const std::uint8_t* UnicodeProperties() {
  // Built from the library's ranges: asking for each of the 65,536 characters
  // took milliseconds at every start.
  static const std::vector<std::uint8_t> table = [] {
    static constexpr UChar32 kEnd = 0x10000;
    std::vector<std::uint8_t> t(kEnd, 0);
    u_enumCharTypes(
        [](const void* context, UChar32 from, UChar32 limit, UCharCategory type) -> UBool {
          auto& into = *static_cast<std::vector<std::uint8_t>*>(const_cast<void*>(context));
          // `limit` is one past the range's last character, and a range that crosses the table's
          // end is cut there.
          if (from < kEnd) std::fill(into.begin() + from, into.begin() + std::min(limit, kEnd), ClassOfCategory(type));
          // Returning false stops the enumeration once the table is full.
          return limit < kEnd;
        },
        &t);
    // A mark with a combining class may be reordered even when NFC keeps it.
    UErrorCode err = U_ZERO_ERROR;
    // The set unites the two tests PropertiesOf makes: the quick check is not "yes", or the
    // combining class is not 0.
    const icu::UnicodeSet mayChange(icu::UnicodeString(u"[[:^NFC_QC=Y:][:^ccc=0:]]"), err);
    if (U_FAILURE(err)) std::abort();  // the library's own data is missing
    for (int32_t r = 0; r < mayChange.getRangeCount(); ++r) {
      for (UChar32 cp = mayChange.getRangeStart(r); cp <= mayChange.getRangeEnd(r) && cp < kEnd; ++cp) {
        t[static_cast<std::size_t>(cp)] |= kMayChangeInNfc;
      }
    }
    return t;
  }();
  return table.data();
}

std::uint8_t UnicodePropertiesBeyond(std::uint32_t cp) { return PropertiesOf(cp); }

bool NfcBoundaryBefore(std::uint32_t cp) { return cp < 0x80 || Nfc().hasBoundaryBefore(static_cast<UChar32>(cp)); }

// Answers yes when the library reports an error. The size is passed as 32 bits signed, so the text
// must stay below 2 GB.
bool IsNfc(std::string_view text) {
  UErrorCode err = U_ZERO_ERROR;
  const bool yes = Nfc().isNormalizedUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())), err);
  return yes || U_FAILURE(err);
}

void NormalizeNfc(std::string& text) {
  // ASCII text is in NFC already, which spares the library call.
  if (AllAscii(text)) return;
  const icu::Normalizer2& nfc = Nfc();
  UErrorCode err = U_ZERO_ERROR;
  const icu::StringPiece piece(text.data(), static_cast<int32_t>(text.size()));
  if (nfc.isNormalizedUTF8(piece, err) || U_FAILURE(err)) return;
  std::string out;
  out.reserve(text.size());
  icu::StringByteSink<std::string> sink(&out);
  err = U_ZERO_ERROR;
  nfc.normalizeUTF8(0, piece, sink, nullptr, err);
  // On an error the text keeps its old content, as `out` may be incomplete.
  if (U_SUCCESS(err)) text.swap(out);
}

}  // namespace vp
