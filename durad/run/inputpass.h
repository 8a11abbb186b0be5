// The pass over one input file: every word into the word tree.
#pragma once

#include <string>

namespace durad {

struct RunContext;

// Reads `filename` line by line, upper-cased and trimmed, and counts its words.
// Word Perfect documents are skipped. Throws vp::IoError when it cannot be read.
void ReadInputFile(RunContext& run, const std::string& filename);

}  // namespace durad
