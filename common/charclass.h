// The character class table shared by durad and words: what counts as a letter.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "common/encoding.h"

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
  std::uint8_t operator[](unsigned char c) const { return cls[c]; }
  std::uint8_t Of(std::uint32_t cp) const;
  // The class of the UTF-8 character at `p` (before `end`), and its length.
  std::uint8_t At(const char* p, const char* end, int& length) const;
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
