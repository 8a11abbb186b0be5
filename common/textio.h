// Reading and writing the text files of both programs. What is read comes in
// UTF-8, in NFC; what is written goes in UTF-8 and is encoded as the file asks.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/encoding.h"

namespace vp {

// The platform's input/output error: ends the command in progress.
class IoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Builds an IoError from errno for an operation on `name`.
IoError IoErrorFromErrno(const std::string& what, const std::string& name);

// A file read as UTF-8 text, decoded as it streams in: one pass, no seeking,
// so pipes work. Without `normalize`, the text is left as the file has it.
class TextSource {
 public:
  TextSource(const std::string& path, ReadEncoding how, bool normalize = true);  // throws IoError
  // Reads the open descriptor `fd` (which it closes), named `name` in messages.
  TextSource(int fd, const std::string& name, ReadEncoding how);
  ~TextSource();
  TextSource(const TextSource&) = delete;
  TextSource& operator=(const TextSource&) = delete;

  // Reads decoded text into `into`; 0 only at the end of the file.
  std::size_t Read(char* into, std::size_t size);
  const StreamDecoder& decoder() const { return decoder_; }
  const std::string& path() const { return path_; }
  // The size of a regular file, 0 for a pipe or a device: how much to expect.
  std::size_t SizeHint() const;
  std::uint64_t bytesRead() const { return bytesRead_; }  // of the file, before decoding

 private:
  std::string path_;
  int fd_ = -1;
  std::uint64_t bytesRead_ = 0;
  StreamDecoder decoder_;
  bool eof_ = false;
  static constexpr std::size_t kRawChunk = 1 << 16;
  // A request this large may take plain ASCII straight from the file.
  static constexpr std::size_t kDirectRead = 4 * kRawChunk;
  std::vector<char> raw_;
  std::string decoded_;  // handed out from taken_ on
  std::size_t taken_ = 0;
};

// Reads lines: a line ends at LF or CR LF, a CR not followed by LF is dropped,
// a line may be of any length, and a line that begins with byte 26 ends the file.
// A file with CRs but no LF in its first 64 KB (old Mac files) has CR line ends.
class LineReader {
 public:
  explicit LineReader(const std::string& path, ReadEncoding how = ReadEncoding::Auto,
                      bool normalize = true);  // throws IoError
  LineReader(int fd, const std::string& name, ReadEncoding how);  // reads and closes `fd`
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // Reads the next line into `line` (without its end); false at the end.
  bool Next(std::string& line);
  // The same without a copy: the line stays in the reader's buffer, where the
  // caller may change it, until the next call.
  bool NextInPlace(char*& data, std::size_t& size);
  // The same in pieces of about pieceSize() bytes, so memory does not grow
  // with a line's length. Where a longer line is cut is for `cut` to say: it
  // is given the line's unread text (at least pieceSize() bytes) and returns
  // the length of the piece to hand out, at most the text's length, or 0 to
  // be given more text.
  struct Piece {
    char* data = nullptr;
    std::size_t size = 0;
    bool lineStart = true;  // the piece begins a line
    bool lineEnd = true;    // the piece ends its line
  };
  using PieceCut = std::function<std::size_t(std::string_view text)>;
  static constexpr std::size_t kPieceSize = 1 << 20;
  bool NextPiece(Piece& piece, const PieceCut& cut);
  std::size_t pieceSize() const { return pieceSize_; }
  // The first `most` bytes of the next line, the rest of it passed over, so
  // memory stays bounded whatever the line; `whole` tells that nothing was.
  bool NextLineHead(std::string& line, std::size_t most, bool& whole);
  void setPieceSize(std::size_t size) { pieceSize_ = size < 1 ? 1 : size; }  // for tests
  // What the file turned out to be, as far as it has been read.
  const StreamDecoder& decoder() const { return source_.decoder(); }
  const TextSource& source() const { return source_; }
  // The text ended at a line beginning with byte 26, with more text after it.
  bool endedEarly() const { return endedEarly_; }

 private:
  bool Fill();
  bool TextFollows(std::size_t at);
  bool Take(Piece& piece, const PieceCut* cut);
  void DecideLineEnds();
  void DropCarriageReturns(std::size_t from);

  TextSource source_;
  std::vector<char> buf_;
  std::size_t pos_ = 0;
  std::size_t len_ = 0;
  bool eof_ = false;
  bool done_ = false;
  bool decided_ = false;  // whether CRs end lines has been decided
  bool crLines_ = false;
  bool midLine_ = false;  // the last piece did not end its line
  std::size_t pieceSize_ = kPieceSize;
  bool endedEarly_ = false;
};

// All lines of a file, read with LineReader's rules, and what the file was.
struct TextLines {
  std::vector<std::string> lines;
  FileEncoding encoding = FileEncoding::Windows1252;
  bool ascii = true;
  long long unmappable = 0;
};
TextLines ReadTextLines(const std::string& path, ReadEncoding how = ReadEncoding::Auto);
TextLines ReadTextLines(LineReader& reader);
std::vector<std::string> ReadAllLines(const std::string& path, ReadEncoding how = ReadEncoding::Auto);
// The lines of a file (read as `encoding` says it was) in UTF-8, every
// character kept as the file has it (not normalised), split as LineReader
// splits them; its byte-order mark left out. Throws IoError.
std::vector<std::string> ReadUtf8Lines(const std::string& path, FileEncoding encoding);

// A file's bytes cut into the lines LineReader reads from it, each with the
// line end it had, for a writer that changes a few bytes of some lines and
// must leave every other byte as it was: the mark, LF or CR LF, a last line
// without an end, the encoding. Concatenated, the pieces are the file.
struct RawTextLines {
  struct Line {
    std::size_t begin = 0, end = 0;  // the line's bytes, without its end
    std::size_t next = 0;            // where the next line begins: [end, next) is its line end
  };
  FileEncoding encoding = FileEncoding::Windows1252;
  std::string bytes;           // the whole file
  std::size_t textBegin = 0;   // after the byte-order mark
  std::size_t textEnd = 0;     // where a line that begins with byte 26 ends the text (the rest is no line)
  std::vector<Line> lines;

  std::string_view Mark() const { return std::string_view(bytes).substr(0, textBegin); }
  std::string_view Text(std::size_t i) const { return View(lines[i].begin, lines[i].end); }
  std::string_view End(std::size_t i) const { return View(lines[i].end, lines[i].next); }
  std::string_view Rest() const { return std::string_view(bytes).substr(textEnd); }
  // The end for a line added to the file: the end of its first line that has
  // one; CR LF (in the file's encoding) when none has.
  std::string LineEnd() const;
  // The last line has no line end after it.
  bool EndsWithoutLineEnd() const { return !lines.empty() && lines.back().end == lines.back().next; }

 private:
  std::string_view View(std::size_t from, std::size_t to) const {
    return std::string_view(bytes).substr(from, to - from);
  }
};
// Reads `path`, a file of `encoding` (as reading it found). Throws IoError.
RawTextLines ReadRawLines(const std::string& path, FileEncoding encoding);
// A line's bytes (in `encoding`) in UTF-8, every character as written, not
// normalised, and without the CRs the line reader drops. With `origins`: for
// each byte of the result, the offset in `bytes` of the character it is part
// of, and one entry more, the end of the last character taken.
std::string RawLineText(std::string_view bytes, FileEncoding encoding, std::vector<std::uint32_t>* origins = nullptr);

// A text file being written; every line ends with CR LF. The text given is
// UTF-8 and is written in the chosen encoding, through the file system in use
// (common/filesystem.h). Errors throw IoError.
class TextWriter {
 public:
  TextWriter() = default;
  ~TextWriter();
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;

  // Creates or truncates; a new file begins with the encoding's byte-order mark.
  void Create(const std::string& path, FileEncoding encoding = FileEncoding::Windows1252);
  // Appends, creating when missing (then with the byte-order mark).
  void Append(const std::string& path, FileEncoding encoding = FileEncoding::Windows1252);
  // Writes UTF-8 to a copy of the open descriptor `fd`, named `name` in messages.
  void OpenDescriptor(int fd, const std::string& name);
  bool IsOpen() const { return fd_ >= 0; }
  const std::string& path() const { return path_; }

  void Write(const std::string& text);
  void Line(const std::string& text = std::string());
  // Flushes (and with `sync`, puts the file on disk) and closes; throws when
  // any of it fails.
  void Close(bool sync = false);

 private:
  void Open(const std::string& path, int flags, FileEncoding encoding);
  void WriteBytes(std::string_view bytes);
  void Flush();

  static constexpr std::size_t kBuffer = 1 << 18;  // results run to hundreds of MB
  int fd_ = -1;
  std::string buffer_;
  std::string path_;
  FileEncoding encoding_ = FileEncoding::Windows1252;
  std::string encoded_;
};

}  // namespace vp
