// How a text writes its words with capitals, for telling names apart from the
// words to teach. The store keeps words upper case, so this is noted while the
// words are cut, from the text as it was.
//
// An occurrence that begins with a capital letter tells that the word may be a
// name only where a capital says something: not at the start of a sentence
// (the text's first word, one after . ! ? : or an opening quote, or the first
// after a line without words, such as "%" or "* * *") and not
// in a line written without a single lower-case letter (a heading). A word is
// a name in a text when the text writes it with a capital every time and at
// least once where that tells: the caller compares the capitals with the
// word's count in the text.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace durad {

// The occurrences of one word that begin with a capital, and those of them
// where the capital tells.
struct Capitals {
  std::uint32_t written = 0;
  std::uint32_t telling = 0;
};

// One word of a piece of text, by its hash (WordCache::HashOf of its upper case).
struct CapitalsEntry {
  std::uint64_t hash;
  Capitals capitals;
};
// The words of one batch of text that begin with a capital, each once.
using CapitalsPiece = std::vector<CapitalsEntry>;
// A whole text's: every word it ever writes with a capital.
using TextCapitals = std::unordered_map<std::uint64_t, Capitals>;

// Whether `cp` is a capital letter: the upper case of some other letter.
bool IsCapitalLetter(std::uint32_t cp);

// The first bytes of a word that may begin with a capital: A to Z, and the
// first byte of any longer character (which is then decoded).
inline constexpr auto kMayBeCapital = [] {
  std::array<bool, 256> may{};
  for (int c = 'A'; c <= 'Z'; ++c) may[c] = true;
  for (int c = 0x80; c < 0x100; ++c) may[c] = true;
  return may;
}();

// Notes the words of one batch, in the order of the text. Not thread-safe; one
// per batch, on the thread that cuts it.
class CapitalsNoter {
 public:
  // A new batch: what came before it is not known, so its first word starts a sentence.
  void Begin();
  // The words of a piece of a line, as read (`original`) and upper-cased
  // (`upper`, of the same length): `count` words, in the order of the text,
  // each `offset - base` bytes into the piece with `hash` of its upper case.
  template <typename Word>
  void Piece(std::string_view original, std::string_view upper, const Word* words, std::size_t count, std::size_t base) {
    original_ = original;
    upper_ = upper;
    heading_ = Heading::Unknown;
    // Most words begin with a small letter: the loop only looks at each
    // word's first byte, and the few that may begin with a capital look back
    // at the word before them for what stands between.
    const auto* text = reinterpret_cast<const unsigned char*>(original.data()) - base;
    for (std::size_t k = 0; k < count; ++k) {
      if (kMayBeCapital[text[words[k].offset]]) {
        const std::size_t offset = words[k].offset - base;
        Capital(offset, k == 0 ? 0 : words[k - 1].offset - base + words[k - 1].length, k == 0, words[k].hash);
      }
    }
    End(count == 0 ? 0 : words[count - 1].offset - base + words[count - 1].length, count == 0);
  }
  // A piece whose upper case changed its length: its words tell nothing, and the next begins a sentence.
  void Skip() { sentenceStart_ = true; }
  // The batch's words, each once, and empties the noter.
  CapitalsPiece Take();

 private:
  // A word that begins with a capital letter or a byte of a longer character,
  // at `offset`; `after` is the end of the word before it in the piece.
  void Capital(std::size_t offset, std::size_t after, bool firstWord, std::uint64_t hash);
  // The piece ends after its last word, at `after`; `empty`: it had none.
  void End(std::size_t after, bool empty);
  void Add(std::uint64_t hash, bool telling);
  bool InHeading();

  // The words seen, by hash, open addressing; an entry written 0 times is free.
  std::vector<CapitalsEntry> seen_;
  std::size_t used_ = 0;
  std::string_view original_, upper_;
  enum class Heading { Unknown, Yes, No } heading_ = Heading::Unknown;
  bool sentenceStart_ = true;  // the piece's first word starts a sentence
};

// The pieces of a text as one.
TextCapitals JoinedCapitals(std::vector<CapitalsPiece> pieces);

// Whether `text` (between two words, or before the first) ends a sentence.
bool EndsSentence(std::string_view between);

}  // namespace durad
