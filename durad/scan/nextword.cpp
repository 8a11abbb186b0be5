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

bool NextWordView(std::string_view line, std::size_t& pos, std::string_view& word, const vp::CharClassTable& classes,
                  bool ignoreAngle) {
  word = {};
  const std::size_t n = line.size();
  if (pos < 1 || pos > n) return false;
  const char* text = line.data();
  std::size_t i = pos - 1;  // 0-based from here on
  for (;;) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (classes[c] == 2) break;
    if (ignoreAngle && c == '<') {
      while (i < n && text[i] != '>') ++i;
    }
    if (++i >= n) {
      pos = i + 1;
      return false;
    }
  }
  const std::size_t begin = i;
  const std::size_t limit = n - begin < kMaxWord ? n : begin + kMaxWord;
  while (i < limit && classes[static_cast<unsigned char>(text[i])] != 0) ++i;
  word = std::string_view(text + begin, i - begin);
  pos = i + 1;
  return true;
}

}  // namespace durad
