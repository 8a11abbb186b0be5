// The character class table shared by durad and words: what counts as a letter.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "common/encoding.h"
#include "common/unicode.h"

namespace vp {

// Class 0 separates words, class 2 begins (and continues) a word, any other
// value only continues one. Entry 0 is always a separator.
//
// The 256 entries are the characters of Windows-1252, by their byte there.
// A character Windows-1252 lacks has the class a class file gives its code
// point, else the class Unicode's categories give it (UnicodeClassOf).
struct CharClassTable {
  std::array<std::uint8_t, 256> cls{};
  std::map<std::uint32_t, std::uint8_t> others;  // code points beyond Windows-1252
  const std::uint8_t* unicode = UnicodeProperties();  // held, as it is asked for at every character
  std::uint8_t operator[](unsigned char c) const { return cls[c]; }
  std::uint8_t Of(std::uint32_t cp) const {
    if (cp < 0x80) return cls[cp];
    if (cp >= 0xA0 && cp <= 0xFF) return cls[cp];  // Latin-1: the same byte in Windows-1252
    // Windows-1252 has no character from U+02DD to U+2012: Greek, Cyrillic,
    // Hebrew, Arabic and the scripts of India go straight to Unicode's classes.
    if (cp > 0x2DC && cp < 0x2013 && others.empty()) return unicode[cp] & 3;
    return OfOther(cp);
  }
  // The class of the UTF-8 character at `p` (before `end`), and its length.
  std::uint8_t At(const char* p, const char* end, int& length) const {
    const auto c = static_cast<unsigned char>(*p);
    if (c < 0x80) {
      length = 1;
      return cls[c];
    }
    if (c >= 0xC2 && c <= 0xDF && end - p >= 2 && (static_cast<unsigned char>(p[1]) & 0xC0) == 0x80) {
      length = 2;
      return Of(static_cast<std::uint32_t>((c & 0x1F) << 6 | (static_cast<unsigned char>(p[1]) & 0x3F)));
    }
    return Of(DecodeUtf8At(p, end, length));
  }

 private:
  std::uint8_t OfOther(std::uint32_t cp) const;
};

enum class DefaultClasses { Durad, Words };

CharClassTable DefaultCharClasses(DefaultClasses which);

// Applies one line of a class file; returns false when the line sets nothing.
// A line names its character by the character itself, or by its code point:
// "U+0142" or a decimal number above 255, then a blank or a tab.
bool ApplyCharClassLine(const std::string& line, CharClassTable& table);

// `table` in the class file's format (UTF-8, CR LF): a line for each
// character that is not a separator, after comment lines that say how the
// file is read. A file to start a class file from.
std::string ClassFileText(const CharClassTable& table, const std::string& fileName);

// Loads `path` when it names an existing file (every entry first set to 0),
// else the built-in default. Throws IoError when an existing file cannot be read.
CharClassTable LoadCharClassFile(const std::string& path, DefaultClasses fallback,
                                 ReadEncoding how = ReadEncoding::Auto);

}  // namespace vp
