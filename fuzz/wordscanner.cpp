// durad's word scanner with an arbitrary class table: the first 256 bytes are
// the classes, the rest one line.
#include <string>

#include "common/charclass.h"
#include "durad/scan/nextword.h"
#include "durad/store/wordnode.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/targets.h"

int vpfuzz::FuzzWordScanner(const std::uint8_t* data, std::size_t size) {
  if (size < 256) return 0;
  vp::CharClassTable classes;
  for (int c = 1; c < 256; ++c) classes.cls[static_cast<std::size_t>(c)] = data[c] % 3;
  const bool ignoreAngle = data[0] & 1;
  const std::string line(reinterpret_cast<const char*>(data + 256), size - 256);
  std::size_t pos = 1, viewPos = 1, words = 0;
  std::string word;
  std::string_view view;
  while (durad::NextWord(line, pos, word, classes, ignoreAngle)) {
    FUZZ_CHECK(durad::NextWordView(line, viewPos, view, classes, ignoreAngle));
    FUZZ_CHECK(view == word && viewPos == pos);  // both scans agree
    FUZZ_CHECK(!word.empty() && word.size() <= durad::kMaxWord);
    FUZZ_CHECK(classes[static_cast<unsigned char>(word[0])] == 2);  // a word begins with a letter
    for (char c : word) FUZZ_CHECK(classes[static_cast<unsigned char>(c)] != 0);
    FUZZ_CHECK(++words <= line.size());  // every word moves on
  }
  FUZZ_CHECK(!durad::NextWordView(line, viewPos, view, classes, ignoreAngle));
  return 0;
}

FUZZ_TARGET(vpfuzz::FuzzWordScanner)
