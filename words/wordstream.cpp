#include "words/wordstream.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "common/unicode.h"

namespace words {
namespace {

constexpr std::size_t kLongestRun = 16;  // chunks of word bytes kept whole in one
constexpr std::size_t kLook = 64 * 1024;       // how far CR-only line ends are looked for

}  // namespace

WordBytes::WordBytes(const vp::CharClassTable& table) : classes(&table) {
  for (int c = 0; c < 256; ++c) {
    const std::uint8_t cls = table[static_cast<unsigned char>(c)];
    kind[c] = c >= 0x80 ? kDecode : static_cast<unsigned char>(cls == 0 ? 0 : (cls == 2 ? 2 : 1));
    if (c < 0x80) upper[c] = static_cast<unsigned char>(vp::UpperOf(static_cast<std::uint32_t>(c)));
  }
  for (std::uint32_t cp = 0; cp < kTwoByteEnd; ++cp) {
    const std::uint8_t cls = cp < 0x80 ? 0 : table.Of(cp);
    twoKind[cp] = static_cast<unsigned char>(cls == 0 ? 0 : (cls == 2 ? 2 : 1));
    const std::uint32_t up = vp::UpperOf(cp);
    twoUpper[cp] = up >= 0x80 && up < kTwoByteEnd ? static_cast<std::uint16_t>((0xC0 | up >> 6) << 8 | (0x80 | (up & 0x3F))) : 0;
  }
  kind[static_cast<unsigned char>('\n')] = 0;
  kind[static_cast<unsigned char>('\r')] = 0;  // it is taken out before words are cut
  for (int c = 0; c < 256; ++c) {
    inWord[c] = kind[c] == 1 || kind[c] == 2;
    mayBegin[c] = kind[c] == 2 || kind[c] == kDecode;
  }
}

bool WordStream::ReadMore(ChunkBuffer& text) {
  const std::size_t from = text.size();
  // A small file needs no more than its size (and room for the decoder).
  const std::size_t hint = source_.SizeHint();
  std::size_t want = hint > 0 && hint + 64 < chunk_ ? hint + 64 : chunk_;
  if (!started_) want = std::max(want, vp::StreamDecoder::kLookAhead + 64);  // what the file is shows there
  text.resize(from + want);
  std::size_t n = source_.Read(text.data() + from, want);
  if (!started_) {
    started_ = true;
    for (std::size_t m; n > 0 && n < kLook;) {
      if (from + n + 8 > text.size()) text.resize(from + n + chunk_);
      if ((m = source_.Read(text.data() + from + n, text.size() - from - n)) == 0) break;
      n += m;
    }
    const std::size_t look = std::min(n, kLook);
    crLines_ = !std::memchr(text.data() + from, '\n', look) && std::memchr(text.data() + from, '\r', look);
  }
  text.resize(from + n);
  if (n == 0) return false;
  char* data = text.data() + from;
  if (crLines_) std::replace(data, data + n, '\r', '\n');
  // A line that begins with byte 26 ends the file.
  for (std::size_t k = 0; k < n; ++k) {
    const void* at = std::memchr(data + k, 26, n - k);
    if (!at) break;
    k = static_cast<std::size_t>(static_cast<const char*>(at) - data);
    if (k == 0 ? lineStart_ : data[k - 1] == '\n') {
      endedEarly_ = TextFollows(std::string_view(data + k + 1, n - k - 1));
      text.resize(from + k);
      ended_ = true;
      return k > 0;
    }
  }
  lineStart_ = data[n - 1] == '\n';
  return true;
}

// Whether anything but more end marks and line ends follows an end mark: a
// text whose last line is a lone end mark (as old editors wrote) ends where it should.
bool WordStream::TextFollows(std::string_view rest) {
  std::vector<char> more(1 << 16);
  for (;;) {
    if (rest.find_first_not_of("\x1A\r\n") != std::string_view::npos) return true;
    const std::size_t n = source_.Read(more.data(), more.size());
    if (n == 0) return false;
    rest = std::string_view(more.data(), n);
  }
}

bool WordStream::NextChunk(const WordBytes& bytes, TextChunk& chunk) {
  chunk.text.swap(carry_);
  carry_.clear();
  chunk.glued = glueNext_;
  glueNext_ = false;
  for (;;) {
    if (!ended_ && chunk.text.size() < chunk_ / 2 && !ReadMore(chunk.text)) ended_ = true;
    if (ended_) return !chunk.text.empty();
    if (chunk.text.size() < chunk_ / 2) continue;
    // Cut after the last byte that ends a word; a CR is not one, as it is dropped.
    std::size_t cut = chunk.text.size();
    while (cut > 0) {
      const auto c = static_cast<unsigned char>(chunk.text[cut - 1]);
      if (bytes.kind[c] == 0 && c != '\r') break;
      --cut;
    }
    if (cut == 0 && chunk.text.size() < kLongestRun * chunk_) {
      if (!ReadMore(chunk.text)) ended_ = true;
      continue;
    }
    if (cut == 0) {
      glueNext_ = true;
      return true;
    }
    carry_.assignTail(chunk.text, cut);
    chunk.text.resize(cut);
    return true;
  }
}

}  // namespace words
