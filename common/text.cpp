/*
 * Formats and measures text for output by building strings or appending to one the caller keeps.
 * Padding subtracts the current length from the wanted width and never cuts a text that is already
 * wider. The appending forms convert in a local buffer, so no temporary string is made unless a
 * number outgrows it.
 */
#include "common/text.h"

#include <array>
#include <charconv>
#include <cstdio>

#include "common/unicode.h"

namespace vp {
std::string Trim(const std::string& s) {
  std::size_t b = 0;
  std::size_t e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= 32) ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= 32) --e;
  return s.substr(b, e - b);
}

std::string PadRight(const std::string& s, std::size_t n) {
  // The byte count is tested first because it is cheap; the subtraction below is reached when
  // fewer than `n` characters are there, so it cannot wrap.
  if (s.size() >= n && CharCount(s) >= n) return s;
  return s + std::string(n - CharCount(s), ' ');
}

std::string ZeroPad(const std::string& s, std::size_t n) {
  // Counts bytes, unlike PadRight; for digits the two are the same.
  return s.size() >= n ? s : std::string(n - s.size(), '0') + s;
}

std::string RightAlign(const std::string& text, int width) {
  const auto w = static_cast<std::size_t>(width < 0 ? 0 : width);
  const std::size_t chars = CharCount(text);
  return chars >= w ? text : std::string(w - chars, ' ') + text;
}

std::string RightAlign(long long value, int width) { return RightAlign(std::to_string(value), width); }

std::string Fixed(double value, int width, int decimals) {
  char buf[512];
  std::snprintf(buf, sizeof buf, "%*.*f", width, decimals, value);
  return buf;
}

void AppendRightAligned(std::string& out, long long value, int width) {
  // The longest value, -9223372036854775808, takes 20 characters, so the conversion cannot fail.
  char buf[24];
  const auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
  const auto n = static_cast<int>(end - buf);
  if (n < width) out.append(static_cast<std::size_t>(width - n), ' ');
  out.append(buf, end);
}

void AppendNumber(std::string& out, long long value) {
  char buf[24];
  out.append(buf, std::to_chars(buf, buf + sizeof buf, value).ptr);
}

void AppendFixed(std::string& out, double value, int width, int decimals) {
  char buf[400];
  const auto [end, error] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
  // The largest doubles have 309 digits before the point; with many decimals the result outgrows
  // the buffer, and snprintf formats it instead.
  if (error != std::errc{}) {
    out += Fixed(value, width, decimals);
    return;
  }
  const auto n = static_cast<int>(end - buf);
  if (n < width) out.append(static_cast<std::size_t>(width - n), ' ');
  out.append(buf, end);
}

std::string Counted(long long n, const std::string& one, const std::string& many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace vp
