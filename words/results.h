// The results file of words: header, alphabetical list, frequency list.
#pragma once

#include "common/textio.h"
#include "words/counting.h"

namespace words {

// Writes the results into the open file `out`, adds the closing progress lines
// and closes it. Throws vp::IoError.
void WriteResults(const WordsState& state, RunData& run, RunView& view, vp::TextWriter& out);

}  // namespace words
