// Reads that stop short, through the file-system seam, as a pipe or a network
// file system may give them: each brings at most `least` bytes plus a step
// that moves on by `stride` within `spread`, so that where the reads end falls
// in turn on every byte of a character or a line.
#pragma once

#include <algorithm>
#include <cstddef>

#include "common/filesystem.h"

namespace testutil {

class ShortReads : public vp::FileSystem {
 public:
  ShortReads(std::size_t least, std::size_t spread, std::size_t stride) : least_(least), spread_(spread), stride_(stride) {
    vp::UseFileSystem(this);
  }
  ~ShortReads() override { vp::UseFileSystem(nullptr); }
  ssize_t Read(int fd, void* data, std::size_t size) override {
    step_ = (step_ + stride_) % spread_;
    return vp::FileSystem::Read(fd, data, std::min(size, least_ + step_));
  }

 private:
  std::size_t least_, spread_, stride_;
  std::size_t step_ = 0;
};

}  // namespace testutil
