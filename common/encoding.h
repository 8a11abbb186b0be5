// Text encodings at the edges of the programs. Inside, every text is UTF-8
// in NFC; files are decoded into it as they are read and encoded from it as
// they are written, so the run logic never sees anything else.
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

// Decodes a stream into UTF-8, chunk by chunk, in NFC. A sequence cut by the
// chunk's end waits for the next chunk, and so does the text after the last
// place where NFC may cut it.
class StreamDecoder {
 public:
  explicit StreamDecoder(ReadEncoding how, bool normalize = true) : how_(how), normalize_(normalize) {}

  // Decodes the `size` bytes at `data` and appends their text to `out`. With
  // `last`, all that waits is given too. The first chunk must hold the file's
  // first kLookAhead bytes (or all of a shorter file): what the file is is
  // decided on them.
  static constexpr std::size_t kLookAhead = 4096;
  void Decode(const char* data, std::size_t size, bool last, std::string& out);

  // Text may pass by Decode (PassDirect): what the file is was decided, no
  // byte of a sequence is held, and nothing waits but at most one character
  // that NFC leaves as it is.
  bool PassesDirect() const {
    return started_ && heldCount_ == 0 && how_ != ReadEncoding::Utf16 && !waitingMayChange_ && unnormalized_.size() <= 4;
  }
  // The text that comes out before the next text decoded.
  std::string_view waiting() const { return unnormalized_; }
  // When PassesDirect held and the `size` bytes at `data` are text that
  // Decode would keep as it is (ASCII, or, once a character beyond
  // Windows-1252 was read, ASCII and Latin or Cyrillic two-byte characters),
  // takes them as Decode would, after what waited, and sets `out` to how
  // many of them come out now: the last character waits for a mark that may
  // compose with it, and the first byte of one that the next bytes complete
  // is held. False, and nothing taken, for any other text.
  bool PassDirect(const char* data, std::size_t size, std::size_t& out);

  FileEncoding encoding() const;
  bool unicode() const { return IsUnicode(encoding()); }
  // Only ASCII was read so far: the file fits any encoding.
  bool ascii() const { return !sawHigh_; }
  // Bytes of no character, read as blanks (strict UTF-8 and lone surrogates).
  long long unmappable() const { return unmappable_; }
  // A character that Windows-1252 has no code for was read.
  bool beyond1252() const { return beyond1252_; }
  // The file had no byte-order mark but the byte pattern of UTF-16 text.
  bool utf16WithoutMark() const { return utf16Seen_; }

 private:
  std::size_t SkipByteOrderMark(const unsigned char* p, std::size_t n, bool last, bool& wait);
  void LookForUtf16(const unsigned char* p, std::size_t n);
  void Decode1252(const unsigned char* p, std::size_t n, std::string& out);
  void DecodeUtf8(const unsigned char* p, std::size_t n, bool last, std::string& out);
  void DecodeUtf16(const unsigned char* p, std::size_t n, bool last, std::string& out);
  void Put(std::uint32_t cp, std::string& out);
  void Blank(std::string& out);  // for bytes of no character
  void Hold(const unsigned char* p, std::size_t n);
  void Normalize(std::string& out, std::size_t from, bool last, bool mayChange);

  ReadEncoding how_;
  bool normalize_;
  bool started_ = false;
  bool bom_ = false;
  bool sawMultibyte_ = false;
  bool sawHigh_ = false;
  bool beyond1252_ = false;
  bool bigEndian_ = false;
  bool utf16Seen_ = false;
  long long unmappable_ = 0;
  unsigned char held_[4] = {};
  std::size_t heldCount_ = 0;
  std::string joined_;       // held bytes in front of a chunk
  std::string unnormalized_;  // decoded text after the last place NFC may cut
  bool waitingHigh_ = false;  // it may hold more than ASCII
  bool waitingMayChange_ = false;  // it may hold a character NFC changes
  bool mayChange_ = false;  // the chunk holds a character NFC may change
};

// A file name as the programs show and write it: the system keeps names in
// UTF-8; a byte of no valid sequence stands for its Windows-1252 character.
std::string DisplayName(std::string_view systemName);

// The byte offset in `bytes` (UTF-8, or a mix as Auto reads it) of the
// character `chars` characters in: a valid UTF-8 sequence is one character,
// any other byte one; past the end, the end.
std::size_t ByteOffsetOfCharacter(std::string_view bytes, std::size_t chars);

// UTF-16 (LE or BE, no mark) as UTF-8. A lone surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian);
// UTF-8 text in `with` (no mark). A character Windows-1252 lacks is written
// there as '?'.
void EncodeFromUtf8(std::string_view utf8, FileEncoding with, std::string& out);
std::string EncodeFromUtf8(std::string_view utf8, FileEncoding with);

// Encodes Windows-1252 text; `with` selects the encoding (no byte-order mark).
void EncodeFrom1252(std::string_view text, FileEncoding with, std::string& out);
std::string EncodeFrom1252(std::string_view text, FileEncoding with);
// Text as one field of a CSV file, quoted as RFC 4180 asks when it holds a
// comma, a quote or a line break. A field that begins as a spreadsheet
// formula does (=, +, -, @, a tab or a carriage return) is given a leading
// ' and quoted: a file name or a word of a file another user planted must
// not run as a formula when the table is opened.
std::string CsvField(std::string_view text);
// The same appended to `out`.
void AppendCsvField(std::string& out, std::string_view text);
// The byte-order mark that begins a new file of this encoding ("" for none).
std::string_view ByteOrderMark(FileEncoding e);

}  // namespace vp
