// Text encodings at the edges of the programs. Inside, every text is 8-bit
// Windows-1252; files are decoded into it as they are read and encoded from it
// as they are written, so the run logic never sees anything else.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vp {

// How a file is to be read. Auto: a byte-order mark decides; without one, a
// file whose beginning has NUL in every other byte is UTF-16 (LE or BE), and
// in any other each valid UTF-8 sequence is read as its character and every
// other byte as its Windows-1252 character, so ASCII and Windows-1252 files
// read byte for byte.
enum class ReadEncoding { Auto, Utf8, Utf16, Windows1252 };

// What a file turned out to be, and how a file is written.
enum class FileEncoding { Windows1252, Utf8, Utf8Bom, Utf16Le, Utf16Be };

// The choice of a results file's encoding: Auto follows what the run read.
enum class OutputEncoding { Auto, Utf8, Windows1252 };

// "auto", "utf-8", "utf-16", "windows-1252" (case ignored; "utf8", "cp1252"
// and "latin1" too); nullopt for anything else.
std::optional<ReadEncoding> ParseReadEncoding(std::string_view name);
std::optional<OutputEncoding> ParseOutputEncoding(std::string_view name);

bool IsUnicode(FileEncoding e);
// A results file is UTF-8 when so chosen, or by default when the run read Unicode.
FileEncoding ResultsFileEncoding(OutputEncoding chosen, bool unicodeRead);
const char* EncodingName(FileEncoding e);  // "Windows-1252", "UTF-8", ...

// The Windows-1252 byte of a Unicode code point; nullopt when it has none.
// Bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D stand for U+0081 ... (they round-trip).
std::optional<unsigned char> To1252(std::uint32_t cp);
std::uint32_t From1252(unsigned char c);

// Decodes a stream into Windows-1252 in place, chunk by chunk: the output of a
// chunk is never longer than its input. A sequence cut by the chunk's end waits
// for the next chunk. Characters without a Windows-1252 code become a blank and
// are counted.
class StreamDecoder {
 public:
  explicit StreamDecoder(ReadEncoding how) : how_(how) {}

  // Puts the bytes held back from the last chunk (at most 3) at `into`, to be
  // decoded again in front of the next chunk; returns how many.
  std::size_t TakeHeldBack(char* into);
  // Decodes the `size` bytes at `data` in place and returns the decoded size.
  // Unless `last`, a sequence cut by the chunk's end is held back. The first
  // chunk must hold the file's first kLookAhead bytes (or all of a shorter
  // file): what the file is is decided on them.
  static constexpr std::size_t kLookAhead = 4096;
  std::size_t Decode(char* data, std::size_t size, bool last);

  FileEncoding encoding() const;
  bool unicode() const { return IsUnicode(encoding()); }
  // Only ASCII was read so far: the file fits any encoding.
  bool ascii() const { return !sawHigh_; }
  // Characters read as blanks because Windows-1252 has no code for them.
  long long unmappable() const { return unmappable_; }
  // The file had no byte-order mark but the byte pattern of UTF-16 text.
  bool utf16WithoutMark() const { return utf16Seen_; }

 private:
  std::size_t SkipByteOrderMark(unsigned char* p, std::size_t n, bool last, bool& wait);
  void LookForUtf16(const unsigned char* p, std::size_t n);
  std::size_t DecodeUtf8(unsigned char* p, std::size_t n, bool last);
  std::size_t DecodeUtf16(unsigned char* p, std::size_t n, bool last);
  unsigned char Map(std::uint32_t cp);
  void Hold(const unsigned char* p, std::size_t n);

  ReadEncoding how_;
  bool started_ = false;
  bool bom_ = false;
  bool sawMultibyte_ = false;
  bool sawHigh_ = false;
  bool bigEndian_ = false;
  bool utf16Seen_ = false;
  long long unmappable_ = 0;
  unsigned char held_[4] = {};
  std::size_t heldCount_ = 0;
};

// Decodes a whole string as Auto does, with `unmappable` for characters that
// Windows-1252 lacks. For file names, which the system keeps in UTF-8.
std::string DecodeToWindows1252(std::string_view bytes, char unmappable = '?');
// A file name as the programs show and write it.
inline std::string DisplayName(std::string_view systemName) { return DecodeToWindows1252(systemName); }

// The byte offset in `bytes` (UTF-8, or a mix as Auto reads it) of the
// character `chars` characters in: a valid UTF-8 sequence is one character,
// any other byte one; past the end, the end.
std::size_t ByteOffsetOfCharacter(std::string_view bytes, std::size_t chars);

// UTF-16 (LE or BE, no mark) as UTF-8, and UTF-8 (as Auto reads it: a byte
// of no valid sequence stands for its Windows-1252 character) as `with`, a
// Unicode encoding (no mark). A lone surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian);
std::string EncodeFromUtf8(std::string_view utf8, FileEncoding with);

// Encodes Windows-1252 text; `with` selects the encoding (no byte-order mark).
void EncodeFrom1252(std::string_view text, FileEncoding with, std::string& out);
std::string EncodeFrom1252(std::string_view text, FileEncoding with);
// Windows-1252 text as one field of a CSV file: UTF-8, quoted as RFC 4180 asks
// when it holds a comma, a quote or a line break.
std::string CsvField(std::string_view text1252);
// The byte-order mark that begins a new file of this encoding ("" for none).
std::string_view ByteOrderMark(FileEncoding e);

}  // namespace vp
