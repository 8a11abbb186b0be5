// A file written through the file system seam in three calls, as LevelDB's
// WritableFile: Append writes every byte (retrying short and interrupted
// writes, the one place that does), Sync puts it on disk, Close ends it. Each
// returns false with errno set; the caller names the file in its error.
#pragma once

#include <cstddef>
#include <string_view>

namespace vp {

class WritableFile {
 public:
  explicit WritableFile(int fd = -1) : fd_(fd) {}
  ~WritableFile();  // closes a file still open, ignoring the outcome
  WritableFile(WritableFile&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  WritableFile& operator=(WritableFile&& other) noexcept;
  WritableFile(const WritableFile&) = delete;
  WritableFile& operator=(const WritableFile&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  int fd() const { return fd_; }
  bool Append(const void* data, std::size_t size);
  bool Append(std::string_view bytes) { return Append(bytes.data(), bytes.size()); }
  bool Sync();
  // Closes the file; false (errno set) when the close reports an error.
  bool Close();

 private:
  int fd_;
};

// Writes all of `bytes` to the open file `fd`: WritableFile's Append alone.
bool WriteAll(int fd, const void* data, std::size_t size);

}  // namespace vp
