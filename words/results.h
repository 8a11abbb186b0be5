// The results file of words: header, alphabetical list, frequency list.
#pragma once

#include "common/replacement.h"
#include "words/counting.h"

namespace words {

// Writes the results into the begun file `out` and adds the closing progress
// lines; the caller commits the file. Throws vp::IoError.
void WriteResults(const WordsState& state, RunData& run, RunView& view, vp::ReplacementFile& out);

}  // namespace words
