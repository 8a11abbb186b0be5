// StreamDecoder, and the other ways text comes in: UTF-16 read whole, and
// file names and offsets in bytes read as Auto reads them.
#include "common/encoding.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstring>

#include "common/highbytes.h"
#include "common/unicode.h"

namespace vp {
namespace {

// Whether NFC leaves every character of these leading bytes as it is: C2 to
// CB (U+0080 to U+02FF, the Latin letters and modifiers) and D0, D1 (U+0400
// to U+047F, Cyrillic). Checked on the library's own data once.
bool QuickLeadsAreStable() {
  static const bool stable = [] {
    for (std::uint32_t cp = 0x80; cp < 0x480; ++cp) {
      const bool quick = cp < 0x300 || cp >= 0x400;
      if (quick && (UnicodePropertiesOf(cp) & kMayChangeInNfc)) return false;
    }
    return true;
  }();
  return stable;
}

// The first byte at or after `p` (before `end`, at least 17 bytes on) where
// 16 bytes are not all ASCII and whole two-byte characters of the quick
// leading bytes; what lies before it is valid UTF-8 that NFC leaves alone.
const unsigned char* SkipQuickText(const unsigned char* p, const unsigned char* end) {
  const __m128i e0 = _mm_set1_epi8(static_cast<char>(0xE0)), c0 = _mm_set1_epi8(static_cast<char>(0xC0));
  const __m128i x80 = _mm_set1_epi8(static_cast<char>(0x80)), xfe = _mm_set1_epi8(static_cast<char>(0xFE));
  const __m128i xc2 = _mm_set1_epi8(static_cast<char>(0xC2)), nine = _mm_set1_epi8(9);
  const __m128i xd0 = _mm_set1_epi8(static_cast<char>(0xD0)), zero = _mm_setzero_si128();
  while (end - p >= 17) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const int high = _mm_movemask_epi8(v);
    if (high == 0) {
      p += 16;
      continue;
    }
    const int lead = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(v, e0), c0));
    const int cont = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(v, c0), x80));
    // A lead in the last place has its continuation in the next 16 bytes.
    const int span = lead & 0x8000 ? 15 : 16;
    const int mask = (1 << span) - 1;
    const int leads = lead & mask;
    if ((high & mask) != (leads | (leads << 1)) || (cont & mask) != (leads << 1)) return p;
    const __m128i quick = _mm_or_si128(
        _mm_cmpeq_epi8(_mm_subs_epu8(_mm_sub_epi8(v, xc2), nine), zero),  // C2 to CB
        _mm_cmpeq_epi8(_mm_and_si128(v, xfe), xd0));                      // D0, D1
    if (leads & ~_mm_movemask_epi8(quick)) return p;
    p += span;
  }
  return p;
}

// Whether a character of `text` (UTF-8) is one NFC may change.
bool AnyMayChangeInNfc(std::string_view text) {
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p < end) {
    int length;
    if (UnicodePropertiesOf(DecodeUtf8At(p, end, length)) & kMayChangeInNfc) return true;
    p += length;
  }
  return false;
}

constexpr std::ptrdiff_t kCopyBlock = 512;

// Copies ASCII into `out`, and each byte that begins no UTF-8 sequence as its
// Windows-1252 character, writing through a pointer; stops at `end` or at a
// lead byte that a continuation byte follows (or that ends the chunk), where
// a sequence may begin. `high` is set when a byte of 0x80 on was copied.
const unsigned char* Copy1252Runs(const unsigned char* in, const unsigned char* end, std::string& out, bool& high) {
  // A block at a time, so that the room made for it (three bytes at most for
  // each, and a whole vector past its end) stays small wherever it stops.
  const unsigned char* const stop = in + std::min<std::ptrdiff_t>(end - in, kCopyBlock);
  const std::size_t from = out.size();
  out.resize(from + 3 * static_cast<std::size_t>(stop - in) + 16);
  char* o = out.data() + from;
  const HighUtf8* const table = HighTable();
  while (in < stop) {
    if (stop - in >= 16) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
      const int mask = _mm_movemask_epi8(v);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(o), v);
      if (mask == 0) {
        in += 16;
        o += 16;
        continue;
      }
      const int ascii = __builtin_ctz(static_cast<unsigned>(mask));
      in += ascii;
      o += ascii;
    } else if (*in < 0x80) {
      *o++ = static_cast<char>(*in++);
      continue;
    }
    const unsigned char c = *in;
    if (c >= 0xC2 && c <= 0xF4 && (in + 1 == end || (in[1] & 0xC0) == 0x80)) break;
    const HighUtf8& h = table[c - 0x80];
    std::memcpy(o, h.bytes, sizeof h.bytes);
    o += h.length;
    ++in;
    high = true;
  }
  out.resize(static_cast<std::size_t>(o - out.data()));
  return in;
}

// The length of the UTF-8 sequence `lead` begins (0: not a lead byte), and the
// range its second byte must lie in (overlong forms and surrogates excluded).
int SequenceLength(unsigned char lead, unsigned char& lo, unsigned char& hi) {
  lo = 0x80;
  hi = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) {
    if (lead == 0xE0) lo = 0xA0;
    if (lead == 0xED) hi = 0x9F;
    return 3;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    if (lead == 0xF0) lo = 0x90;
    if (lead == 0xF4) hi = 0x8F;
    return 4;
  }
  return 0;
}

// How many bytes at `p` (of `n`) begin a valid sequence of length `len`: len when whole.
int ValidPrefix(const unsigned char* p, std::size_t n, int len, unsigned char lo, unsigned char hi) {
  int k = 1;
  for (; k < len && static_cast<std::size_t>(k) < n; ++k) {
    const unsigned char c = p[k];
    if (k == 1 ? (c < lo || c > hi) : (c < 0x80 || c > 0xBF)) return -1;
  }
  return k;
}

std::uint32_t CodePoint(const unsigned char* p, int len) {
  std::uint32_t cp = p[0] & (0xFF >> (len + 1));
  for (int k = 1; k < len; ++k) cp = (cp << 6) | (p[k] & 0x3F);
  return cp;
}

}  // namespace

void StreamDecoder::Blank(std::string& out) {
  sawHigh_ = true;
  ++unmappable_;
  out.push_back(' ');
}

void StreamDecoder::Put(std::uint32_t cp, std::string& out) {
  if (cp >= 0x80) sawHigh_ = true;
  if (!beyond1252_ && Byte1252Of(cp) < 0) beyond1252_ = true;
  if (UnicodePropertiesOf(cp) & kMayChangeInNfc) mayChange_ = true;
  AppendUtf8(cp, out);
}

void StreamDecoder::Hold(const unsigned char* p, std::size_t n) {
  std::memcpy(held_, p, n);
  heldCount_ = n;
}

std::size_t StreamDecoder::SkipByteOrderMark(const unsigned char* p, std::size_t n, bool last, bool& wait) {
  wait = false;
  if (how_ == ReadEncoding::Windows1252) return 0;
  const bool maybeUtf16 = how_ != ReadEncoding::Utf8;
  const bool maybeUtf8 = how_ != ReadEncoding::Utf16;
  if (n < 3 && !last) {
    // Too few bytes to tell yet: wait while they could still begin a mark.
    static const unsigned char kUtf8Bom[3] = {0xEF, 0xBB, 0xBF};
    const bool utf8Prefix = maybeUtf8 && std::memcmp(p, kUtf8Bom, n) == 0;
    const bool utf16Prefix = maybeUtf16 && n < 2 && (n == 0 || p[0] == 0xFF || p[0] == 0xFE);
    if (utf8Prefix || utf16Prefix) {
      wait = true;
      return 0;
    }
  }
  if (maybeUtf8 && n >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF) {
    bom_ = true;
    return 3;
  }
  if (maybeUtf16 && n >= 2 && ((p[0] == 0xFF && p[1] == 0xFE) || (p[0] == 0xFE && p[1] == 0xFF))) {
    how_ = ReadEncoding::Utf16;
    bom_ = true;
    bigEndian_ = p[0] == 0xFE;
    return 2;
  }
  return 0;
}

// Text in UTF-16 without a mark shows itself by its NULs: the high bytes of
// Latin letters, digits, blanks and line ends, all on one side of each pair.
// Text in any 8-bit encoding has no NUL, and binary data has them on both sides.
void StreamDecoder::LookForUtf16(const unsigned char* p, std::size_t n) {
  const std::size_t pairs = std::min(n, kLookAhead) / 2;
  if (pairs < 2) return;
  std::size_t even = 0, odd = 0;
  for (std::size_t i = 0; i < pairs; ++i) {
    even += p[2 * i] == 0;
    odd += p[2 * i + 1] == 0;
  }
  const std::size_t nuls = std::max(even, odd), strays = std::min(even, odd);
  if (nuls < 2 || nuls * 10 < pairs || strays * 20 > nuls) return;
  how_ = ReadEncoding::Utf16;
  bigEndian_ = even > odd;
  utf16Seen_ = true;
}

void StreamDecoder::Decode(const char* data, std::size_t size, bool last, std::string& out) {
  auto* p = reinterpret_cast<const unsigned char*>(data);
  if (heldCount_ > 0) {
    joined_.assign(reinterpret_cast<const char*>(held_), heldCount_);
    joined_.append(data, size);
    heldCount_ = 0;
    p = reinterpret_cast<const unsigned char*>(joined_.data());
    size = joined_.size();
  }
  if (!started_) {
    bool wait = false;
    const std::size_t skip = SkipByteOrderMark(p, size, last, wait);
    if (wait) {
      Hold(p, size);
      return;
    }
    started_ = true;
    p += skip;
    size -= skip;
    if (!bom_ && (how_ == ReadEncoding::Auto || how_ == ReadEncoding::Utf16)) LookForUtf16(p, size);
  }
  const std::size_t from = out.size();
  const bool highBefore = sawHigh_;
  sawHigh_ = false;
  out.append(unnormalized_);
  if (how_ == ReadEncoding::Windows1252) {
    Decode1252(p, size, out);
  } else if (how_ == ReadEncoding::Utf16) {
    DecodeUtf16(p, size, last, out);
  } else {
    DecodeUtf8(p, size, last, out);
  }
  const bool high = sawHigh_ || waitingHigh_;
  const bool mayChange = mayChange_ || waitingMayChange_;
  unnormalized_.clear();
  waitingHigh_ = waitingMayChange_ = mayChange_ = false;
  sawHigh_ = sawHigh_ || highBefore;
  if (!normalize_) return;
  if (high) {
    Normalize(out, from, last, mayChange);
  } else if (!last && out.size() > from) {
    // ASCII needs no normalising, but a mark in the next chunk may compose with its last character.
    unnormalized_.assign(1, out.back());
    out.pop_back();
  }
}

bool StreamDecoder::PassDirect(const char* data, std::size_t size, std::size_t& out) {
  const auto* const p = reinterpret_cast<const unsigned char*>(data);
  const auto* const end = p + size;
  const unsigned char* high = FindHigh(p, end);
  const unsigned char* stop = end;  // where the complete characters end
  if (high != end) {
    // Two-byte characters of the quick leading bytes are kept as they are once
    // the file has shown a character beyond Windows-1252 (before that Decode
    // looks at each to see whether it is one).
    if (!beyond1252_ || how_ == ReadEncoding::Windows1252 || !QuickLeadsAreStable()) return false;
    const unsigned char* q = SkipQuickText(high, end);
    auto quick = [](unsigned char lead) { return (lead >= 0xC2 && lead <= 0xCB) || lead == 0xD0 || lead == 0xD1; };
    while (q < end) {
      if (*q < 0x80) {
        ++q;
        continue;
      }
      if (!quick(*q)) return false;
      if (end - q == 1) break;  // the next bytes complete it
      if ((q[1] & 0xC0) != 0x80) return false;
      q += 2;
    }
    stop = q;
  }
  if (stop == p) return false;
  // The last character waits, as Decode keeps the text after the last place
  // NFC may cut it; each of these has such a place before it.
  const unsigned char* lastChar = stop[-1] < 0x80 ? stop - 1 : stop - 2;
  int length;
  if (!NfcBoundaryBefore(DecodeUtf8At(lastChar, stop, length))) return false;
  if (high != end) sawHigh_ = sawMultibyte_ = true;
  unnormalized_.assign(reinterpret_cast<const char*>(lastChar), static_cast<std::size_t>(stop - lastChar));
  waitingHigh_ = *lastChar >= 0x80;
  waitingMayChange_ = false;
  if (stop != end) Hold(stop, 1);
  out = normalize_ ? static_cast<std::size_t>(lastChar - p) : static_cast<std::size_t>(stop - p);
  if (!normalize_) unnormalized_.clear(), waitingHigh_ = false;
  return true;
}

// Normalises what was appended from `from` (when a character of it may
// change in NFC), but for the text after the last place NFC may cut it, which
// waits for the next chunk.
void StreamDecoder::Normalize(std::string& out, std::size_t from, bool last, bool mayChange) {
  if (!last) {
    constexpr std::size_t kMostWaiting = 1 << 20;  // text with no place to cut is taken as it is
    std::size_t s = out.size();
    std::size_t cut = from;
    while (s > from) {
      std::size_t start = s - 1;
      while (start > from && (static_cast<unsigned char>(out[start]) & 0xC0) == 0x80) --start;
      int len;
      if (NfcBoundaryBefore(DecodeUtf8At(out.data() + start, out.data() + out.size(), len))) {
        cut = start;
        break;
      }
      s = start;
    }
    if (cut == from && out.size() - from > kMostWaiting) cut = out.size();
    unnormalized_.assign(out, cut, std::string::npos);
    waitingHigh_ = true;  // as good as: it is looked at once more
    // Its own characters decide whether NFC may change it with the next text;
    // a mark earlier in the chunk does not.
    waitingMayChange_ = mayChange && AnyMayChangeInNfc(unnormalized_);
    out.resize(cut);
  }
  if (!mayChange || IsNfc(std::string_view(out).substr(from))) return;
  std::string piece = out.substr(from);
  NormalizeNfc(piece);
  out.replace(from, std::string::npos, piece);
}

// Every Windows-1252 character has a code point, and NFC leaves them all as they are.
void StreamDecoder::Decode1252(const unsigned char* p, std::size_t n, std::string& out) {
  if (FindHigh(p, p + n) != p + n) sawHigh_ = true;
  EncodeFrom1252(std::string_view(reinterpret_cast<const char*>(p), n), FileEncoding::Utf8, out);
}

void StreamDecoder::DecodeUtf8(const unsigned char* in, std::size_t n, bool last, std::string& out) {
  const bool strict = how_ == ReadEncoding::Utf8;
  const unsigned char* const end = in + n;
  for (;;) {
    if (strict) {
      const unsigned char* high = FindHigh(in, end);
      out.append(reinterpret_cast<const char*>(in), static_cast<std::size_t>(high - in));
      in = high;
    } else {
      const unsigned char* const at = in;
      in = Copy1252Runs(in, end, out, sawHigh_);
      if (in == at + kCopyBlock) continue;  // a block ended, and the next begins
    }
    if (in == end) break;
    sawHigh_ = true;
    unsigned char lo, hi;
    const int len = SequenceLength(*in, lo, hi);
    const std::size_t avail = static_cast<std::size_t>(end - in);
    const int valid = len == 0 ? -1 : ValidPrefix(in, avail, len, lo, hi);
    if (valid == len) {
      // A run of valid sequences (and ASCII between them) is copied whole.
      sawMultibyte_ = true;
      const unsigned char* run = in;
      const std::uint8_t* const properties = UnicodeProperties();
      std::uint8_t changes = 0;  // the kMayChangeInNfc bits of the run's characters
      // Once a character beyond Windows-1252 was read, runs of ASCII and
      // Latin or Cyrillic letters are checked 16 bytes at a time.
      // Where 16 bytes fail, they are read a character at a time.
      const bool quick = QuickLeadsAreStable();
      const unsigned char* retry = in;
      while (in < end) {
        if (beyond1252_ && quick && in >= retry) {
          const unsigned char* past = SkipQuickText(in, end);
          retry = past == in ? in + 16 : past;
          in = past;
        }
        if (in == end) break;
        if (*in < 0x80) {
          ++in;
          continue;
        }
        std::uint32_t cp;
        if (*in >= 0xC2 && *in <= 0xDF && end - in >= 2 && (in[1] & 0xC0) == 0x80) {
          cp = static_cast<std::uint32_t>((in[0] & 0x1F) << 6 | (in[1] & 0x3F));
          in += 2;
          changes |= properties[cp];
        } else {
          const int l = SequenceLength(*in, lo, hi);
          if (l == 0 || ValidPrefix(in, static_cast<std::size_t>(end - in), l, lo, hi) != l) break;
          cp = CodePoint(in, l);
          in += l;
          changes |= UnicodePropertiesOf(cp);
        }
        if (!beyond1252_ && Byte1252Of(cp) < 0) beyond1252_ = true;
      }
      if (changes & kMayChangeInNfc) mayChange_ = true;
      out.append(reinterpret_cast<const char*>(run), static_cast<std::size_t>(in - run));
    } else if (valid > 0 && static_cast<std::size_t>(valid) == avail && !last) {
      Hold(in, avail);  // the sequence goes on in the next chunk
      break;
    } else if (strict) {
      Blank(out);
      ++in;
    } else {
      // Not UTF-8: the byte is its Windows-1252 character, which NFC leaves as it is.
      sawHigh_ = true;
      AppendHigh1252(*in++, out);
    }
  }
}

void StreamDecoder::DecodeUtf16(const unsigned char* in, std::size_t n, bool last, std::string& out) {
  const unsigned char* const end = in + n;
  auto unit = [&](const unsigned char* at) -> std::uint32_t {
    return bigEndian_ ? (at[0] << 8 | at[1]) : (at[1] << 8 | at[0]);
  };
  while (end - in >= 2) {
    const std::uint32_t u = unit(in);
    if (u < 0x80) {
      out.push_back(static_cast<char>(u));
      in += 2;
      continue;
    }
    if (u >= 0xD800 && u <= 0xDBFF) {
      if (end - in < 4) {
        if (!last) break;
        Blank(out);
        in += 2;
        continue;
      }
      const std::uint32_t low = unit(in + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        Put(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00), out);
        in += 4;
      } else {
        Blank(out);  // a high surrogate alone
        in += 2;
      }
      continue;
    }
    if (u >= 0xDC00 && u <= 0xDFFF) {
      Blank(out);  // a low surrogate alone
    } else {
      Put(u, out);
    }
    in += 2;
  }
  if (in < end) {
    if (last) {
      Blank(out);  // an odd byte at the end
    } else {
      Hold(in, static_cast<std::size_t>(end - in));
    }
  }
}

FileEncoding StreamDecoder::encoding() const {
  switch (how_) {
    case ReadEncoding::Windows1252:
      return FileEncoding::Windows1252;
    case ReadEncoding::Utf16:
      return bigEndian_ ? FileEncoding::Utf16Be : FileEncoding::Utf16Le;
    case ReadEncoding::Utf8:
      return bom_ ? FileEncoding::Utf8Bom : FileEncoding::Utf8;
    case ReadEncoding::Auto:
      break;
  }
  if (bom_) return FileEncoding::Utf8Bom;
  return sawMultibyte_ ? FileEncoding::Utf8 : FileEncoding::Windows1252;
}

std::size_t ByteOffsetOfCharacter(std::string_view bytes, std::size_t chars) { return BytesOfChars(bytes, chars); }

std::string DisplayName(std::string_view systemName) { return ValidUtf8(systemName); }

std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
  std::string out;
  out.reserve(bytes.size());
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size() / 2;
  auto unit = [&](std::size_t i) -> std::uint32_t {
    return bigEndian ? (p[2 * i] << 8 | p[2 * i + 1]) : (p[2 * i + 1] << 8 | p[2 * i]);
  };
  for (std::size_t i = 0; i < n; ++i) {
    std::uint32_t u = unit(i);
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < n && unit(i + 1) >= 0xDC00 && unit(i + 1) <= 0xDFFF) {
      u = 0x10000 + ((u - 0xD800) << 10) + (unit(i + 1) - 0xDC00);
      ++i;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      u = 0xFFFD;
    }
    AppendUtf8(u, out);
  }
  if (bytes.size() % 2) AppendUtf8(0xFFFD, out);  // an odd byte at the end
  return out;
}

}  // namespace vp
