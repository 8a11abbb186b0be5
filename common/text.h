// Small text helpers: trimming, padding and number formats. Text is UTF-8;
// widths count characters.
#pragma once

#include <cstdint>
#include <string>

namespace vp {

// Removes every character of code 32 or below from both ends.
std::string Trim(const std::string& s);

// `s` followed by blanks up to `n` characters; unchanged when already as long.
std::string PadRight(const std::string& s, std::size_t n);
// '0' characters put in front of `s` up to `n` characters.
std::string ZeroPad(const std::string& s, std::size_t n);
// A decimal integer right-aligned in `width`; a wider value is written whole.
std::string RightAlign(long long value, int width);
std::string RightAlign(const std::string& text, int width);
// "1 file", "2 files": a count and its noun, in the plural unless it is one.
std::string Counted(long long n, const std::string& one, const std::string& many);
// Fixed-point like printf("%*.*f").
std::string Fixed(double value, int width, int decimals);
// The same two, appended to `out` without a string of their own.
void AppendRightAligned(std::string& out, long long value, int width);
void AppendFixed(std::string& out, double value, int width, int decimals);
// A decimal integer as std::to_string writes it, appended.
void AppendNumber(std::string& out, long long value);

}  // namespace vp
