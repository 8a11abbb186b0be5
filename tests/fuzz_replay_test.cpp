// Replays the fuzz targets' seeds and regression inputs in the normal test
// suite: a broken invariant aborts the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/targets.h"

namespace {

using Target = int (*)(const std::uint8_t*, std::size_t);

// Gives the target each entry of FUZZ_DIR/corpus/name and FUZZ_DIR/regressions/name, and returns
// how many inputs it ran over both folders together.
int Replay(const std::string& name, Target target) {
  int inputs = 0;
  for (const char* kind : {"corpus", "regressions"}) {
    const std::filesystem::path dir = std::filesystem::path(FUZZ_DIR) / kind / name;
    // A missing folder counts as no inputs; directory_iterator would throw on it.
    if (!std::filesystem::is_directory(dir)) continue;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      std::ifstream in(entry.path(), std::ios::binary);
      // The extra parentheses keep this from being parsed as a function declaration. An empty file
      // is still replayed, with size 0 and a data pointer that may be null.
      const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      SCOPED_TRACE(entry.path().string());
      EXPECT_EQ(target(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0);
      ++inputs;
    }
  }
  return inputs;
}

}  // namespace

TEST(FuzzReplay, EveryTargetHoldsOnItsSeedsAndRegressions) {
  const struct {
    const char* name;
    Target target;
  } targets[] = {{"decoder", vpfuzz::FuzzDecoder},         {"linereader", vpfuzz::FuzzLineReader},
                 {"wordscanner", vpfuzz::FuzzWordScanner}, {"classfile", vpfuzz::FuzzClassFile},
                 {"basewordlist", vpfuzz::FuzzBasewordList}, {"stoplist", vpfuzz::FuzzStopList},
                 {"wordsscanner", vpfuzz::FuzzWordsScanner}, {"wordrules", vpfuzz::FuzzWordRules},
                 {"listsfolder", vpfuzz::FuzzListsFolder}, {"lemmatable", vpfuzz::FuzzLemmaTable}};
  // A name that matches no folder replays nothing and returns 0, so it fails here instead of
  // passing unnoticed; one file in either folder is enough.
  for (const auto& t : targets) EXPECT_GT(Replay(t.name, t.target), 0) << t.name << ": no seeds";
}
