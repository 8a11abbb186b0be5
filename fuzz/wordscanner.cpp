// durad's word scanner with an arbitrary class table: the first 256 bytes are
// the classes, the rest one line. The line cut into pieces where SafeCut
// allows (of a size the first byte gives) has the words of the whole line,
// and so do the quick ways of cutting it.
#include <string>
#include <vector>

#include "common/text.h"
#include "common/unicode.h"
#include "durad/scan/piececut.h"

#include "common/charclass.h"
#include "durad/scan/nextword.h"
#include "durad/scan/uppercut.h"
#include "durad/store/wordnode.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/targets.h"

int vpfuzz::FuzzWordScanner(const std::uint8_t* data, std::size_t size) {
  if (size < 256) return 0;
  vp::CharClassTable classes;
  for (int c = 1; c < 256; ++c) classes.cls[static_cast<std::size_t>(c)] = data[c] % 3;
  const bool ignoreAngle = data[0] & 1;
  // Text reaches the scanner decoded: valid UTF-8.
  const std::string line = vp::ValidUtf8(std::string_view(reinterpret_cast<const char*>(data + 256), size - 256));
  std::size_t pos = 1, viewPos = 1, words = 0;
  std::string word;
  std::string_view view;
  while (durad::NextWord(line, pos, word, classes, ignoreAngle)) {
    FUZZ_CHECK(durad::NextWordView(line, viewPos, view, classes, ignoreAngle));
    FUZZ_CHECK(view == word && viewPos == pos);  // both scans agree
    FUZZ_CHECK(!word.empty() && vp::CharCount(word) <= durad::kMaxWord);
    const char* const end = word.data() + word.size();
    int length = 1;
    FUZZ_CHECK(classes.At(word.data(), end, length) == 2);  // a word begins with a letter
    for (const char* p = word.data(); p < end; p += length) FUZZ_CHECK(classes.At(p, end, length) != 0);
    FUZZ_CHECK(++words <= line.size());  // every word moves on
  }
  FUZZ_CHECK(!durad::NextWordView(line, viewPos, view, classes, ignoreAngle));

  auto wordsOf = [&](const std::string& text, std::vector<std::string>& into) {
    const std::string upper = vp::Upper(text);
    std::string w;
    for (std::size_t at = 1; durad::NextWord(upper, at, w, classes, ignoreAngle);) into.push_back(w);
  };
  std::vector<std::string> whole, pieces;
  wordsOf(line, whole);
  // Upper-casing and cutting in one pass, where it takes the line, gives the
  // same words; the classes looked up give the same words as worked out.
  {
    const durad::UpperCut cutter(classes);
    std::string text = line;
    std::vector<std::string> once;
    if (durad::UpperAndCutWords(text.data(), text.size(), cutter, ignoreAngle,
                                [&](std::size_t at, std::size_t n) { once.emplace_back(text, at, n); })) {
      FUZZ_CHECK(once == whole);
    }
    const std::string upper = vp::Upper(line);
    const durad::ScanClasses looked(classes);
    std::vector<std::string> byTable;
    std::string_view w;
    for (std::size_t at = 1; durad::NextWordView(upper, at, w, looked, ignoreAngle);) byTable.emplace_back(w);
    FUZZ_CHECK(byTable == whole);
  }
  const durad::RawClasses raw(classes);
  const std::size_t pieceSize = (data[0] >> 1) % 32 + 1;
  for (std::size_t from = 0; from < line.size();) {
    std::size_t want = pieceSize, cut = 0;
    while (from + want < line.size() &&
           (cut = durad::SafeCut(std::string_view(line).substr(from, want), raw, ignoreAngle)) == 0) {
      want *= 2;
    }
    if (from + want >= line.size()) cut = line.size() - from;  // the rest is the line's end
    FUZZ_CHECK(cut > 0 && cut <= want);
    wordsOf(line.substr(from, cut), pieces);
    from += cut;
  }
  FUZZ_CHECK(pieces == whole);
  return 0;
}

FUZZ_TARGET(vpfuzz::FuzzWordScanner)
