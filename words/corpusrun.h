// The corpus analyses of a run (CorpusOptions), between its counting and its
// writing: the checks before any text is read, the passes after the texts
// are counted, and the tables they write.
#pragma once

#include "common/replacement.h"
#include "common/wordrules.h"
#include "words/counting.h"

namespace words {

// Whether the counting pass keeps each text's counts (for the tidy table,
// and for the report's dispersion over two texts or more).
bool KeepsCountsByText(const WordsState& state, const RunView& view);

// Before any text is read: no table may be an input or another output, and
// every reference must exist. False, after telling the user, when the run
// cannot go on.
bool CheckCorpusRun(const WordsState& state, RunView& view);

// After the texts are counted: the equal parts, the n-grams, the reference
// and the keywords, each with its progress lines. False, after telling the
// user, when the reference cannot be read. The texts are read by `rules`
// too when there are any. Throws vp::IoError.
bool CountCorpusExtras(WordsState& state, RunData& run, RunView& view, const vp::WordRules* rules);

// The tidy tables asked for, each finished and added to `change`.
void WriteCorpusTables(const WordsState& state, RunData& run, vp::ReplacementSet& change);

// The reference section of the results file (after the lists), in its style:
// fixed columns, or commas with --csv.
void WriteKeywordSection(const RunData& run, bool csv, vp::ReplacementFile& out);

}  // namespace words
