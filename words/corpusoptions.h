// What a run makes beyond its word list, for corpus research: the tidy table,
// keywords against a reference corpus, n-grams, and dispersion over equal
// parts of the texts. All of it is off by default; a run with none of it
// writes exactly what it wrote before.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "words/keyness.h"

namespace words {

struct Reference;

struct CorpusOptions {
  std::string table;  // the tidy table of types; "" for none
  // Texts and tables the keywords are found against; none: no keywords.
  std::vector<std::string> reference;
  // The reference once counted, for the further runs of a batch.
  std::shared_ptr<const Reference> counted;
  int ngramMin = 0, ngramMax = 0;  // 0: no n-grams
  int parts = 0;  // dispersion over this many equal parts of the texts; 0: over the texts
  long long minFreq = 1;  // of an n-gram; of a keyword in both corpora together
  int minRange = 1;       // of an n-gram
  KeywordOptions keywords;
  std::size_t ngramMemory = std::size_t{1024} << 20;

  bool Any() const { return !table.empty() || !reference.empty() || ngramMax > 0 || parts > 0; }
};

// Where the keyword and n-gram tables go: beside the tidy table when there is
// one (t.csv: t_keywords.csv, t_ngrams.csv), else beside the results file
// (r_result.txt: r_result_keywords.csv).
std::string KeywordTableName(const CorpusOptions& options, const std::string& resultsFile);
std::string NgramTableName(const CorpusOptions& options, const std::string& resultsFile);

}  // namespace words
