// The HTML report of a words run: the frequency table (sortable), the
// rank-frequency plot on log-log axes and the cumulative coverage curve.
#pragma once

#include <string>

#include "words/counting.h"

namespace words {

// How many rows the frequency table shows at most.
constexpr std::size_t kTableRows = 5000;

// The page (UTF-8, self-contained) for the counts of `run`.
std::string HtmlReport(const WordsState& state, RunData& run);

}  // namespace words
