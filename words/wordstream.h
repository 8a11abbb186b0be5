// Cuts a text file into chunks that end after a separator, so that no word
// spans two chunks and each can be scanned on a thread of its own. The chunks
// are bounded: a line of any length costs no more memory than a few of them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#include "common/charclass.h"
#include "common/largepages.h"
#include "common/textio.h"
#include "common/unicode.h"
#include "words/wordtypes.h"

namespace words {

// What each character does to a word: 0 ends it, 1 continues it, 2 begins
// (or continues) it. Bytes of ASCII are looked up here; every other byte
// (kDecode) is part of a character looked up in the class table.
struct WordBytes {
  explicit WordBytes(const vp::CharClassTable& classes);
  static constexpr unsigned char kDecode = 3;
  unsigned char kind[256];
  unsigned char inWord[256];    // 1 for an ASCII byte that continues a word
  unsigned char mayBegin[256];  // 1 for an ASCII byte that begins a word, and every other byte
  unsigned char upper[128];
  // Two-byte characters (U+0080 to U+07FF: the accented Latin letters, Greek,
  // Cyrillic, Armenian, Hebrew, Arabic) by code point: their kind, and their
  // upper case's two bytes (0 when it is longer).
  static constexpr std::uint32_t kTwoByteEnd = 0x800;
  unsigned char twoKind[kTwoByteEnd];
  std::uint16_t twoUpper[kTwoByteEnd];
  const vp::CharClassTable* classes;
  // The kind of the character at `p` (before `end`), and its length.
  unsigned char KindAt(const unsigned char* p, const unsigned char* end, int& length) const {
    if (*p < 0x80) {
      length = 1;
      return kind[*p];
    }
    const std::uint8_t cls = classes->At(reinterpret_cast<const char*>(p), reinterpret_cast<const char*>(end), length);
    return static_cast<unsigned char>(cls == 0 ? 0 : (cls == 2 ? 2 : 1));
  }
};

// Bytes that are not zeroed when the buffer grows: a chunk is filled by reading.
class ChunkBuffer {
 public:
  char* data() { return data_.get(); }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  char operator[](std::size_t i) const { return data_[i]; }
  // Makes room for `size` bytes, keeping those held; new bytes are undefined.
  void resize(std::size_t size) {
    if (size > data_.size()) {
      vp::LargeArray<char> grown(vp::LargeCapacity(std::max(size, data_.size() * 2)));
      if (size_ > 0) std::memcpy(grown.get(), data_.get(), size_);
      data_ = std::move(grown);
    }
    size_ = size;
  }
  void clear() { size_ = 0; }
  void swap(ChunkBuffer& other) {
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
  }
  // Holds `from`'s bytes from `at` on.
  void assignTail(ChunkBuffer& from, std::size_t at) {
    resize(from.size() - at);
    if (size_ > 0) std::memcpy(data(), from.data() + at, size_);
  }

 private:
  vp::LargeArray<char> data_;
  std::size_t size_ = 0;
};

struct TextChunk {
  ChunkBuffer text;
  // The chunk before was cut inside a run of word bytes (16 chunks without a
  // separator): the run's rest, past the 40 characters a word keeps, is skipped.
  bool glued = false;
};

class WordStream {
 public:
  // Throws vp::IoError. The text is decoded into UTF-8 as it streams in.
  // Chunks hold about `chunkBytes`; a run of word bytes 16 times as long is cut.
  static constexpr std::size_t kChunkBytes = 1 << 20;
  WordStream(const std::string& path, vp::ReadEncoding how, std::size_t chunkBytes = kChunkBytes)
      : source_(path, how), chunk_(std::max<std::size_t>(chunkBytes, 16)) {}

  // The next chunk of the text, false at its end. Lines end at LF; CRs are
  // dropped by ScanChunk (CR LF ends a line, a lone CR vanishes), unless the
  // file has CRs but no LF in its first 64 KB: then CRs end lines. A line that
  // begins with byte 26 ends the file.
  bool NextChunk(const WordBytes& bytes, TextChunk& chunk);

  // Every word of the text, in order (NextChunk and ScanChunk on one thread).
  template <typename F>
  void ForEachWord(const vp::CharClassTable& classes, const F& take) {
    const WordBytes bytes(classes);
    TextChunk chunk;
    while (NextChunk(bytes, chunk)) ScanChunk(bytes, chunk, take);
  }

  const vp::StreamDecoder& decoder() const { return source_.decoder(); }
  // The text ended at a line beginning with byte 26, with more text after it.
  bool endedEarly() const { return endedEarly_; }
  std::uint64_t bytesRead() const { return source_.bytesRead(); }
  std::size_t size() const { return source_.SizeHint(); }

 private:
  // Appends what the file gives next to `text`; false at the end of the file.
  bool ReadMore(ChunkBuffer& text);
  bool TextFollows(std::string_view rest);

  vp::TextSource source_;
  std::size_t chunk_;
  ChunkBuffer carry_;      // read beyond the last chunk's cut
  bool started_ = false;
  bool crLines_ = false;
  bool lineStart_ = true;  // the last byte read ended a line
  bool ended_ = false;     // end of file, or a line beginning with byte 26
  bool glueNext_ = false;
  bool endedEarly_ = false;
};

// The word that begins at `begin` and whose ASCII beginning, up to `i`, is in
// `word` (`kept` bytes of `chars` characters): reads on to its end, leaves
// `i` there and returns the word upper-cased and cut to 40 characters, in
// `word` or, when its upper case grew too long for it, in `upper`.
[[gnu::noinline]] inline std::string_view FinishWord(const WordBytes& bytes, const unsigned char* data, std::size_t n,
                                                    std::size_t begin, std::size_t& i, std::size_t chars,
                                                    std::size_t kept, char* word, std::string& upper) {
  const unsigned char* kind = bytes.kind;
  const unsigned char* const end = data + n;
  int length = 1;
  unsigned char k;
  // Upper-cased as it is read where a character and its upper case are one
  // or two bytes; any other character is upper-cased after.
  std::size_t out = kept;
  bool done = true;
  while (i < n) {
    // A run of two-byte letters whose upper cases are two bytes (Greek,
    // Cyrillic, accented Latin): two bytes at a time.
    for (; chars < kMaxKey && i + 1 < n; i += 2, ++chars) {
      const unsigned char lead = data[i], next = data[i + 1];
      if (lead < 0xC2 || lead > 0xDF || (next & 0xC0) != 0x80) break;
      const std::uint32_t cp = static_cast<std::uint32_t>((lead & 0x1F) << 6 | (next & 0x3F));
      const std::uint16_t up = bytes.twoUpper[cp];
      if (bytes.twoKind[cp] == 0 || up == 0) break;
      word[out] = static_cast<char>(up >> 8);
      word[out + 1] = static_cast<char>(up & 0xFF);
      out += 2;
      kept = i + 2 - begin;
    }
    if (i >= n) break;
    const unsigned char c = data[i];
    k = kind[c];
    if (k != WordBytes::kDecode) {
      if (k == 0) break;
      if (chars++ < kMaxKey) word[out++] = static_cast<char>(bytes.upper[c]), kept = i + 1 - begin;
      ++i;
      continue;
    }
    if (c >= 0xC2 && c <= 0xDF && i + 1 < n && (data[i + 1] & 0xC0) == 0x80) {
      const std::uint32_t cp = static_cast<std::uint32_t>((c & 0x1F) << 6 | (data[i + 1] & 0x3F));
      if ((k = bytes.twoKind[cp]) == 0) break;
      if (chars++ < kMaxKey) {
        const std::uint16_t up = bytes.twoUpper[cp];
        word[out++] = static_cast<char>(up ? up >> 8 : c);
        word[out++] = static_cast<char>(up ? up & 0xFF : data[i + 1]);
        done = done && up != 0;
        kept = i + 2 - begin;
      }
      i += 2;
      continue;
    }
    if (bytes.KindAt(data + i, end, length) == 0) break;
    if (chars++ < kMaxKey) {
      std::memcpy(word + out, data + i, static_cast<std::size_t>(length));
      out += static_cast<std::size_t>(length);
      done = false;
      kept = i + static_cast<std::size_t>(length) - begin;
    }
    i += static_cast<std::size_t>(length);
  }
  if (done) return std::string_view(word, out);
  std::memcpy(word, data + begin, kept);  // upper-cased whole, from the text
  std::size_t size = kept;
  if (vp::UpperInPlace(word, size)) return std::string_view(word, size);
  upper.assign(word, size);  // an upper case longer than its lower: finished in a string
  vp::UpperInPlace(upper);
  return upper;
}

// Takes the CRs out of `chunk` (a CR LF ends a line as an LF does, a lone CR
// vanishes), shortening it; returns its new size.
inline std::size_t DropCarriageReturns(TextChunk& chunk) {
  std::size_t n = chunk.text.size();
  if (n == 0) return 0;  // an empty chunk may have no storage at all: nothing to look through
  auto* data = reinterpret_cast<unsigned char*>(chunk.text.data());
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
    chunk.text.resize(n);
  }
  return n;
}

// Hands a word to `take`: with its place in the text, [begin, end), when
// `take` asks for it.
template <typename F>
[[gnu::always_inline]] inline void TakeWord(const F& take, std::string_view word, std::size_t begin, std::size_t end) {
  if constexpr (std::is_invocable_v<const F&, std::string_view, std::size_t, std::size_t>) {
    take(word, begin, end);
  } else {
    (void)begin;
    (void)end;
    take(word);
  }
}

// Calls `take` with every word of the `n` bytes at `data` (which hold no CR),
// upper-cased and cut to 40 characters. A word begins with a class-2
// character and runs over characters of any other non-zero class. `glued`:
// the text begins inside a word that is passed over (see TextChunk).
template <typename F>
void ScanText(const WordBytes& bytes, const unsigned char* data, std::size_t n, bool glued, const F& take) {
  const unsigned char* kind = bytes.kind;
  const unsigned char* const end = data + n;
  std::size_t i = 0;
  int length = 1;
  // The kind of the character at i, its length in `length`.
  auto kindAt = [&](std::size_t at) {
    const unsigned char k = kind[data[at]];
    if (k != WordBytes::kDecode) {
      length = 1;
      return k;
    }
    return bytes.KindAt(data + at, end, length);
  };
  if (glued) {
    while (i < n && kindAt(i) != 0) i += static_cast<std::size_t>(length);
  }
  char word[kMaxKeyBytes];
  std::string upper;
  for (;;) {
    // On to the next character that begins a word.
    for (;;) {
      while (i < n && !bytes.mayBegin[data[i]]) ++i;
      if (i == n) return;
      if (data[i] < 0x80 || bytes.KindAt(data + i, end, length) == 2) break;
      i += static_cast<std::size_t>(length);
    }
    const std::size_t begin = i;
    // ASCII first, a byte at a time; any other character ends the fast way.
    while (i < n && bytes.inWord[data[i]]) ++i;
    const bool ascii = i == n || data[i] < 0x80;
    std::size_t chars = i - begin;
    std::size_t kept = chars < kMaxKey ? chars : kMaxKey;  // bytes of the word's first 40 characters
    // Upper-cased eight bytes at a time (all ASCII, and what follows the word
    // in the chunk is upper-cased into the buffer with it, unused), then one by one.
    std::size_t j = 0;
    for (; j < kept && begin + j + 8 <= n; j += 8) {
      std::uint64_t w;
      std::memcpy(&w, data + begin + j, 8);
      w = vp::UpperAsciiLettersOf8(w);
      std::memcpy(word + j, &w, 8);
    }
    for (; j < kept; ++j) word[j] = static_cast<char>(bytes.upper[data[begin + j]]);
    if (ascii) {
      TakeWord(take, std::string_view(word, kept), begin, i);
      continue;
    }
    std::size_t past = i;  // a copy, so that `i` stays in a register
    const std::string_view finished = FinishWord(bytes, data, n, begin, past, chars, kept, word, upper);
    i = past;
    TakeWord(take, finished, begin, i);
  }
}

// Calls `take` with every word of `chunk` (see ScanText), after taking its CRs out.
template <typename F>
void ScanChunk(const WordBytes& bytes, TextChunk& chunk, const F& take) {
  const std::size_t n = DropCarriageReturns(chunk);
  ScanText(bytes, reinterpret_cast<const unsigned char*>(chunk.text.data()), n, chunk.glued, take);
}

}  // namespace words
