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

// Notes the words of one batch, in the order of the text. Not thread-safe; one
// per batch, on the thread that cuts it.
class CapitalsNoter {
 public:
  // A new batch: what came before it is not known, so its first word starts a sentence.
  void Begin();
  // A piece of a line as read (`original`) and upper-cased (`upper`, of the
  // same length); its words follow, then End.
  void Start(std::string_view original, std::string_view upper);
  // A word of the piece: `offset` and `length` in it, `hash` of its upper case.
  void Word(std::size_t offset, std::size_t length, std::uint64_t hash) {
    // Most words begin with a small letter: nothing to note, nothing to look back at.
    const auto c = static_cast<unsigned char>(original_[offset]);
    if (c < 0x80 && (c < 'A' || c > 'Z')) {
      if (c >= 'a' && c <= 'z') heading_ = Heading::No;
      firstWord_ = false;
      after_ = offset + length;
      return;
    }
    Capital(offset, length, hash);
  }
  void End();
  // A piece whose upper case changed its length: its words tell nothing, and the next begins a sentence.
  void Skip() { sentenceStart_ = true; }
  // The batch's words, each once, and empties the noter.
  CapitalsPiece Take();

 private:
  void Capital(std::size_t offset, std::size_t length, std::uint64_t hash);
  void Add(std::uint64_t hash, bool telling);
  bool InHeading();

  // The words seen, by hash, open addressing; an entry written 0 times is free.
  std::vector<CapitalsEntry> seen_;
  std::size_t used_ = 0;
  std::string_view original_, upper_;
  std::size_t after_ = 0;  // the end of the piece's last word
  enum class Heading { Unknown, Yes, No } heading_ = Heading::Unknown;
  bool firstWord_ = true;      // no word of the piece yet
  bool sentenceStart_ = true;  // the piece's first word starts a sentence
};

// The pieces of a text as one.
TextCapitals JoinedCapitals(std::vector<CapitalsPiece> pieces);

// Whether `text` (between two words, or before the first) ends a sentence.
bool EndsSentence(std::string_view between);

}  // namespace durad
