// An exclusive lock on a file, held for the life of the object: one writer of
// a folder's lists at a time.
#pragma once

#include <functional>
#include <string>

namespace vp {

class FileLock {
 public:
  FileLock() = default;
  ~FileLock() { Release(); }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Locks `path` (created when missing), waiting for another holder; calls
  // `waiting` first when it must wait. Throws IoError.
  void Acquire(const std::string& path, const std::function<void()>& waiting);
  void Release();
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace vp
