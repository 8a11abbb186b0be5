/*
 * Builds, reads and writes the table that gives a character its word class. A table starts from
 * the built-in defaults or, when a class file exists, from all zeros with the file's lines applied
 * in turn, a later line overriding an earlier one. Characters that Windows-1252 has are stored by
 * their byte there, others by code point in a map; lookup, parsing and writing all keep to that
 * split. ClassFileText writes the form that ApplyCharClassLine reads.
 */
#include "common/charclass.h"

#include <cstdint>
#include <cstdio>

#include "common/files.h"
#include "common/textio.h"
#include "common/unicode.h"

namespace vp {
namespace {

// Both ends are included and must lie within 0 to 255.
void SetRange(CharClassTable& t, int from, int to, std::uint8_t value) {
  for (int c = from; c <= to; ++c) t.cls[static_cast<std::size_t>(c)] = value;
}

// Parses the whole of `s` as an optionally signed decimal or $/x/0x hex integer.
bool ParseClassValue(const std::string& s, long long& value) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    negative = s[i] == '-';
    ++i;
  }
  int base = 10;
  if (i < s.size() && s[i] == '$') {
    base = 16;
    ++i;
  } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
    base = 16;
    i += 2;
  } else if (i < s.size() && (s[i] == 'x' || s[i] == 'X')) {
    base = 16;
    ++i;
  }
  // A sign or prefix with no digit after it is not a number.
  if (i >= s.size()) return false;
  unsigned long long v = 0;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    int digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (base == 16 && c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else if (base == 16 && c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else {
      return false;
    }
    v = v * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
    // Tested after each digit, so v is below 2^32 before the next multiplication and cannot
    // overflow 64 bits.
    if (v > 0xFFFFFFFFull) return false;  // out of 32-bit range: the conversion fails
  }
  value = negative ? -static_cast<long long>(v) : static_cast<long long>(v);
  return true;
}

// A line that names its character by code point: "U+0142 2" or "322 2".
bool CodePointLine(const std::string& line, std::size_t i, std::uint32_t& cp, std::size_t& rest) {
  // Without "U+" the digits are decimal, and values up to 255 are refused so that a digit can name
  // itself: "5 1" gives the character 5 class 1, while "322 2" means U+0142.
  const bool hex = line.compare(i, 2, "U+") == 0 || line.compare(i, 2, "u+") == 0;
  std::size_t j = hex ? i + 2 : i;
  const std::size_t digits = j;
  unsigned long v = 0;
  // At most eight digits are read, which keeps v within 32 bits; a ninth then fails the test for a
  // blank below.
  for (; j < line.size() && j - digits < 8; ++j) {
    const char c = line[j];
    int d;
    if (c >= '0' && c <= '9') {
      d = c - '0';
    } else if (hex && c >= 'a' && c <= 'f') {
      d = c - 'a' + 10;
    } else if (hex && c >= 'A' && c <= 'F') {
      d = c - 'A' + 10;
    } else {
      break;
    }
    v = v * (hex ? 16 : 10) + static_cast<unsigned long>(d);
  }
  if (j == digits || j >= line.size() || (line[j] != ' ' && line[j] != '\t')) return false;
  // Code 0 always separates words, so U+0000 names no character a line may set.
  if (v > 0x10FFFF || (!hex && v <= 255) || (hex && v == 0) || (v >= 0xD800 && v <= 0xDFFF)) return false;
  cp = static_cast<std::uint32_t>(v);
  rest = j;
  return true;
}

}  // namespace

// The slower part of Of. The Windows-1252 byte decides first, then a class set for the code point,
// then the Unicode category, so a class file can override Unicode.
std::uint8_t CharClassTable::OfOther(std::uint32_t cp) const {
  const int b = Byte1252Of(cp);
  if (b >= 0) return cls[static_cast<std::size_t>(b)];
  if (!others.empty()) {
    const auto found = others.find(cp);
    if (found != others.end()) return found->second;
  }
  return UnicodeClassOf(cp);
}

CharClassTable DefaultCharClasses(DefaultClasses which) {
  CharClassTable t;
  // The hyphen and the digits continue a word but cannot begin one.
  SetRange(t, 45, 45, 1);
  SetRange(t, 48, 57, 1);
  SetRange(t, 65, 90, 2);
  // For Durad the letters a to z keep class 0, so text must be in capitals for its words to be
  // found.
  if (which == DefaultClasses::Words) SetRange(t, 97, 122, 2);
  // Every letter of Windows-1252: Š Œ Ž š œ ž Ÿ and À to ÿ but × and ÷.
  for (int c : {0x8A, 0x8C, 0x8E, 0x9A, 0x9C, 0x9E, 0x9F}) SetRange(t, c, c, 2);
  // The range takes in × (215) and ÷ (247), which the next two lines set back to 0; they must
  // follow it.
  SetRange(t, 192, 255, 2);
  SetRange(t, 215, 215, 0);
  SetRange(t, 247, 247, 0);
  return t;
}

bool ApplyCharClassLine(const std::string& line, CharClassTable& table) {
  if (line.empty() || line[0] == '#') return false;
  std::size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  if (i >= line.size()) return false;
  long long value = 0;
  std::uint32_t cp = 0;
  std::size_t rest = 0;
  if (CodePointLine(line, i, cp, rest)) {
    // The + 1 steps over the blank or tab, as ParseClassValue itself skips blanks but not tabs.
    if (!ParseClassValue(line.substr(rest + 1), value)) return false;
  } else {
    int length;
    cp = DecodeUtf8At(line.data() + i, line.data() + line.size(), length);
    // The value starts right after the character's own bytes, so "A2" works as "A 2" does.
    if (cp == 0 || !ParseClassValue(line.substr(i + static_cast<std::size_t>(length)), value)) return false;
  }
  // Keeps the low eight bits: -1 becomes 255, and 256 becomes 0, a separator.
  const auto cls = static_cast<std::uint8_t>(value & 0xFF);
  // A character named by code point still goes to its byte when it has one: U+0160 sets entry
  // 0x8A. In the map it would go unseen, since lookup tries the byte first.
  const int b = Byte1252Of(cp);
  if (b >= 0) {
    table.cls[static_cast<std::size_t>(b)] = cls;
  } else {
    table.others[cp] = cls;
  }
  return true;
}

std::string ClassFileText(const CharClassTable& table, const std::string& fileName) {
  std::string out =
      "# " + fileName + ": which characters make words. Each line: a character, a blank, its class.\r\n"
      "# 2 begins a word (and continues one), 1 only continues a word, 0 separates words.\r\n"
      "# The file gives the whole table for the characters of Windows-1252: one that no line names separates words.\r\n"
      "# Any other character may be named by its code point, as in \"U+0142 2\" or \"322 2\"; one that no line\r\n"
      "# names has the class of its Unicode category: letters 2, combining marks and digits 1, all else 0.\r\n"
      "# A line that begins with '#' is a comment; a blank, a tab and '#' cannot begin a line that sets a class.\r\n";
  for (int c = 1; c < 256; ++c) {
    const auto code = static_cast<unsigned char>(c);
    if (table[code] == 0) continue;
    // Written as a comment, since a line beginning with one of these could not be relied on to set
    // its class.
    if (c == ' ' || c == '\t' || c == '#') {
      out += "#   (the character " + std::to_string(c) + " has class " + std::to_string(table[code]) + ")\r\n";
      continue;
    }
    out += EncodeFrom1252(std::string(1, static_cast<char>(code)), FileEncoding::Utf8) + " " +
           std::to_string(table[code]) + "\r\n";
  }
  // Class 0 is written here too, because leaving it out would give the character its Unicode class
  // again. Lines come in order of code point.
  for (const auto& [cp, cls] : table.others) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(cp));
    out += std::string(name) + " " + std::to_string(cls) + "\r\n";
  }
  return out;
}

CharClassTable LoadCharClassFile(const std::string& path, DefaultClasses fallback, ReadEncoding how) {
  if (path.empty() || !IsFile(path)) return DefaultCharClasses(fallback);
  // Starts all zero, not from the defaults, so the file alone decides for Windows-1252.
  CharClassTable t;
  LineReader reader(path, how);
  std::string line;
  bool whole = true;
  // A line longer than any a class needs cannot convert: it is passed over unread.
  while (reader.NextLineHead(line, 4096, whole)) {
    if (whole) ApplyCharClassLine(line, t);
  }
  // Done after the last line, so that code 0 separates words whatever the file holds.
  t.cls[0] = 0;
  return t;
}

}  // namespace vp
