// Each fuzz target is a function over one input that checks an invariant and
// aborts when it fails. Built with -DVP_FUZZ=ON it becomes a libFuzzer target;
// the test suite calls the same functions on the seed and regression inputs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace vpfuzz {

// Stops the run with a message: libFuzzer records the input as a crash.
[[noreturn]] inline void Fail(const char* what) {
  std::fprintf(stderr, "invariant broken: %s\n", what);
  std::abort();
}
#define FUZZ_CHECK(condition) \
  do {                        \
    if (!(condition)) ::vpfuzz::Fail(#condition); \
  } while (0)

// The input as a file (an unlinked memory file) for the readers that take a path.
class InputFile {
 public:
  InputFile(const std::uint8_t* data, std::size_t size);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  const std::string& path() const { return path_; }

 private:
  int fd_ = -1;
  std::string path_;
};

}  // namespace vpfuzz

#ifdef VP_FUZZ_MAIN
#define FUZZ_TARGET(function) \
  extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) { return function(data, size); }
#else
#define FUZZ_TARGET(function)
#endif
