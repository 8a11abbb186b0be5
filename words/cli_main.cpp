// words-cli: counts the word types of texts, like the words window, for scripts.
#include <malloc.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "common/charclass.h"
#include "common/files.h"
#include "common/inputlist.h"
#include "common/signals.h"
#include "words/cli_corpus.h"
#include "words/console_view.h"
#include "words/counting.h"
#include "words/version.h"

namespace {

// Printed with kCorpusUsage straight after it, so the corpus options are explained there and only
// appear in the synopsis here.
constexpr const char* kUsage =
    "usage: words-cli [-o FILE] [--alpha] [--no-freq] [--csv] [--yes|--no] [--html] [--encoding E]\n"
    "                 [--list-encoding E] [--output-encoding E] [--threads N] [--rules FILE] INPUT...\n"
    "                 [--table FILE.csv] [--reference REF]... [--ngrams N..M] [--parts N] [--batch]\n"
    "       words-cli --concord WORD [--context N] [--sort text|left|right] INPUT...\n"
    "       words-cli --print-classes   the default character classes, as a frequency.txt to start from\n"
    "\n"
    "Counts the word types of the input texts and writes them with their frequencies.\n"
    "  -o, --save FILE   results file: unless FILE holds \"_result.\", each \".\" of its file name\n"
    "                    becomes \"_result.\"; then the extension becomes .txt (.csv with --csv), or is\n"
    "                    added to a name without a dot: story.txt gives story_result.txt, wl gives wl.txt,\n"
    "                    my.story.txt gives my_result.story_result.txt\n"
    "  --alpha           list the types alphabetically\n"
    "  --no-freq         leave out the list in frequency order\n"
    "  --csv             comma-separated results\n"
    "  --html            also write the HTML report, the results file's name with .html (story_result.html,\n"
    "                    wl.html): frequency table, rank-frequency plot, coverage curve\n"
    "  --threads N       threads that read the texts (default: the processors)\n"
    "  --rules FILE      read the texts by a word rules file, as durad reads them for the\n"
    "                    lists beside it (a lists folder's wordrules.txt)\n"
    "  --yes, --no       answer OK, or Cancel, to every question\n"
    "  --encoding auto|utf-8|utf-16|windows-1252   how the texts are read (default auto)\n"
    "  --list-encoding auto|utf-8|utf-16|windows-1252   how frequency.txt is read (default auto)\n"
    "  --output-encoding auto|utf-8|windows-1252   how the results file is written (default auto:\n"
    "                    UTF-8 when a text was read as Unicode)\n"
    "  --help, --version\n";

// Hands back 2, so that a caller can return its result directly; 2 marks a wrong command line, 1 a
// run that failed.
int Usage(const std::string& problem) {
  // The problem stays in sight: the whole usage is one --help away.
  std::cerr << "words-cli: " << problem << "\n"
            << "Try 'words-cli --help' for the options, or 'man words-cli'.\n";
  return 2;
}

}  // namespace

// Reads all the arguments, expands the inputs, then takes one of three ways: a concordance, a
// batch, or a single run over all the texts together. The order of the tests decides between them,
// so --concord wins over --batch.
int main(int argc, char** argv) {
  vp::RemoveTemporariesOnSignals();
  // The reading threads free and take buffers text after text: the heap keeps
  // what they free instead of giving it back to the system at once, which
  // takes a lock every thread waits for.
  mallopt(M_TOP_PAD, 64 << 20);
  // Up to 256 MiB of free memory stays at the top of the heap, which grows with 64 MiB to spare.
  // Set before any reading thread starts, so that it holds for their buffers from the first text.
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  words::ConsoleOptions options;
  vp::AnswerPolicy policy = vp::AnswerPolicy::Terminal;
  std::string save;
  std::vector<std::string> inputs;
  bool onlyInputs = false;
  words::cli::CorpusArguments corpusArgs;
  std::string problem;
  // Options act in the order given: --help, --version and --print-classes end the program at once,
  // so what follows them isn't looked at, but a mistake before them is reported first.
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // A lone "-" and an empty argument count as inputs, not options. After "--" everything does,
    // which lets a text's name begin with a dash.
    if (onlyInputs || a.empty() || a[0] != '-' || a == "-") {
      inputs.push_back(a);
    } else if (a == "--") {
      onlyInputs = true;
    } else if (a == "--help" || a == "-h") {
      std::cout << kUsage << words::cli::kCorpusUsage;
      return 0;
    } else if (a == "--version") {
      std::cout << "words-cli " << words::kVersion << "\n";
      return 0;
    } else if (a == "-o" || a == "--save") {
      // The name is taken as it stands, even if it looks like an option.
      if (++i >= argc) return Usage(a + " needs a file name");
      save = argv[i];
    } else if (a == "--alpha") {
      options.alphabetically = true;
    } else if (a == "--no-freq") {
      options.byFrequency = false;
    } else if (a == "--threads") {
      const std::string n = ++i < argc ? argv[i] : "";
      // With nothing after the option `n` is empty and fails here. At most four digits keep stoi
      // within range, and "0" is refused as less than 1.
      if (n.empty() || n.size() > 4 || n.find_first_not_of("0123456789") != std::string::npos || std::stoi(n) < 1) {
        return Usage("--threads needs a number of 1 or more");
      }
      // More than 256 is lowered without a message: 9999 gives 256.
      options.threads = std::min(std::stoi(n), 256);
    } else if (a == "--rules") {
      if (++i >= argc) return Usage(a + " needs a file name");
      options.rulesFile = argv[i];
    } else if (a == "--html") {
      options.html = true;
    } else if (a == "--csv") {
      options.csv = true;
    } else if (a == "--encoding") {
      // A missing value and an unknown name both end as nullopt, so one message serves for the
      // two. The other encoding options work the same way.
      const auto how = ++i < argc ? vp::ParseReadEncoding(argv[i]) : std::nullopt;
      if (!how) return Usage("--encoding needs auto, utf-8, utf-16 or windows-1252");
      options.textEncoding = *how;
    } else if (a == "--list-encoding") {
      const auto how = ++i < argc ? vp::ParseReadEncoding(argv[i]) : std::nullopt;
      if (!how) return Usage("--list-encoding needs auto, utf-8, utf-16 or windows-1252");
      options.listEncoding = *how;
    } else if (a == "--print-classes") {
      std::cout << vp::ClassFileText(vp::DefaultCharClasses(vp::DefaultClasses::Words), "frequency.txt");
      return 0;
    } else if (a == "--output-encoding") {
      const auto how = ++i < argc ? vp::ParseOutputEncoding(argv[i]) : std::nullopt;
      if (!how) return Usage("--output-encoding needs auto, utf-8 or windows-1252");
      options.resultsEncoding = *how;
    } else if (a == "--yes") {
      policy = vp::AnswerPolicy::AlwaysOk;
    } else if (a == "--no") {
      // --yes and --no set the same policy, so the later one counts.
      policy = vp::AnswerPolicy::AlwaysCancel;
    } else if (const int corpus = words::cli::ParseCorpusOption(argc, argv, i, corpusArgs, problem); corpus != 0) {
      // Above 0 the option was taken and `i` stands on its last argument, so the loop just goes
      // on. The options above are tested first, and only what neither knows falls through to the
      // error below.
      if (corpus < 0) return Usage(problem);
    } else {
      return Usage("unknown option " + a);
    }
  }
  // Folders, lists and patterns become the texts they name.
  std::vector<std::string> texts;
  // A failure here concerns the files, not the way the command was written, so it gives 1 without
  // the hint at --help.
  if (!vp::ExpandInputs(inputs, texts, problem)) {
    std::cerr << "words-cli: " << problem << "\n";
    return 1;
  }
  inputs = texts;
  // Leaves before SettleCorpus, which would turn the concordance's options into settings of a
  // count. The exit status is that of the concordance.
  if (!corpusArgs.concord.empty()) return words::cli::RunConcordance(corpusArgs, options, inputs);
  words::CorpusOptions corpus;
  if (!words::cli::SettleCorpus(corpusArgs, corpus, problem)) {
    // rfind from position 0 tests the beginning only: a problem starting with "cannot" is a
    // reference that couldn't be read or found, anything else a wrong use of the options.
    if (problem.rfind("cannot", 0) != 0) return Usage(problem);
    std::cerr << "words-cli: " << problem << "\n";
    return 1;
  }
  // `save` goes on as typed, since a batch takes it for a folder, while the single run below makes
  // a file name of it.
  if (corpusArgs.batch) return words::cli::RunBatch(policy, options, corpus, save, inputs);

  words::ConsoleView view(policy, options);
  words::WordsState state;
  state.StartDirectory = vp::CurrentDirWithSlash();
  state.ChosenFiles = inputs;
  state.corpus = corpus;
  if (!save.empty()) {
    // The question has to be about the name that will be written, not the one typed: -o story.txt
    // writes story_result.txt.
    const std::string name = words::ResultsNameFromChoice(save, options.csv);
    // Asked before counting, so a refusal costs no reading; a name that is still free raises no
    // question.
    if (vp::Exists(name) && !view.AskOverwrite("File " + vp::DisplayName(name) + " exists. Overwrite?")) {
      view.Finish();
      return 1;
    }
    state.ResultsFileName = name;
  }
  const bool done = words::ProcessFiles(state, view);
  view.Finish();
  // Only for a run that failed without -o although it had texts; with -o the place was already
  // given.
  if (!done && save.empty() && !inputs.empty()) {
    // The window's message speaks of its Save; on a command line it is -o.
    std::string name = vp::NamePart(inputs.front());
    // The extension goes from the last dot on, so my.story.txt gives my.story. Without a dot rfind
    // returns npos and substr keeps the whole name.
    name = name.substr(0, name.rfind('.'));
    std::cerr << "words-cli: say where the results go with -o FILE, for example -o " << name << " (writes "
              << words::ResultsNameFromChoice(name, options.csv) << ")\n";
  }
  return done ? 0 : 1;
}
