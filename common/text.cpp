#include "common/text.h"

#include <array>
#include <charconv>
#include <cstdio>

namespace vp {
namespace {

constexpr std::array<unsigned char, 256> MakeUpperTable() {
  std::array<unsigned char, 256> t{};
  for (int c = 0; c < 256; ++c) t[static_cast<std::size_t>(c)] = static_cast<unsigned char>(c);
  for (int c = 'a'; c <= 'z'; ++c) t[static_cast<std::size_t>(c)] = static_cast<unsigned char>(c - 32);
  for (int c = 224; c <= 254; ++c) {
    if (c != 247) t[static_cast<std::size_t>(c)] = static_cast<unsigned char>(c - 32);
  }
  t[154] = 138;  // š Š
  t[156] = 140;  // œ Œ
  t[158] = 142;  // ž Ž
  t[255] = 159;  // ÿ Ÿ
  return t;
}

constexpr std::array<unsigned char, 256> kUpper = MakeUpperTable();

}  // namespace

unsigned char Upper1252(unsigned char c) { return kUpper[c]; }

void UpperInPlace1252(char* text, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) text[i] = static_cast<char>(kUpper[static_cast<unsigned char>(text[i])]);
}

void UpperInPlace1252(std::string& s) { UpperInPlace1252(s.data(), s.size()); }

std::string Upper1252(std::string s) {
  UpperInPlace1252(s);
  return s;
}

std::string Trim(const std::string& s) {
  std::size_t b = 0;
  std::size_t e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= 32) ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= 32) --e;
  return s.substr(b, e - b);
}

std::string PadRight(const std::string& s, std::size_t n) {
  return s.size() >= n ? s : s + std::string(n - s.size(), ' ');
}

std::string ZeroPad(const std::string& s, std::size_t n) {
  return s.size() >= n ? s : std::string(n - s.size(), '0') + s;
}

std::string RightAlign(const std::string& text, int width) {
  const auto w = static_cast<std::size_t>(width < 0 ? 0 : width);
  return text.size() >= w ? text : std::string(w - text.size(), ' ') + text;
}

std::string RightAlign(long long value, int width) { return RightAlign(std::to_string(value), width); }

std::string Fixed(double value, int width, int decimals) {
  char buf[512];
  std::snprintf(buf, sizeof buf, "%*.*f", width, decimals, value);
  return buf;
}

void AppendRightAligned(std::string& out, long long value, int width) {
  char buf[24];
  const auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
  const auto n = static_cast<int>(end - buf);
  if (n < width) out.append(static_cast<std::size_t>(width - n), ' ');
  out.append(buf, end);
}

void AppendFixed(std::string& out, double value, int width, int decimals) {
  char buf[400];
  const auto [end, error] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
  if (error != std::errc{}) {
    out += Fixed(value, width, decimals);
    return;
  }
  const auto n = static_cast<int>(end - buf);
  if (n < width) out.append(static_cast<std::size_t>(width - n), ' ');
  out.append(buf, end);
}

}  // namespace vp
