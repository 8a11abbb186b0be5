// Cuts the words out of a text file as it streams past, without holding its
// lines: a line of any length costs no memory.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "common/charclass.h"
#include "common/textio.h"
#include "words/wordtree.h"

namespace words {

class WordStream {
 public:
  // Throws vp::IoError. The text is decoded into Windows-1252 as it streams in.
  WordStream(const std::string& path, vp::ReadEncoding how) : source_(path, how) {}

  // Calls `take` with every word, upper-cased (a-z only) and cut to 40 bytes.
  // Lines end at LF; every CR is dropped (CR LF ends a line, a lone CR vanishes),
  // unless the file has CRs but no LF in its first 64 KB: then CRs end lines.
  // A line that begins with byte 26 ends the file. A word begins with a class-2
  // byte and runs over bytes of any other non-zero class.
  template <typename F>
  void ForEachWord(const vp::CharClassTable& classes, const F& take);

  const vp::StreamDecoder& decoder() const { return source_.decoder(); }

 private:
  vp::TextSource source_;
};

template <typename F>
void WordStream::ForEachWord(const vp::CharClassTable& classes, const F& take) {
  // What each byte does: 0 ends a word, 1 continues one, 2 begins (or
  // continues) one. LF always ends a word; CRs are taken out beforehand.
  unsigned char kind[256];
  unsigned char upper[256];
  for (int c = 0; c < 256; ++c) {
    const std::uint8_t cls = classes[static_cast<unsigned char>(c)];
    kind[c] = static_cast<unsigned char>(cls == 0 ? 0 : (cls == 2 ? 2 : 1));
    upper[c] = static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  }
  kind[static_cast<unsigned char>('\n')] = 0;
  static constexpr std::size_t kChunk = 1 << 20;
  // A small file needs no more than its size (and room for the decoder).
  const std::size_t size = source_.SizeHint();
  const std::size_t chunk = size > 0 && size + 64 < kChunk ? size + 64 : kChunk;
  std::string buffer(chunk, '\0');
  auto* data = reinterpret_cast<unsigned char*>(buffer.data());
  char word[kMaxKey];
  std::size_t length = 0;
  bool inWord = false;
  bool lineStart = true;  // the last byte read ended a line
  bool first = true, crLines = false;
  for (bool more = true; more;) {
    std::size_t n = source_.Read(buffer.data(), chunk);
    if (n == 0) break;
    if (first) {
      constexpr std::size_t kLook = 64 * 1024;
      for (std::size_t m; n < kLook && n + 8 < chunk && (m = source_.Read(buffer.data() + n, chunk - n)) > 0;) n += m;
      const std::size_t look = n < kLook ? n : kLook;
      crLines = !std::memchr(data, '\n', look) && std::memchr(data, '\r', look);
      first = false;
    }
    if (crLines) std::replace(data, data + n, static_cast<unsigned char>('\r'), static_cast<unsigned char>('\n'));
    // A line that begins with byte 26 ends the file.
    for (std::size_t k = 0; k < n; ++k) {
      const void* at = std::memchr(data + k, 26, n - k);
      if (!at) break;
      k = static_cast<std::size_t>(static_cast<const unsigned char*>(at) - data);
      if (k == 0 ? lineStart : data[k - 1] == '\n') {
        n = k;
        more = false;
        break;
      }
    }
    if (n > 0) lineStart = data[n - 1] == '\n';
    // Every CR is dropped: a lone CR vanishes, CR LF ends a line.
    if (auto* cr = static_cast<unsigned char*>(std::memchr(data, '\r', n))) {
      unsigned char* out = cr;
      const unsigned char* end = data + n;
      for (const unsigned char* from = cr + 1; from < end;) {
        auto* next = static_cast<const unsigned char*>(std::memchr(from, '\r', static_cast<std::size_t>(end - from)));
        const unsigned char* stop = next ? next : end;
        std::memmove(out, from, static_cast<std::size_t>(stop - from));
        out += stop - from;
        from = stop + 1;
      }
      n = static_cast<std::size_t>(out - data);
    }
    std::size_t i = 0;
    for (;;) {
      if (!inWord) {
        while (i < n && kind[data[i]] != 2) ++i;
        if (i == n) break;
        inWord = true;
        length = 0;
      }
      const std::size_t begin = i;
      while (i < n && kind[data[i]] != 0) ++i;
      const std::size_t room = kMaxKey - length;
      const std::size_t copy = i - begin < room ? i - begin : room;
      for (std::size_t j = 0; j < copy; ++j) word[length + j] = static_cast<char>(upper[data[begin + j]]);
      length += copy;
      if (i == n) break;  // the word may go on in the next chunk
      take(std::string_view(word, length));
      inWord = false;
    }
  }
  if (inWord) take(std::string_view(word, length));
}

}  // namespace words
