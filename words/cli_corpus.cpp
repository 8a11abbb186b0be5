/*
 * Turns the corpus options of the command line into the settings of a run, in two steps.
 * ParseCorpusOption takes one option at a time and gathers its value in a CorpusArguments,
 * refusing what is wrong by itself. SettleCorpus runs once all arguments are in, because options
 * may come in any order: it checks those that depend on each other, converts units and expands the
 * references into files. Both report through a problem text and leave the printing and the exit
 * status to the caller.
 */
#include "words/cli_corpus.h"

#include <cstdlib>
#include <iostream>

#include "common/files.h"
#include "common/inputlist.h"

namespace words::cli {
namespace {

// Digits only, so signs, blanks and fractions are refused, and at most 12 of them, so stoll can't
// overflow. `value` is also set when the number is out of range; only the return value tells
// whether it may be used.
bool WholeNumber(const std::string& text, long long low, long long high, long long& value) {
  if (text.empty() || text.size() > 12 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  value = std::stoll(text);
  return value >= low && value <= high;
}

// "N..M" or "N", 2 <= N <= M <= 9.
bool NgramRange(const std::string& text, int& min, int& max) {
  // "2..5" splits into "2" and "5", and "3" stands for 3 to 3. "5..2" fails as b < a, and "2...5"
  // because ".5" isn't a number. `min` and `max` are written only on success.
  const std::size_t dots = text.find("..");
  long long a = 0, b = 0;
  if (dots == std::string::npos) {
    if (!WholeNumber(text, 2, 9, a)) return false;
    b = a;
  } else if (!WholeNumber(text.substr(0, dots), 2, 9, a) || !WholeNumber(text.substr(dots + 2), 2, 9, b) || b < a) {
    return false;
  }
  min = static_cast<int>(a);
  max = static_cast<int>(b);
  return true;
}

}  // namespace

const char* const kCorpusUsage =
    "  --table FILE.csv  also write the tidy table: a row per type with frequency, rank (equal frequencies\n"
    "                    share the first rank), per million, range, Gries's DP and DPnorm, Juilland's D and\n"
    "                    a count per text; UTF-8, RFC 4180, CR LF\n"
    "  --reference REF   keywords against REF: texts, a folder, an @list or a table --table wrote (repeat\n"
    "                    it for more): G2, p, Log Ratio and sign, in the results file and FILE_keywords.csv\n"
    "  --min-freq N      the least frequency of an n-gram, and of a keyword in both corpora (default 1)\n"
    "  --min-range K     the fewest texts (or parts) an n-gram occurs in (default 1)\n"
    "  --max-p P         keywords with p below P (default 0.0001) ...\n"
    "  --correction bonferroni|none   ... divided by the number of types tested (default bonferroni)\n"
    "  --ngrams N..M     also count the runs of N to M words within a line (2 to 9): FILE_ngrams.csv\n"
    "  --ngram-memory MB about the most the n-grams' first pass holds (default 1024)\n"
    "  --parts N         dispersion over N equal parts of the texts instead of over the texts\n"
    "  --batch           one run per text: NAME_result.txt beside each, or in DIR with -o DIR/; with\n"
    "                    --table T.csv each text's table is NAME_T.csv beside its results\n"
    "  --concord WORD    print every place WORD occurs (walk* and w?lk match several words), with its\n"
    "                    text and line, and write nothing\n"
    "  --context N       characters of context each side (default 40)\n"
    "  --sort text|left|right   the lines in text order, or by the words left or right of WORD\n"
    "  INPUT             a text, a folder (its files), @LIST (a file of names, one a line) or a quoted\n"
    "                    pattern ('texts/*.txt') for more texts than a command line holds\n";

int ParseCorpusOption(int argc, char** argv, int& i, CorpusArguments& args, std::string& problem) {
  const std::string a = argv[i];
  // Takes the next argument whatever it looks like, even with a leading dash, and moves `i` onto
  // it; the caller's loop then steps past it.
  auto value = [&](std::string& into) {
    if (i + 1 >= argc) {
      problem = a + " needs a value";
      return false;
    }
    into = argv[++i];
    return true;
  };
  auto number = [&](long long low, long long high, long long& into) {
    std::string v;
    if (!value(v)) return false;
    if (!WholeNumber(v, low, high, into)) {
      problem = a + " needs a whole number from " + std::to_string(low) + " to " + std::to_string(high);
      return false;
    }
    return true;
  };
  long long n = 0;
  std::string v;
  if (a == "--batch") {
    args.batch = true;
  } else if (a == "--table") {
    if (!value(args.table)) return -1;
  } else if (a == "--reference") {
    if (!value(v)) return -1;
    // References add up when the option is repeated; for the other options that take a value the
    // last one given counts.
    args.reference.push_back(v);
  } else if (a == "--ngrams") {
    if (!value(args.ngrams)) return -1;
    int lo = 0, hi = 0;
    // Only a check, so that the error comes with the option: the text is kept and SettleCorpus
    // reads the numbers from it again.
    if (!NgramRange(args.ngrams, lo, hi)) {
      problem = "--ngrams needs N..M or N, from 2 to 9 (--ngrams 2..5)";
      return -1;
    }
  } else if (a == "--min-freq") {
    if (!number(1, 1000000000000LL, args.minFreq)) return -1;
  } else if (a == "--min-range") {
    if (!number(1, 1000000000, n)) return -1;
    // The upper limit of 1000000000 fits an int, so the cast loses nothing.
    args.minRange = static_cast<int>(n);
  } else if (a == "--max-p") {
    if (!value(v)) return -1;
    char* end = nullptr;
    args.maxP = std::strtod(v.c_str(), &end);
    // strtod has to stop at the end of the text, so "0.05x" is refused. An empty text would pass
    // that test and needs its own. The range is written as a negation so that "nan", which fails
    // every comparison, is refused too.
    if (v.empty() || *end != '\0' || !(args.maxP > 0 && args.maxP <= 1)) {
      problem = "--max-p needs a probability above 0, at most 1 (--max-p 0.0001)";
      return -1;
    }
  } else if (a == "--correction") {
    if (!value(args.correction)) return -1;
    if (args.correction != "bonferroni" && args.correction != "none") {
      problem = "--correction needs bonferroni or none";
      return -1;
    }
  } else if (a == "--parts") {
    if (!number(1, 1000000, n)) return -1;
    args.parts = static_cast<int>(n);
  } else if (a == "--ngram-memory") {
    // The upper limit is 2^24 MB, which SettleCorpus turns into 2^44 bytes, well within a 64-bit
    // size.
    if (!number(16, 1 << 24, args.ngramMemoryMb)) return -1;
  } else if (a == "--concord") {
    if (!value(args.concord)) return -1;
    // An empty pattern means that no concordance was asked for, so letting it through would start
    // a count instead.
    if (args.concord.empty()) {
      problem = "--concord needs a word";
      return -1;
    }
  } else if (a == "--context") {
    if (!number(0, 1000, n)) return -1;
    args.context = static_cast<int>(n);
  } else if (a == "--sort") {
    if (!value(args.sort)) return -1;
    if (args.sort != "text" && args.sort != "left" && args.sort != "right") {
      problem = "--sort needs text, left or right";
      return -1;
    }
  } else {
    // Not one of these options: `i` and `args` are as they were, and the caller decides what the
    // argument is.
    return 0;
  }
  return 1;
}

bool SettleCorpus(const CorpusArguments& args, CorpusOptions& corpus, std::string& problem) {
  // Reached only for counting runs, as main starts a concordance without coming here. The context
  // counts as given when it differs from its default of 40.
  if (args.concord.empty() && (!args.sort.empty() || args.context != 40)) {
    problem = "--sort and --context go with --concord";
    return false;
  }
  corpus.table = args.table;
  // The result can be ignored, as the text passed the same check when it was parsed. Without
  // --ngrams the range keeps the defaults of CorpusOptions.
  if (!args.ngrams.empty()) NgramRange(args.ngrams, corpus.ngramMin, corpus.ngramMax);
  corpus.minFreq = args.minFreq;
  corpus.minRange = args.minRange;
  corpus.parts = args.parts;
  // From MB to bytes: the default 1024 becomes 1073741824.
  corpus.ngramMemory = static_cast<std::size_t>(args.ngramMemoryMb) << 20;
  // One --min-freq serves both the n-grams and the keywords.
  corpus.keywords.minFreq = args.minFreq;
  corpus.keywords.maxP = args.maxP;
  corpus.keywords.bonferroni = args.correction == "bonferroni";
  if (!vp::ExpandInputs(args.reference, corpus.reference, problem)) return false;
  if (!args.reference.empty() && corpus.reference.empty()) {
    // The text has to begin with "cannot": main tells by that word a failure to find files, status
    // 1, from a usage error, status 2.
    problem = "cannot find a reference in " + args.reference.front() + ": its folder or list names no file";
    return false;
  }
  return true;
}

}  // namespace words::cli
