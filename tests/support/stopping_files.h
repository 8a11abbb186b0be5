// A file system that stops the process at the k-th operation of one kind: dead,
// as kill -9 would (a power loss is crash_files.h's), or by sending it SIGTERM
// and going on, as a user's Ctrl-C or a service manager would.
#pragma once

#include <signal.h>
#include <unistd.h>

#include "common/filesystem.h"

namespace testutil {

enum class StopAt { Write, Sync, Rename, Unlink };

class StoppingFiles : public vp::FileSystem {
 public:
  // `at` 0: never; the operations are only counted.
  StoppingFiles(StopAt kind, int at, bool signal = false) : kind_(kind), at_(at), signal_(signal) {
    vp::UseFileSystem(this);
  }
  ~StoppingFiles() override { vp::UseFileSystem(nullptr); }
  ssize_t Write(int fd, const void* data, std::size_t size) override {
    Step(StopAt::Write);
    return vp::FileSystem::Write(fd, data, size);
  }
  int Sync(int fd) override {
    Step(StopAt::Sync);
    return vp::FileSystem::Sync(fd);
  }
  int Rename(const char* from, const char* to) override {
    Step(StopAt::Rename);
    return vp::FileSystem::Rename(from, to);
  }
  int Unlink(const char* path) override {
    Step(StopAt::Unlink);
    return vp::FileSystem::Unlink(path);
  }
  int count() const { return count_; }

 private:
  void Step(StopAt kind) {
    if (kind != kind_ || ++count_ != at_) return;
    if (!signal_) ::_exit(137);
    ::kill(::getpid(), SIGTERM);
  }
  StopAt kind_;
  int at_;
  bool signal_;
  int count_ = 0;
};

}  // namespace testutil
