// words-cli's options for corpus research (--table, --reference, --ngrams,
// --parts, --concord, --batch ...), parsed apart from the window's options,
// and the two commands they add: a batch of runs, and a concordance.
#pragma once

#include <string>
#include <vector>

#include "common/console.h"
#include "words/console_view.h"
#include "words/corpusoptions.h"

namespace words::cli {

struct CorpusArguments {
  bool batch = false;
  std::string table;
  std::vector<std::string> reference;  // as given
  std::string ngrams;                   // "2..5", "3"
  long long minFreq = 1;
  int minRange = 1;
  double maxP = 0.0001;
  std::string correction = "bonferroni";
  int parts = 0;
  long long ngramMemoryMb = 1024;
  std::string concord;  // the pattern; "" for no concordance
  int context = 40;
  std::string sort;     // text, left, right
};

// The options' lines of the usage.
extern const char* const kCorpusUsage;

// 1 when argv[i] is one of these options (`i` then at its last argument), 0
// when it is none of them, -1 after a usage error (`problem` set).
int ParseCorpusOption(int argc, char** argv, int& i, CorpusArguments& args, std::string& problem);

// The options of a run; false after a usage error (`problem` set), or when a
// reference list or folder cannot be read (`problem` starting "cannot").
bool SettleCorpus(const CorpusArguments& args, CorpusOptions& corpus, std::string& problem);

// --batch: one run per text, each with its results (and tables) named after
// it, beside it or in the folder `save` names. The exit status.
int RunBatch(vp::AnswerPolicy policy, const ConsoleOptions& options, const CorpusOptions& corpus,
             const std::string& save, const std::vector<std::string>& texts);

// --concord: the lines to standard output. The exit status.
int RunConcordance(const CorpusArguments& args, const ConsoleOptions& options, const std::vector<std::string>& texts);

}  // namespace words::cli
