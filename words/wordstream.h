// Cuts the words out of a text file as it streams past, without holding its
// lines: a line of any length costs no memory.
#pragma once

#include <cstring>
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
  // What each byte does: 0 ends a word, 1 continues one, 2 begins (or
  // continues) one, 3 is a CR, dropped wherever it stands. LF always ends a word.
  unsigned char kind[256];
  unsigned char upper[256];
  for (int c = 0; c < 256; ++c) {
    const std::uint8_t cls = classes[static_cast<unsigned char>(c)];
    kind[c] = static_cast<unsigned char>(cls == 0 ? 0 : (cls == 2 ? 2 : 1));
    upper[c] = static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  }
  kind['\n'] = 0;
  kind['\r'] = 3;
  static constexpr std::size_t kChunk = 1 << 20;
  std::string buffer(kChunk, '\0');
  const auto* data = reinterpret_cast<const unsigned char*>(buffer.data());
  char word[kMaxKey];
  std::size_t length = 0;
  bool inWord = false;
  bool lineStart = true;  // the last byte read ended a line
  for (bool more = true; more;) {
    std::size_t n = Read(buffer.data(), kChunk);
    if (n == 0) break;
    // A line that begins with byte 26 ends the file.
    for (const void* at = std::memchr(data, 26, n); at; at = std::memchr(static_cast<const unsigned char*>(at) + 1, 26,
                                                                          n - (static_cast<const unsigned char*>(at) - data) - 1)) {
      const std::size_t k = static_cast<std::size_t>(static_cast<const unsigned char*>(at) - data);
      if (k == 0 ? lineStart : data[k - 1] == '\n') {
        n = k;
        more = false;
        break;
      }
      if (k + 1 >= n) break;
    }
    if (n > 0) lineStart = data[n - 1] == '\n';
    std::size_t i = 0;
    for (;;) {
      if (!inWord) {
        while (i < n && kind[data[i]] != 2) ++i;
        if (i == n) break;
        inWord = true;
        length = 0;
      }
      // Find the word's end first, then copy its first 40 bytes upper-cased.
      const std::size_t begin = i;
      bool hasCr = false;
      for (unsigned char k; i < n && (k = kind[data[i]]) != 0; ++i) hasCr |= k == 3;
      for (std::size_t j = begin; j < i && length < kMaxKey; ++j) {
        if (hasCr && data[j] == '\r') continue;
        word[length++] = static_cast<char>(upper[data[j]]);
      }
      if (i == n) break;  // the word may go on in the next chunk
      take(std::string_view(word, length));
      inWord = false;
    }
  }
  if (inWord) take(std::string_view(word, length));
}

}  // namespace words
