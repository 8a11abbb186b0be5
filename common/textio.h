// Reading and writing the 8-bit text files of both programs.
#pragma once

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace vp {

// The platform's input/output error: ends the command in progress.
class IoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Builds an IoError from errno for an operation on `name`.
IoError IoErrorFromErrno(const std::string& what, const std::string& name);

// Reads lines: a line ends at LF or CR LF, a CR not followed by LF is dropped,
// a line may be of any length, and a line that begins with byte 26 ends the file.
class LineReader {
 public:
  explicit LineReader(const std::string& path);  // throws IoError
  ~LineReader();
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // Reads the next line into `line` (without its end); false at the end.
  bool Next(std::string& line);
  // The same without a copy: the line stays in the reader's buffer, where the
  // caller may change it, until the next call.
  bool NextInPlace(char*& data, std::size_t& size);

 private:
  bool Fill();

  std::string path_;
  int fd_ = -1;
  std::vector<char> buf_;
  std::size_t pos_ = 0;
  std::size_t len_ = 0;
  bool eof_ = false;
  bool done_ = false;
};

// All lines of a file, read with LineReader's rules.
std::vector<std::string> ReadAllLines(const std::string& path);

// A text file being written; every line ends with CR LF. Errors throw IoError.
class TextWriter {
 public:
  TextWriter() = default;
  ~TextWriter();
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;

  void Create(const std::string& path);  // creates or truncates
  void Append(const std::string& path);  // appends, creating when missing
  bool IsOpen() const { return file_ != nullptr; }
  const std::string& path() const { return path_; }

  void Write(const std::string& text);
  void Line(const std::string& text = std::string());
  void Close();  // flushes; throws on a failed flush

 private:
  void Open(const std::string& path, const char* mode);

  std::FILE* file_ = nullptr;
  std::string path_;
};

}  // namespace vp
