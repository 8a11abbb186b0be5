// Cuts the words out of a text file as it streams past, without holding its
// lines: a line of any length costs no memory.
#pragma once

#include <string>
#include <string_view>

#include "common/charclass.h"
#include "words/wordtree.h"

namespace words {

class WordStream {
 public:
  explicit WordStream(const std::string& path);  // throws vp::IoError
  ~WordStream();
  WordStream(const WordStream&) = delete;
  WordStream& operator=(const WordStream&) = delete;

  // Calls `take` with every word, upper-cased (a-z only) and cut to 40 bytes.
  // Lines end at LF; every CR is dropped (CR LF ends a line, a lone CR vanishes);
  // a line that begins with byte 26 ends the file. A word begins with a class-2
  // byte and runs over bytes of any other non-zero class.
  template <typename F>
  void ForEachWord(const vp::CharClassTable& classes, const F& take);

 private:
  std::size_t Read(char* into, std::size_t size);
  std::string path_;
  int fd_ = -1;
};

template <typename F>
void WordStream::ForEachWord(const vp::CharClassTable& classes, const F& take) {
  static constexpr std::size_t kChunk = 1 << 20;
  std::string buffer(kChunk, '\0');
  char word[kMaxKey];
  std::size_t length = 0;  // bytes of the word kept so far
  bool inWord = false;
  bool lineStart = true;
  for (;;) {
    const std::size_t n = Read(buffer.data(), kChunk);
    if (n == 0) break;
    for (std::size_t i = 0; i < n; ++i) {
      const auto c = static_cast<unsigned char>(buffer[i]);
      if (c == '\r') continue;
      if (lineStart && c == 26) {
        if (inWord) take(std::string_view(word, length));
        return;
      }
      lineStart = c == '\n';
      const std::uint8_t cls = lineStart ? 0 : classes[c];
      if (inWord) {
        if (cls != 0) {
          if (length < kMaxKey) word[length++] = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
          continue;
        }
        take(std::string_view(word, length));
        inWord = false;
      }
      if (cls == 2) {
        inWord = true;
        word[0] = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
        length = 1;
      }
    }
  }
  if (inWord) take(std::string_view(word, length));
}

}  // namespace words
