// The word rules a run reads by: the lists folder's wordrules.txt, loaded at
// the start of each pass. Without the file (or with --no-rules) the reader is
// null and nothing of the run asks for it again.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/wordrules.h"

namespace durad {

// The word rules of a lists folder, beside its lists.
constexpr const char* kWordRulesFile = "wordrules.txt";

struct RunWordRules {
  std::shared_ptr<const vp::WordReader> reader;  // null: the texts are read as the class table alone cuts them
  std::string file;                              // as the log names it
  std::vector<vp::RulesProblem> problems;        // lines of the file left out
};

}  // namespace durad
