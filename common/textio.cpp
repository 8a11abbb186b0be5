/*
 * Turns files of several encodings into UTF-8 lines and writes UTF-8 text back in a chosen
 * encoding. Bytes go from the descriptor through the decoder in TextSource to LineReader, which
 * settles the line ends on the first 64 K and then hands out lines or pieces from one sliding
 * buffer. The raw functions instead keep a file's bytes as they are and describe lines by offsets,
 * so that a place in the decoded text can be traced back to the file. TextWriter gathers encoded
 * bytes in a buffer that reaches the descriptor on Flush or Close.
 */
#include "common/textio.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/files.h"
#include "common/filesystem.h"
#include "common/scratch.h"
#include "common/unicode.h"
#include "common/writablefile.h"

namespace vp {

IoError IoErrorFromErrno(const std::string& what, const std::string& name) {
  // Saved before the strings are built, since allocating them may change errno.
  const int err = errno;
  return IoError(what + " " + name + ": " + std::strerror(err));
}

TextSource::TextSource(const std::string& path, ReadEncoding how, bool normalize)
    : path_(path), decoder_(how, normalize) {
  fd_ = Files().Open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) throw IoErrorFromErrno("Cannot open", path);
  ::posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
}

// Takes the descriptor over: the destructor closes it.
TextSource::TextSource(int fd, const std::string& name, ReadEncoding how) : path_(name), fd_(fd), decoder_(how) {}

std::size_t TextSource::SizeHint() const {
  struct stat st;
  // 0 means the size is not known, as for a pipe; for a regular file it is the size in bytes
  // before decoding.
  return ::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode) ? static_cast<std::size_t>(st.st_size) : 0;
}

TextSource::~TextSource() {
  if (fd_ >= 0) Files().Close(fd_);
}

std::size_t TextSource::Read(char* into, std::size_t size) {
  // A read may yield no text, for instance when it brings part of a character, so the loop goes on
  // until there is text or the input has ended. A return of 0 therefore means the end, provided
  // `size` is not 0.
  while (taken_ == decoded_.size()) {
    if (eof_) return 0;
    decoded_.clear();
    taken_ = 0;
    // Text the decoder keeps as it is is read straight into the caller's
    // buffer: no decoding, no copy.
    if (bytesRead_ > 0 && size >= kDirectRead && decoder_.PassesDirect()) {
      // The `k` bytes the decoder still holds from the last read belong in front of the new ones,
      // so the read leaves room for them at the start of `into`.
      const std::size_t k = decoder_.waiting().size();
      const ssize_t n = Files().Read(fd_, into + k, size - k);
      if (n < 0) {
        if (errno == EINTR) continue;
        throw IoErrorFromErrno("Cannot read", path_);
      }
      bytesRead_ += static_cast<std::uint64_t>(n);
      const auto bytes = static_cast<std::size_t>(n);
      char waited[4];  // PassDirect takes its place
      std::memcpy(waited, decoder_.waiting().data(), k);
      std::size_t out = 0;
      if (n > 0 && decoder_.PassDirect(into + k, bytes, out)) {
        // The held bytes are put back in front only once PassDirect has accepted the new ones;
        // otherwise the new bytes go through Decode below, and `into` serves merely as its input.
        std::memcpy(into, waited, k);
        if (k + out > 0) return k + out;
        continue;  // one character, and it waits
      }
      eof_ = n == 0;
      decoder_.Decode(into + k, bytes, eof_, decoded_);
      continue;
    }
    if (raw_.empty()) raw_.resize(kRawChunk);
    ssize_t n = Files().Read(fd_, raw_.data(), raw_.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      throw IoErrorFromErrno("Cannot read", path_);
    }
    // The decoder decides what the file is on its first bytes: a pipe's first
    // read may bring fewer, so read on until they are there.
    while (bytesRead_ == 0 && n > 0 && static_cast<std::size_t>(n) < StreamDecoder::kLookAhead) {
      const ssize_t more = Files().Read(fd_, raw_.data() + n, raw_.size() - static_cast<std::size_t>(n));
      if (more < 0 && errno == EINTR) continue;
      if (more < 0) throw IoErrorFromErrno("Cannot read", path_);
      if (more == 0) break;
      n += more;
    }
    // Only a read of 0 bytes is the end; a short one is not. Decode is still called then, with the
    // end flag set, so that it can finish what it holds.
    eof_ = n == 0;
    bytesRead_ += static_cast<std::uint64_t>(n);
    decoder_.Decode(raw_.data(), static_cast<std::size_t>(n), eof_, decoded_);
  }
  const std::size_t n = std::min(size, decoded_.size() - taken_);
  std::memcpy(into, decoded_.data() + taken_, n);
  taken_ += n;
  return n;
}

LineReader::LineReader(const std::string& path, ReadEncoding how, bool normalize)
    : source_(path, how, normalize), buf_(1 << 16) {}

LineReader::LineReader(int fd, const std::string& name, ReadEncoding how) : source_(fd, name, how), buf_(1 << 16) {}

// Moves the unread bytes to the front and reads more behind them, so pointers into the buffer are
// stale afterwards. True means that bytes were read, not that text was added: dropping CRs may
// leave the length as it was.
bool LineReader::Fill() {
  if (eof_) return false;
  if (pos_ > 0) {
    std::memmove(buf_.data(), buf_.data() + pos_, len_ - pos_);
    len_ -= pos_;
    pos_ = 0;
  }
  // Keeps room for the read: asked for 0 bytes, TextSource::Read would return 0, which is taken
  // for the end of the file.
  if (buf_.size() - len_ < 8) buf_.resize(buf_.size() * 2);
  const std::size_t n = source_.Read(buf_.data() + len_, buf_.size() - len_);
  if (n == 0) {
    eof_ = true;
    return false;
  }
  const std::size_t from = len_;
  len_ += n;
  // Until DecideLineEnds has looked at them, the CRs must stay in the buffer.
  if (decided_) DropCarriageReturns(from);
  return true;
}

// Lone CRs are dropped and CR LF ends a line: every CR goes, as soon as it is
// read, so that no one who cuts a piece ever sees one.
void LineReader::DropCarriageReturns(std::size_t from) {
  // Looks at the bytes from `from` on, as those before it are already free of CRs. The text can
  // only shrink or keep its length, so it is changed in place.
  char* const end = buf_.data() + len_;
  char* cr = static_cast<char*>(std::memchr(buf_.data() + from, '\r', len_ - from));
  if (!cr) return;
  if (crLines_) {
    std::replace(cr, end, '\r', '\n');
    return;
  }
  // Text with CR LF line ends has a CR on every line: the stretches between
  // them move up whole.
  char* out = cr;
  // For "a", CR, LF, "b", CR, LF the stretches LF "b" and LF each move up over the CR before them,
  // which leaves "a", LF, "b", LF and a length of 4 instead of 6.
  for (const char* p = cr + 1; p < end;) {
    const auto* next = static_cast<const char*>(std::memchr(p, '\r', static_cast<std::size_t>(end - p)));
    const char* const stop = next ? next : end;
    std::memmove(out, p, static_cast<std::size_t>(stop - p));
    out += stop - p;
    p = stop + 1;
  }
  len_ = static_cast<std::size_t>(out - buf_.data());
}

bool LineReader::Next(std::string& line) {
  char* data = nullptr;
  std::size_t size = 0;
  if (!NextInPlace(data, size)) {
    line.clear();
    return false;
  }
  line.assign(data, size);
  return true;
}

// `data` points into the reader's buffer and holds until the next call that reads; the caller may
// change the bytes there. Next copies them instead.
bool LineReader::NextInPlace(char*& data, std::size_t& size) {
  Piece piece;
  if (!Take(piece, nullptr)) return false;
  data = piece.data;
  size = piece.size;
  return true;
}

bool LineReader::NextPiece(Piece& piece, const PieceCut& cut) { return Take(piece, &cut); }

bool LineReader::NextLineHead(std::string& line, std::size_t most, bool& whole) {
  // Accepts any place, so a long line is cut after exactly `most` bytes, even within a UTF-8
  // character.
  const PieceCut anywhere = [](std::string_view text) { return text.size(); };
  const std::size_t saved = pieceSize_;
  pieceSize_ = most < 1 ? 1 : most;
  Piece piece;
  const bool got = Take(piece, &anywhere);
  line.clear();
  whole = true;
  if (got) {
    line.assign(piece.data, piece.size);
    whole = piece.lineEnd;
    // The rest of the line is read and dropped piece by piece, so that the next call starts on a
    // new line without the whole of a long line being held.
    while (!piece.lineEnd && Take(piece, &anywhere)) {
    }
  }
  pieceSize_ = saved;
  return got;
}

// Fills the buffer to 64 K, or to the end of a shorter file, with its CRs intact. CRs without a
// single LF there make CR the line end for the whole file; then the CRs already read are dealt
// with, and Fill handles the later ones.
void LineReader::DecideLineEnds() {
  constexpr std::size_t kLook = 64 * 1024;
  while (len_ < kLook && Fill()) {
  }
  decided_ = true;
  const std::size_t look = std::min(len_, kLook);
  crLines_ = !std::memchr(buf_.data(), '\n', look) && std::memchr(buf_.data(), '\r', look);
  DropCarriageReturns(0);
}

// The common core of the reading calls: finds the next LF, end of file or place to cut, and
// returns what lies before it as a piece in the buffer. Without `cut`, a piece is a whole line,
// for which the buffer grows as needed.
bool LineReader::Take(Piece& piece, const PieceCut* cut) {
  if (done_) return false;
  if (!decided_) DecideLineEnds();
  piece.lineStart = !midLine_;
  std::size_t scanned = pos_;
  std::size_t want = pieceSize_;  // how much of a long line the cut is shown
  for (;;) {
    auto* lf = static_cast<char*>(std::memchr(buf_.data() + scanned, '\n', len_ - scanned));
    char* const begin = buf_.data() + pos_;
    const std::size_t held = lf ? static_cast<std::size_t>(lf - begin) : len_ - pos_;  // of this line
    char* end = nullptr;
    bool cutHere = false;
    // Tested before the LF, so a line of `want` bytes or more is offered to the cut even when its
    // end is already in the buffer. With a piece size of 100, a cut that returns 0 is shown 200
    // bytes next, then 400, until it finds a place or the line ends first.
    if (cut && held >= want) {
      const std::size_t length = (*cut)(std::string_view(begin, want));
      if (length == 0) {
        want *= 2;  // no place to cut yet: look further
        continue;
      }
      end = begin + std::min(length, want);
      cutHere = true;
    } else if (lf) {
      end = lf;
    } else if (eof_) {
      // A last line without an LF is still returned; when nothing is left there is no further
      // line.
      if (pos_ >= len_) {
        done_ = true;
        return false;
      }
      end = buf_.data() + len_;
    }
    if (end) {
      // Steps over the LF when it ended the piece. After a cut nothing is skipped, and the next
      // piece goes on with the same line.
      pos_ = static_cast<std::size_t>(end - buf_.data()) + (cutHere ? 0 : lf ? 1 : 0);
      midLine_ = cutHere;
      // Code 26 ends the text only as the first character of a line; elsewhere it is ordinary
      // text. Nothing is read as lines after it, but `endedEarly_` records whether text followed.
      if (piece.lineStart && begin < end && *begin == 26) {  // end-of-file mark
        done_ = true;
        endedEarly_ = TextFollows(static_cast<std::size_t>(begin - buf_.data()) + 1);
        return false;
      }
      piece.data = begin;
      piece.size = static_cast<std::size_t>(end - begin);
      piece.lineEnd = !cutHere;
      return true;
    }
    // With pos_ at 100 and len_ at 160, 60 bytes hold no LF; after Fill they lie at 0 to 59, and
    // the search goes on at 60 rather than scanning them again.
    const std::size_t unread = len_ - pos_;  // already scanned; Fill moves it to the front
    Fill();
    scanned = unread;
  }
}

// Whether anything but more end marks and line ends follows `at`: a text whose
// last line is a lone end mark (as old editors wrote them) ends where it should.
bool LineReader::TextFollows(std::size_t at) {
  for (;;) {
    for (; at < len_; ++at) {
      if (buf_[at] != 26 && buf_[at] != '\n' && buf_[at] != '\r') return true;
    }
    // Everything held has been checked, so it is given up and Fill reads over it; a long tail
    // needs no larger buffer.
    pos_ = len_;
    at = 0;
    if (!Fill()) return false;
  }
}

TextLines ReadTextLines(const std::string& path, ReadEncoding how) {
  LineReader reader(path, how);
  return ReadTextLines(reader);
}

TextLines ReadTextLines(LineReader& reader) {
  TextLines text;
  std::string line;
  while (reader.Next(line)) text.lines.push_back(std::move(line));
  // Asked after the last line, when the decoder has seen the text those lines came from.
  text.encoding = reader.decoder().encoding();
  text.ascii = reader.decoder().ascii();
  text.unmappable = reader.decoder().unmappable();
  return text;
}

std::vector<std::string> ReadAllLines(const std::string& path, ReadEncoding how) {
  return ReadTextLines(path, how).lines;
}

std::vector<std::string> ReadUtf8Lines(const std::string& path, FileEncoding encoding) {
  const bool utf16 = encoding == FileEncoding::Utf16Le || encoding == FileEncoding::Utf16Be;
  // The last argument turns off the decoder's normalizing, which the other readers here leave at
  // its default.
  LineReader reader(path, utf16 ? ReadEncoding::Utf16 : ReadEncoding::Auto, false);
  return ReadTextLines(reader).lines;
}

namespace {

// The code units of a file: one byte each, or two (UTF-16) in its byte order.
struct CodeUnits {
  std::size_t size = 1;
  bool bigEndian = false;
  // `at` counts bytes, and at + size must not pass the end. The bytes 0D 00 make 13, a CR, in
  // little-endian order and 0x0D00 in big-endian.
  std::uint32_t At(std::string_view bytes, std::size_t at) const {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])); };
    if (size == 1) return byte(at);
    return bigEndian ? (byte(at) << 8 | byte(at + 1)) : (byte(at) | byte(at + 1) << 8);
  }
};

CodeUnits UnitsOf(FileEncoding encoding) {
  if (encoding == FileEncoding::Utf16Le) return {2, false};
  if (encoding == FileEncoding::Utf16Be) return {2, true};
  return {};
}

// Whether CRs alone end the lines, as LineReader decides it: CRs but no LF in
// the text's first 64 K.
bool HasCrLineEnds(std::string_view text, const CodeUnits& units) {
  constexpr std::size_t kLook = 64 * 1024;
  bool cr = false;
  for (std::size_t at = 0; at + units.size <= text.size() && at < kLook * units.size; at += units.size) {
    const std::uint32_t u = units.At(text, at);
    if (u == '\n') return false;
    cr = cr || u == '\r';
  }
  return cr;
}

}  // namespace

std::string RawTextLines::LineEnd() const {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The first line that has an end speaks for the file. Where `end` equals `next` the line runs
    // to the end of the file without one; if no line has an end, CR LF is used in the file's
    // encoding.
    if (lines[i].end != lines[i].next) return std::string(End(i));
  }
  return EncodeFromUtf8("\r\n", encoding);
}

RawTextLines ReadRawLines(const std::string& path, FileEncoding encoding) {
  RawTextLines raw;
  raw.encoding = encoding;
  raw.bytes = ReadFileBytes(path);
  const std::string_view bytes = raw.bytes;
  const std::string_view mark = ByteOrderMark(encoding);
  // The offsets count from the start of the file, byte order mark included, so they can be used on
  // `bytes` directly.
  if (!mark.empty() && bytes.substr(0, mark.size()) == mark) raw.textBegin = mark.size();
  const CodeUnits units = UnitsOf(encoding);
  const std::size_t n = bytes.size(), step = units.size;
  const bool crLines = HasCrLineEnds(bytes.substr(raw.textBegin), units);
  raw.textEnd = n;
  for (std::size_t begin = raw.textBegin; begin < n;) {
    if (begin + step <= n && units.At(bytes, begin) == 26) {  // the end-of-file mark: no line from here on
      raw.textEnd = begin;
      break;
    }
    // Starts out as a last line with no end. In one-byte units "ab", CR, LF, "cd" gives {0, 2, 4}
    // and {4, 6, 6}: text from `begin` to `end`, the next line at `next`.
    RawTextLines::Line line{begin, n, n};
    for (std::size_t at = begin; at + step <= n; at += step) {
      const std::uint32_t u = units.At(bytes, at);
      if (u == '\n' || (u == '\r' && crLines)) {
        // One CR right before the LF belongs to the line end; other CRs stay in the line, and
        // RawLineText drops them. The bound on `at` keeps the look back within this line.
        const bool crBefore = !crLines && u == '\n' && at >= begin + step && units.At(bytes, at - step) == '\r';
        line.end = crBefore ? at - step : at;
        line.next = at + step;
        break;
      }
    }
    raw.lines.push_back(line);
    begin = line.next;
  }
  return raw;
}

// Decodes one raw line to UTF-8. `origins` gets, for each byte of the result, the offset in
// `bytes` of the character it came from, and one closing entry for the end. The Windows-1252 bytes
// 61 E9 give "aé", three bytes, with origins 0, 1, 1 and 2.
std::string RawLineText(std::string_view bytes, FileEncoding encoding, std::vector<std::uint32_t>* origins) {
  std::string text;
  if (origins) origins->clear();
  std::size_t taken = 0;  // the end of the last character taken
  const auto put = [&](std::uint32_t cp, std::size_t at, std::size_t length) {
    // Returns before `taken` moves, so a CR at the end of the line lies beyond the closing origin.
    if (cp == '\r') return;  // as LineReader drops it
    const std::size_t before = text.size();
    AppendUtf8(cp, text);
    if (origins) origins->insert(origins->end(), text.size() - before, static_cast<std::uint32_t>(at));
    taken = at + length;
  };
  const CodeUnits units = UnitsOf(encoding);
  if (encoding == FileEncoding::Windows1252) {
    for (std::size_t i = 0; i < bytes.size(); ++i) put(From1252(static_cast<unsigned char>(bytes[i])), i, 1);
  } else if (units.size == 1) {
    int length = 1;
    for (std::size_t i = 0; i < bytes.size(); i += static_cast<std::size_t>(length)) {
      const std::uint32_t cp = DecodeUtf8At(bytes.data() + i, bytes.data() + bytes.size(), length);
      put(cp, i, static_cast<std::size_t>(length));
    }
  } else {
    std::size_t i = 0;
    for (; i + 2 <= bytes.size(); i += 2) {
      const std::uint32_t u = units.At(bytes, i);
      const bool pair = u >= 0xD800 && u <= 0xDBFF && i + 4 <= bytes.size() && units.At(bytes, i + 2) >= 0xDC00 &&
                        units.At(bytes, i + 2) <= 0xDFFF;
      if (pair) {
        // The units D83D DE00 give 0x10000 + 0xF400 + 0x200 = U+1F600. Both halves share one
        // origin, and the extra step of 2 passes the second.
        put(0x10000 + ((u - 0xD800) << 10) + (units.At(bytes, i + 2) - 0xDC00), i, 4);
        i += 2;
      } else {
        put(u >= 0xD800 && u <= 0xDFFF ? ' ' : u, i, 2);  // a lone surrogate reads as a blank
      }
    }
    if (i < bytes.size()) put(' ', i, 1);  // half a code unit
  }
  if (origins) origins->push_back(static_cast<std::uint32_t>(taken));
  return text;
}

// Closes without flushing: text still in the buffer is lost unless Close was called, which is also
// where write errors are reported.
TextWriter::~TextWriter() {
  if (fd_ >= 0) Files().Close(fd_);
}

void TextWriter::Open(const std::string& path, int flags, FileEncoding encoding) {
  if (fd_ >= 0) Close();
  fd_ = Files().Open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | flags, 0666);
  if (fd_ < 0) throw IoErrorFromErrno("Cannot create", path);
  path_ = path;
  encoding_ = encoding;
  buffer_.clear();
  buffer_.reserve(kBuffer);
  // The length decides on the byte order mark: a new or emptied file gets one if its encoding has
  // it, while text appended to a file with content must not put one in the middle.
  const off_t at = ::lseek(fd_, 0, SEEK_END);
  if (at < 0) throw IoErrorFromErrno("Cannot write", path);
  if (at == 0) WriteBytes(ByteOrderMark(encoding));
}

void TextWriter::OpenDescriptor(int fd, const std::string& name) {
  if (fd_ >= 0) Close();
  // Writes through a duplicate, so Close leaves the caller's descriptor open. There is no seek
  // here, so a pipe will do as well.
  fd_ = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (fd_ < 0) throw IoErrorFromErrno("Cannot create", name);
  path_ = name;
  encoding_ = FileEncoding::Utf8;
  buffer_.clear();
  buffer_.reserve(kBuffer);
}

void TextWriter::Create(const std::string& path, FileEncoding encoding) { Open(path, O_TRUNC, encoding); }
void TextWriter::Append(const std::string& path, FileEncoding encoding) { Open(path, O_APPEND, encoding); }

void TextWriter::Flush() {
  if (!WriteAll(fd_, buffer_.data(), buffer_.size())) throw IoErrorFromErrno("Cannot write", path_);
  buffer_.clear();
}

void TextWriter::WriteBytes(std::string_view bytes) {
  // Flushing first keeps the order: a large block written directly below must come after what was
  // buffered before it.
  if (buffer_.size() + bytes.size() > kBuffer) Flush();
  if (bytes.size() >= kBuffer) {
    // Written from where it lies: a copy would hold a whole report twice,
    // and the buffer would keep its size for as long as the writer lives.
    if (!WriteAll(fd_, bytes.data(), bytes.size())) throw IoErrorFromErrno("Cannot write", path_);
    return;
  }
  buffer_.append(bytes);
}

void TextWriter::Write(const std::string& text) {
  if (encoding_ == FileEncoding::Utf8 || encoding_ == FileEncoding::Utf8Bom) {
    WriteBytes(text);
    return;
  }
  // Cleared rather than made anew, so its memory can serve again from one call to the next.
  encoded_.clear();
  EncodeFromUtf8(text, encoding_, encoded_);
  WriteBytes(encoded_);
}

void TextWriter::Line(const std::string& text) {
  Write(text);
  if (encoding_ == FileEncoding::Utf16Le) {
    // The length is given because the literal contains zero bytes, at the first of which the view
    // would otherwise end.
    WriteBytes(std::string_view("\r\0\n\0", 4));
  } else if (encoding_ == FileEncoding::Utf16Be) {
    WriteBytes(std::string_view("\0\r\0\n", 4));
  } else {
    WriteBytes("\r\n");
  }
}

// Writes out the buffer, syncs if asked, then closes; a second call does nothing. The sync must
// follow the flush to cover the last bytes.
void TextWriter::Close(bool sync) {
  if (fd_ < 0) return;
  const int fd = fd_;
  try {
    Flush();
    if (sync && Files().Sync(fd) != 0) throw IoErrorFromErrno("Cannot write", path_);
  } catch (const IoError&) {
    // The descriptor is given up before the error goes on, so that neither the destructor nor a
    // later Close closes that number again, which by then may belong to another file.
    fd_ = -1;
    Files().Close(fd);
    throw;
  }
  fd_ = -1;
  // Checked because some file systems report a failed write only at the close.
  if (Files().Close(fd) != 0) throw IoErrorFromErrno("Cannot write", path_);
}

}  // namespace vp
