/*
 * Cuts words out of a line by character class. The public functions share the Scan template, which
 * works with either the full class table or the quicker ScanClasses. A caller starts with pos at 1
 * and passes it back unchanged until the result is false.
 */
#include "durad/scan/nextword.h"

#include "durad/store/wordnode.h"

namespace durad {

bool NextWord(std::string_view line, std::size_t& pos, std::string& word, const vp::CharClassTable& classes,
              bool ignoreAngle) {
  std::string_view view;
  const bool found = NextWordView(line, pos, view, classes, ignoreAngle);
  word.assign(view);
  return found;
}

// Only a pointer to the table is kept, for characters outside the two arrays, so the table must
// outlive this object.
ScanClasses::ScanClasses(const vp::CharClassTable& classes) : table(&classes) {
  for (std::size_t c = 0; c < ascii.size(); ++c) ascii[c] = classes.cls[c];
  two.fill(0);
  for (std::uint32_t cp = 0x80; cp < two.size(); ++cp) two[cp] = classes.Of(cp);
}

namespace {

template <typename Classes>
bool Scan(std::string_view line, std::size_t& pos, std::string_view& word, const Classes& classes, bool ignoreAngle) {
  word = {};
  const std::size_t n = line.size();
  // After a word that ends the line, pos is n + 1, so the next call stops here.
  if (pos < 1 || pos > n) return false;
  const char* text = line.data();
  const char* const end = text + n;
  std::size_t i = pos - 1;  // 0-based from here on
  int length = 1;
  for (;;) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      if (classes[c] == 2) break;
      // The skip halts on '>' and the step below passes it. With no '>' the rest of the line is
      // skipped.
      if (ignoreAngle && c == '<') {
        while (i < n && text[i] != '>') ++i;
      }
      ++i;
    } else {
      if (classes.At(text + i, end, length) == 2) break;
      i += static_cast<std::size_t>(length);
    }
    if (i >= n) {
      pos = i + 1;
      return false;
    }
  }
  // A word runs over characters of a class other than 0, 30 at most: ASCII a
  // byte at a time, then any other characters one by one.
  const std::size_t begin = i;
  // This loop takes only ASCII, so a limit in bytes is also one in characters.
  const std::size_t limit = n - begin < kMaxWord ? n : begin + kMaxWord;
  while (i < limit) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80 || classes[c] == 0) break;
    ++i;
  }
  if (i < n && static_cast<unsigned char>(text[i]) >= 0x80) {
    // The count goes on from the ASCII part: after 10 letters, up to 20 more characters fit, and
    // one of two bytes counts once.
    for (std::size_t chars = i - begin; i < n && chars < kMaxWord; ++chars) {
      const auto c = static_cast<unsigned char>(text[i]);
      if (c < 0x80) {
        if (classes[c] == 0) break;
        ++i;
      } else {
        if (classes.At(text + i, end, length) == 0) break;
        i += static_cast<std::size_t>(length);
      }
    }
  }
  word = std::string_view(text + begin, i - begin);
  // In "CAT DOG" the first call returns CAT with pos 4, the second DOG with pos 8. A run over the
  // limit continues from its next character.
  pos = i + 1;
  return true;
}

}  // namespace

bool NextWordView(std::string_view line, std::size_t& pos, std::string_view& word, const vp::CharClassTable& classes,
                  bool ignoreAngle) {
  return Scan(line, pos, word, classes, ignoreAngle);
}

bool NextWordView(std::string_view line, std::size_t& pos, std::string_view& word, const ScanClasses& classes,
                  bool ignoreAngle) {
  return Scan(line, pos, word, classes, ignoreAngle);
}

}  // namespace durad
