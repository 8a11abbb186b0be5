// words' streaming scanner with an arbitrary class table (the first 256
// bytes); the rest is the text.
#include <string>

#include "common/charclass.h"
#include "common/unicode.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/targets.h"
#include "words/wordstream.h"

int vpfuzz::FuzzWordsScanner(const std::uint8_t* data, std::size_t size) {
  if (size < 256) return 0;
  vp::CharClassTable classes;
  for (int c = 1; c < 256; ++c) classes.cls[static_cast<std::size_t>(c)] = data[c] % 3;
  const InputFile file(data + 256, size - 256);
  words::WordStream stream(file.path(), static_cast<vp::ReadEncoding>(data[0] % 4));
  std::size_t count = 0;
  stream.ForEachWord(classes, [&](std::string_view word) {
    FUZZ_CHECK(!word.empty() && vp::CharCount(word) <= words::kMaxKey && word.size() <= words::kMaxKeyBytes);
    for (char c : word) {
      FUZZ_CHECK(c != '\n' && c != '\r' && !(c >= 'a' && c <= 'z'));  // upper-cased, within a line
    }
    FUZZ_CHECK(++count <= size);
  });
  return 0;
}

FUZZ_TARGET(vpfuzz::FuzzWordsScanner)
