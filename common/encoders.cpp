// What writes text out (EncodeFromUtf8, EncodeFrom1252, byte-order marks, CSV
// fields), and the names and choices of encodings.
#include "common/encoding.h"

#include <string>

#include "common/highbytes.h"
#include "common/unicode.h"

namespace vp {
namespace {

// Turns encoding names into choices, and text held in memory into the bytes of a chosen encoding.
// A name is lowercased and matched to an enumerator, and an output choice becomes a concrete file
// encoding once it is known whether Unicode was read. The two encoders start from UTF-8 or from
// Windows-1252 and append to the caller's string, so a text can be written in pieces. Neither
// writes a byte-order mark: a caller that wants one takes it from ByteOrderMark and puts it first.
// The forms that return a string wrap the appending ones.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    // Only ASCII letters change, so the result does not depend on the locale.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

}  // namespace

std::optional<ReadEncoding> ParseReadEncoding(std::string_view name) {
  const std::string n = Lower(name);
  if (n == "auto") return ReadEncoding::Auto;
  if (n == "utf-8" || n == "utf8") return ReadEncoding::Utf8;
  if (n == "utf-16" || n == "utf16") return ReadEncoding::Utf16;
  if (n == "windows-1252" || n == "cp1252" || n == "latin1") return ReadEncoding::Windows1252;
  return std::nullopt;
}

// Unlike ParseReadEncoding, this refuses the UTF-16 names: they give nullopt, as an unknown name
// does.
std::optional<OutputEncoding> ParseOutputEncoding(std::string_view name) {
  const std::string n = Lower(name);
  if (n == "auto") return OutputEncoding::Auto;
  if (n == "utf-8" || n == "utf8") return OutputEncoding::Utf8;
  if (n == "windows-1252" || n == "cp1252" || n == "latin1") return OutputEncoding::Windows1252;
  return std::nullopt;
}

bool IsUnicode(FileEncoding e) { return e != FileEncoding::Windows1252; }

// Auto gives UTF-8 only when Unicode was read; otherwise it gives Windows-1252, as an explicit
// choice of that does.
FileEncoding ResultsFileEncoding(OutputEncoding chosen, bool unicodeRead) {
  if (chosen == OutputEncoding::Utf8 || (chosen == OutputEncoding::Auto && unicodeRead)) return FileEncoding::Utf8;
  return FileEncoding::Windows1252;
}

const char* EncodingName(FileEncoding e) {
  switch (e) {
    case FileEncoding::Windows1252:
      return "Windows-1252";
    case FileEncoding::Utf8:
      return "UTF-8";
    case FileEncoding::Utf8Bom:
      return "UTF-8 with byte-order mark";
    case FileEncoding::Utf16Le:
      return "UTF-16LE";
    case FileEncoding::Utf16Be:
      return "UTF-16BE";
  }
  return "";
}

// Byte1252Of marks a missing character by a negative number; the optional keeps that apart from
// byte 0, which is a valid result.
std::optional<unsigned char> To1252(std::uint32_t cp) {
  const int b = Byte1252Of(cp);
  if (b < 0) return std::nullopt;
  return static_cast<unsigned char>(b);
}

void EncodeFromUtf8(std::string_view utf8, FileEncoding with, std::string& out) {
  const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
  const auto* end = p + utf8.size();
  if (with == FileEncoding::Utf8 || with == FileEncoding::Utf8Bom) {
    out.append(utf8);
    return;
  }
  // Writes one 16-bit unit: 0x20AC goes out as 20 AC in big-endian order and as AC 20 in
  // little-endian.
  auto put = [&](std::uint32_t u) {
    const char a = static_cast<char>(u >> 8), b = static_cast<char>(u & 0xFF);
    out.push_back(with == FileEncoding::Utf16Be ? a : b);
    out.push_back(with == FileEncoding::Utf16Be ? b : a);
  };
  while (p < end) {
    if (with == FileEncoding::Windows1252) {
      // ASCII is the same in both encodings, so runs of it are copied whole and only the
      // characters between them are decoded.
      const unsigned char* high = FindHigh(p, end);
      out.append(reinterpret_cast<const char*>(p), static_cast<std::size_t>(high - p));
      p = high;
      if (p == end) break;
    }
    int len;
    const std::uint32_t cp = DecodeUtf8At(p, end, len);
    p += len;
    if (with == FileEncoding::Windows1252) {
      const int b = Byte1252Of(cp);
      // A character without a Windows-1252 byte becomes a single '?', however many UTF-8 bytes it
      // had.
      out.push_back(b >= 0 ? static_cast<char>(b) : '?');
    } else if (cp >= 0x10000) {
      // Code points from 0x10000 on take a surrogate pair, the high half first: U+1F600 leaves
      // 0xF600, whose upper bits 0x3D give D83D and lower ten bits 0x200 give DE00.
      put(0xD800 + ((cp - 0x10000) >> 10));
      put(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      put(cp);
    }
  }
}

std::string EncodeFromUtf8(std::string_view utf8, FileEncoding with) {
  std::string out;
  EncodeFromUtf8(utf8, with, out);
  return out;
}

void EncodeFrom1252(std::string_view text, FileEncoding with, std::string& out) {
  switch (with) {
    case FileEncoding::Windows1252:
      out.append(text);
      return;
    case FileEncoding::Utf8:
    case FileEncoding::Utf8Bom: {
      const auto* p = reinterpret_cast<const unsigned char*>(text.data());
      const auto* end = p + text.size();
      while (p < end) {
        const unsigned char* high = FindHigh(p, end);
        out.append(reinterpret_cast<const char*>(p), static_cast<std::size_t>(high - p));
        if (high == end) break;
        // Each byte is a whole character here, so the scan resumes at the very next byte.
        AppendHigh1252(*high, out);
        p = high + 1;
      }
      return;
    }
    case FileEncoding::Utf16Le:
    case FileEncoding::Utf16Be:
      // One unit per byte is enough: no Windows-1252 character lies beyond U+FFFF, so no
      // surrogates arise.
      for (char ch : text) {
        const std::uint32_t u = From1252(static_cast<unsigned char>(ch));
        const char a = static_cast<char>(u >> 8), b = static_cast<char>(u & 0xFF);
        if (with == FileEncoding::Utf16Be) {
          out.push_back(a);
          out.push_back(b);
        } else {
          out.push_back(b);
          out.push_back(a);
        }
      }
      return;
  }
}

std::string EncodeFrom1252(std::string_view text, FileEncoding with) {
  std::string out;
  EncodeFrom1252(text, with, out);
  return out;
}

std::string_view ByteOrderMark(FileEncoding e) {
  switch (e) {
    case FileEncoding::Utf8Bom:
      return "\xEF\xBB\xBF";
    case FileEncoding::Utf16Le:
      return "\xFF\xFE";
    case FileEncoding::Utf16Be:
      return "\xFE\xFF";
    default:
      return "";
  }
}

std::string CsvField(std::string_view text) {
  std::string out;
  AppendCsvField(out, text);
  return out;
}

void AppendCsvField(std::string& out, std::string_view text) {
  // Spreadsheets may take a field that begins with one of these characters as a formula, so it is
  // quoted even when it holds no comma, quote or line end.
  const bool formula = !text.empty() && std::string_view("=+-@\t\r").find(text[0]) != std::string_view::npos;
  // A byte at a time, four tests each: the fields are short, and most need no quotes.
  bool plain = !formula;
  for (const char c : text) {
    if (!plain) break;
    if (c == ',' || c == '"' || c == '\r' || c == '\n') plain = false;
  }
  if (plain) {
    out.append(text);
    return;
  }
  out.push_back('"');
  // The apostrophe goes inside the quotes, ahead of the text, so that the field no longer begins
  // with the formula character: -5 is written as "'-5".
  if (formula) out.push_back('\'');
  for (char c : text) {
    // A quote within a quoted field is doubled: a"b becomes "a""b".
    if (c == '"') out.push_back('"');
    out.push_back(c);
  }
  out.push_back('"');
}

}  // namespace vp
