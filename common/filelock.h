// Exclusive locks on files, held for the life of the object: one writer of a
// folder's lists at a time.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace vp {

class FileLock {
 public:
  FileLock() = default;
  ~FileLock() { Release(); }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Locks each of `paths` (created when missing, readable by anyone the umask
  // allows, in its folder's group), in one order for every process, so two
  // holders of overlapping sets cannot wait on each other; calls `waiting`
  // first when it must wait. Throws IoError, holding nothing.
  void Acquire(std::vector<std::string> paths, const std::function<void()>& waiting);
  void Acquire(const std::string& path, const std::function<void()>& waiting) {
    Acquire(std::vector<std::string>{path}, waiting);
  }
  void Release();
  bool held() const { return !fds_.empty(); }

 private:
  std::vector<int> fds_;
};

}  // namespace vp
