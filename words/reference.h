// The reference corpus that keywords are found against: texts, read and cut
// as a run's texts are, and tables of types an earlier run wrote (--table),
// together.
#pragma once

#include <string>
#include <vector>

#include "common/charclass.h"
#include "common/encoding.h"
#include "words/corpuscount.h"
#include "words/keyness.h"

namespace words {

struct Reference {
  std::vector<std::string> sources;  // as the user named them
  CorpusCounts counts;
  std::vector<TypeCount> types;  // in ascending word order, the words in `counts`
};

// Counts `sources` into `out`. False with `problem` set when one does not
// exist, cannot be read, or is a table that does not read as one.
bool LoadReference(const std::vector<std::string>& sources, const Reading& reading, vp::ReadEncoding how,
                   int threads, Reference& out, std::string& problem);

}  // namespace words
