// The words of texts counted without a view, as a run reads and cuts them: a
// reference corpus, and the texts again when they are cut into equal parts.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/encoding.h"
#include "words/reading.h"
#include "words/unitcounts.h"
#include "words/wordtypes.h"

namespace words {

struct CorpusCounts {
  long long tokens = 0;
  WordTypes types;
  bool unicodeRead = false;  // some text was read as Unicode
};

// Adds the words of `files` to `into`, on `threads` threads. Throws
// vp::IoError, naming the text that could not be read.
void CountTexts(const std::vector<std::string>& files, const Reading& reading, vp::ReadEncoding how,
                int threads, CorpusCounts& into);

// Every word of `files` in order, on this thread, with the text's number (from 0).
void EachWordInOrder(const std::vector<std::string>& files, const Reading& reading, vp::ReadEncoding how,
                     const std::function<void(std::size_t text, std::string_view word)>& take);

// The words of `files`, `tokens` in all, cut into `parts` parts of equal
// size: part p (from 0) holds the words from floor(p * tokens / parts) on,
// so sizes differ by one word at most. Each part is a unit, "part1" ... ;
// counted on `threads` threads. Throws vp::IoError.
void CountParts(const std::vector<std::string>& files, const Reading& reading, vp::ReadEncoding how,
                int parts, long long tokens, UnitCounts& into, int threads);

}  // namespace words
