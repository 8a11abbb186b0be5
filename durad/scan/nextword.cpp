#include "durad/scan/nextword.h"

#include "durad/store/wordnode.h"

namespace durad {

bool NextWord(const std::string& line, std::size_t& pos, std::string& word, const vp::CharClassTable& classes,
              bool ignoreAngle) {
  word.clear();
  const std::size_t n = line.size();
  if (pos < 1 || pos > n) return false;
  auto cls = [&](std::size_t p) { return classes[static_cast<unsigned char>(line[p - 1])]; };
  for (;;) {
    if (cls(pos) == 2) break;
    if (ignoreAngle && line[pos - 1] == '<') {
      while (pos <= n && line[pos - 1] != '>') ++pos;
    }
    ++pos;
    if (pos > n) return false;
  }
  const std::size_t begin = pos;
  while (pos <= n && pos - begin < kMaxWord && cls(pos) != 0) ++pos;
  word.assign(line, begin - 1, pos - begin);
  return true;
}

}  // namespace durad
