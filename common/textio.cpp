#include "common/textio.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace vp {

IoError IoErrorFromErrno(const std::string& what, const std::string& name) {
  const int err = errno;
  return IoError(what + " " + name + ": " + std::strerror(err));
}

LineReader::LineReader(const std::string& path) : path_(path), buf_(1 << 16) {
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) throw IoErrorFromErrno("Cannot open", path);
}

LineReader::~LineReader() {
  if (fd_ >= 0) ::close(fd_);
}

bool LineReader::Fill() {
  if (eof_) return false;
  if (pos_ > 0) {
    std::memmove(buf_.data(), buf_.data() + pos_, len_ - pos_);
    len_ -= pos_;
    pos_ = 0;
  }
  if (len_ == buf_.size()) buf_.resize(buf_.size() * 2);
  for (;;) {
    const ssize_t n = ::read(fd_, buf_.data() + len_, buf_.size() - len_);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw IoErrorFromErrno("Cannot read", path_);
    }
    if (n == 0) {
      eof_ = true;
      return false;
    }
    len_ += static_cast<std::size_t>(n);
    return true;
  }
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

bool LineReader::NextInPlace(char*& data, std::size_t& size) {
  if (done_) return false;
  std::size_t scanned = pos_;
  for (;;) {
    auto* lf = static_cast<char*>(std::memchr(buf_.data() + scanned, '\n', len_ - scanned));
    char* end = lf;
    if (!end && eof_) {
      if (pos_ >= len_) {
        done_ = true;
        return false;
      }
      end = buf_.data() + len_;
    }
    if (end) {
      char* begin = buf_.data() + pos_;
      pos_ = static_cast<std::size_t>(end - buf_.data()) + (lf ? 1 : 0);
      if (begin < end && *begin == 26) {  // end-of-file mark
        done_ = true;
        return false;
      }
      // Lone CRs are dropped and CR LF ends the line: every CR goes.
      char* cr = static_cast<char*>(std::memchr(begin, '\r', static_cast<std::size_t>(end - begin)));
      if (cr) {
        char* out = cr;
        for (const char* p = cr + 1; p < end; ++p) {
          if (*p != '\r') *out++ = *p;
        }
        end = out;
      }
      data = begin;
      size = static_cast<std::size_t>(end - begin);
      return true;
    }
    const std::size_t unread = len_ - pos_;  // already scanned; Fill moves it to the front
    Fill();
    scanned = unread;
  }
}

std::vector<std::string> ReadAllLines(const std::string& path) {
  LineReader reader(path);
  std::vector<std::string> lines;
  std::string line;
  while (reader.Next(line)) lines.push_back(std::move(line));
  return lines;
}

TextWriter::~TextWriter() {
  if (file_) std::fclose(file_);
}

void TextWriter::Open(const std::string& path, const char* mode) {
  if (file_) Close();
  file_ = std::fopen(path.c_str(), mode);
  if (!file_) throw IoErrorFromErrno("Cannot create", path);
  path_ = path;
}

void TextWriter::Create(const std::string& path) { Open(path, "wb"); }
void TextWriter::Append(const std::string& path) { Open(path, "ab"); }

void TextWriter::Write(const std::string& text) {
  if (text.empty()) return;
  if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) {
    throw IoErrorFromErrno("Cannot write", path_);
  }
}

void TextWriter::Line(const std::string& text) {
  Write(text);
  if (std::fwrite("\r\n", 1, 2, file_) != 2) throw IoErrorFromErrno("Cannot write", path_);
}

void TextWriter::Close() {
  if (!file_) return;
  std::FILE* f = file_;
  file_ = nullptr;
  const bool failed = std::fflush(f) != 0 || std::ferror(f) != 0;
  const int err = errno;
  std::fclose(f);
  if (failed) {
    errno = err;
    throw IoErrorFromErrno("Cannot write", path_);
  }
}

}  // namespace vp
