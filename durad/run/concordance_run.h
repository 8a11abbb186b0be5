// A concordance of texts read as a run against a lists folder reads them: the
// folder's character classes and word rules, the run's encodings. For the
// command line and the window alike.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "common/encoding.h"
#include "durad/report/concordance.h"
#include "durad/run/context.h"

namespace durad {

struct ConcordanceReading {
  std::string listsFolder;  // ending in '/'; "" the current folder
  vp::ReadEncoding textEncoding = vp::ReadEncoding::Auto;
  vp::ReadEncoding listEncoding = vp::ReadEncoding::Auto;
  bool wordRules = true;  // the folder's wordrules.txt, where it has one
  bool ignoreAngle = false;
};

// Sets `run` to read as `how` says: its folder, encodings, classes and rules.
// False when the rules file cannot be read (told in the run's log). Throws vp::IoError.
bool PrepareConcordance(RunContext& run, const ConcordanceReading& how);

// A word as the lists and the texts read it: NFC, upper case (the rules'
// casing), folded as the rules fold, at most 30 characters.
std::string AsCounted(const RunContext& run, std::string word);

struct ConcordanceFound {
  std::vector<ConcordanceLine> lines;  // in text order
  std::vector<std::string> leftOut;    // the texts not read, and why ("a.txt not found")
  std::size_t textsRead = 0;
};

// The lines of `query` in `texts`, read by a prepared `run`. Throws vp::IoError.
ConcordanceFound FindConcordance(const RunContext& run, ConcordanceQuery query, const std::vector<std::string>& texts,
                                 std::size_t width, const ConcordanceReading& how);

}  // namespace durad
