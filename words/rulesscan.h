// words' scan with word rules (--rules): the forms ScanChunk cuts, with the
// rules' classes, become the words the rules read them as, as durad reads
// the texts for the lists beside the same file.
#pragma once

#include <cstring>
#include <string>
#include <string_view>

#include "common/wordrules.h"
#include "words/wordstream.h"

namespace words {

// Calls `take` with every word of `chunk` as `rules` read it. `bytes` must be
// made from rules.scanClasses().
template <typename F>
void ScanChunkByRules(const WordBytes& bytes, const vp::WordReader& rules, TextChunk& chunk, const F& take) {
  if (rules.ChangesBeforeUpper()) {
    // A language's own capitals (Turkish i: İ) before the scan upper-cases the rest.
    const std::string mapped = rules.BeforeUpper(std::string_view(chunk.text.data(), chunk.text.size()));
    chunk.text.resize(mapped.size());
    if (!mapped.empty()) std::memcpy(chunk.text.data(), mapped.data(), mapped.size());
  }
  vp::ReadWords read;
  ScanChunk(bytes, chunk, [&](std::string_view form) {
    if (rules.Plain(form)) {
      take(form);
      return;
    }
    read.clear();
    rules.Read(form, read);
    for (std::size_t i = 0; i < read.size(); ++i) take(read[i]);
  });
}

}  // namespace words
