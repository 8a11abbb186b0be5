// durad-cli: the headless front end of durad, for scripts.
#include <algorithm>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "common/charclass.h"
#include "common/files.h"
#include "common/journal.h"
#include "common/signals.h"
#include "common/text.h"
#include "common/textio.h"
#include "durad/basewords/makelists.h"
#include "durad/basewords/lists.h"
#include "durad/basewords/tools.h"
#include "durad/cli/console_window.h"
#include "durad/run/context.h"
#include "durad/run/run.h"
#include "durad/run/version.h"
#include "durad/run/windowrules.h"

namespace {

constexpr const char* kUsage =
    "usage: durad-cli run [OPTIONS] INPUT...\n"
    "       durad-cli headwords [--from NAME] [--to NAME] [--list-dir DIR]   (defaults basewrd1, headwords)\n"
    "       durad-cli move [--from NAME] [--to NAME] [--greater|--equal|--less] [--count N]\n"
    "                      [--copy] [--headwords-only] [--family-totals] [--no-append] [--list-dir DIR]\n"
    "                      [--yes|--no]   moves the families whose count is equal to (greater than, less\n"
    "                      than) N (defaults basewrd1, basewrd4, equal to, 0); --copy and --headwords-only\n"
    "                      leave the source as it is, --family-totals tests a family's sum, --no-append\n"
    "                      replaces the destination; asks before it changes a list (--no only tells)\n"
    "       durad-cli recover [--list-dir DIR]   finishes a change of the lists a stopped run left\n"
    "       durad-cli undo [--list-dir DIR] [--yes|--no]   puts the lists back as they were before the\n"
    "                      last Update BaseWords, Move/Copy, Make Headword List or make-lists (10\n"
    "                      changes are kept); says so when a list was changed since\n"
    "       durad-cli make-lists --from DIR|FILE... [--size 1000] [--bands 10] [--lemmas FILE]\n"
    "                      [--min-range 1] [--to .] [--classes FILE] [--encoding E] [--yes|--no]\n"
    "                      lists made from a corpus: its families by frequency, --size a list,\n"
    "                      each family in K texts at least (README.txt says how they were made);\n"
    "                      asks before it replaces lists, and can be undone\n"
    "       durad-cli --print-classes   the default character classes, as a durad.txt to start from\n"
    "\n"
    "Profiles texts against the baseword lists BASEWRD1.txt, BASEWRD2.txt, ... of the\n"
    "current directory (or of --list-dir DIR), like the Process Files button of the durad window.\n"
    "Exit status: 0 done; 3 done, but something left out; 1 refused, cancelled or an I/O error;\n"
    "2 a usage error; 128+N stopped by signal N. See man durad-cli.\n"
    "\n"
    "run options:\n"
    "  -o, --save FILE        results file (made FILE_durad.txt); with --batch, -o DIR/ (a folder)\n"
    "  -n, --lists N          number of baseword files, at most 64 (default 3)\n"
    "  --no-base1, --no-base2, --no-base3   switch a list off\n"
    "  --no-forms             no type sections per list\n"
    "  --no-numbers           list entries without their figures\n"
    "  --no-others            no section of types in no list\n"
    "  --sort alpha|freq|range|none         order of the lists (default alpha)\n"
    "  --batch                one results file per input, named after it (story.txt: story_durad.txt),\n"
    "                         beside the input, or in DIR with -o DIR/ (made when missing)\n"
    "  --stop-list FILE       leave out the words of a stop list\n"
    "  --update-basewords     add this run's counts to the baseword files\n"
    "  --zero-basewords       ... replacing the old counts (with --update-basewords)\n"
    "  --mark-texts           write marked copies (.mrk) of the texts\n"
    "  --overwrite-marked     replace existing marked copies without asking\n"
    "  --ignore-angle         skip <...> spans between words\n"
    "  --list-dir DIR         the folder of BASEWRDn.txt and durad.txt (default: the current one)\n"
    "  --html                 also write NAME_durad.html: coverage charts, the texts coloured by list\n"
    "  --csv                  also write NAME_durad.csv (one row per type, for R, pandas or a spreadsheet)\n"
    "                         and NAME_durad_texts.csv (one row per text: the lists it needs for 95 %\n"
    "                         and 98 % of its words, its MTLD, MATTR and TTR)\n"
    "  --known N              the learners know lists 1 to N, N at most the lists in use (-n): each\n"
    "                         text's coverage at N, and the words beyond N to pre-teach\n"
    "                         (NAME_durad_preteach.csv, and in the HTML)\n"
    "  --names-unknown        do not count lists 11 and 12 (names, marginal words) as known\n"
    "  --threads N            threads that read the texts (default: the processors)\n"
    "  --encoding auto|utf-8|utf-16|windows-1252   how the texts are read (default auto)\n"
    "  --list-encoding auto|utf-8|utf-16|windows-1252   how the lists, the stop list and durad.txt\n"
    "                         are read (default auto, each file on its own)\n"
    "  --output-encoding auto|utf-8|windows-1252   how the results file is written (default auto:\n"
    "                         UTF-8 when a text or list was read as Unicode)\n"
    "  --yes, --no            answer OK, or Cancel, to every question\n"
    "  --help, --version\n";

// The command ran to its end but went on without something.
constexpr int kLeftOut = 3;

// The default lists: installed beside the program (../share/durad/lists), or
// in the source tree it was built from. "" when neither is there.
std::string DefaultListsDir() {
  char self[4096];
  const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
  std::vector<std::string> candidates;
  if (n > 0) candidates.push_back(vp::DirPart(std::string(self, static_cast<std::size_t>(n))) + "../share/durad/lists/");
  candidates.push_back(std::string(DURAD_SOURCE_LISTS) + "/");
  for (const std::string& dir : candidates) {
    if (vp::IsFile(dir + "BASEWRD1.txt")) {
      char resolved[4096];
      return ::realpath(dir.c_str(), resolved) ? vp::WithTrailingSlash(resolved) : dir;
    }
  }
  return {};
}

// Sets the lists' folder; false (a usage error) when it is no folder.
bool UseListDir(durad::RunContext& run, const std::string& dir) {
  if (dir.empty()) return true;
  if (!vp::IsDirectory(dir)) return false;
  run.state.startDir = vp::WithTrailingSlash(dir);
  return true;
}

// After a run refused for a missing list: the lists there are, and the
// command that would use them.
void HintAtLists(durad::RunContext& run) {
  if (!run.settings.anyBaseOn) return;
  bool missing = false;
  for (int n = 1; n <= run.state.listCount && !missing; ++n) missing = durad::FindBasewordFile(run, n).empty();
  if (!missing) return;
  const std::string& dir = run.state.startDir;
  const std::string shown = dir.empty() ? "the current folder" : dir;
  const int here = durad::BasewordFilesIn(dir);
  if (here > 0) {
    std::cerr << "durad-cli: " << shown << " holds lists 1 to " << here << "; profile against them with -n " << here
              << (dir.empty() ? "" : " --list-dir " + dir) << "\n";
    return;
  }
  const std::string lists = DefaultListsDir();
  if (lists.empty() || vp::SamePath(lists, dir.empty() ? "." : dir)) {
    std::cerr << "durad-cli: no baseword lists in " << shown << "\n";
    return;
  }
  const int bundled = durad::BasewordFilesIn(lists);
  std::cerr << "durad-cli: no baseword lists in " << shown << "\n"
            << "  The default lists (1,000 word families each, names, and marginal words) are in " << lists << "\n"
            << "  Profile against all " << bundled << " of them with: durad-cli run -n " << bundled << " --list-dir "
            << lists << " ...\n";
}

// After a batch run refused for a folder its results cannot be written in:
// the -o DIR/ that puts them where they can.
void HintAtBatchFolder(durad::RunContext& run) {
  for (const std::string& input : run.inputs) {
    const std::string dir = vp::DirPart(durad::BatchResultsName(input, run.batchFolder));
    if (vp::FolderProblem(dir.empty() ? "./" : dir).empty()) continue;
    const std::string where = run.batchFolder.empty() ? "beside each text" : "into " + run.batchFolder;
    const bool hereWritable = vp::FolderProblem("./").empty() && !vp::SamePath("./", dir.empty() ? "./" : dir);
    std::cerr << "durad-cli: batch results go " << where << "; put them into a folder you can write with -o DIR/"
              << (hereWritable ? ", for example -o results/" : "") << "\n";
    return;
  }
}

int Usage(const std::string& problem) {
  std::cerr << "durad-cli: " << problem << "\n" << kUsage;
  return 2;
}

// A whole number that fits a count: an optional sign and up to ten digits.
bool IsCount(const std::string& text) {
  std::size_t i = text[0] == '+' || text[0] == '-' ? 1 : 0;
  if (text.size() == i || text.size() - i > 10 || text.find_first_not_of("0123456789", i) != std::string::npos) return false;
  const long long v = std::stoll(text);
  return v >= INT32_MIN && v <= INT32_MAX;
}

struct Args {
  std::vector<std::string> items;
  std::size_t at = 0;
  bool more() const { return at < items.size(); }
  const std::string& next() { return items[at++]; }
};

vp::AnswerPolicy policy = vp::AnswerPolicy::Terminal;

bool TakeAnswerFlag(const std::string& a) {
  if (a == "--yes") {
    policy = vp::AnswerPolicy::AlwaysOk;
    return true;
  }
  if (a == "--no") {
    policy = vp::AnswerPolicy::AlwaysCancel;
    return true;
  }
  return false;
}

// Ends a command after an input/output or fatal error, leaving no scratch file.
int Abort(durad::RunContext& run, durad::ConsoleWindow& window, const std::string& message) {
  window.FinishOutput();
  std::cerr << "durad-cli: " << message << "\n";
  durad::abortrun(run);
  return 1;
}

int Run(Args& args) {
  using durad::Option;
  struct Flag {
    const char* name;
    Option box;
    bool value;
  };
  const Flag flags[] = {
      {"--no-base1", Option::Basewrd1_on, false},   {"--no-base2", Option::Basewrd2_on, false},
      {"--no-base3", Option::Basewrd3_on, false},   {"--no-forms", Option::Forms, false},
      {"--no-numbers", Option::Writenumbers, false}, {"--no-others", Option::others, false},
      {"--batch", Option::BatchFiles, true},        {"--update-basewords", Option::Udate_Basewords, true},
      {"--zero-basewords", Option::Zero_base, true}, {"--mark-texts", Option::Mark_Texts, true},
      {"--overwrite-marked", Option::Overwrite, true}, {"--ignore-angle", Option::Ignore_Angle, true},
      {"--html", Option::HtmlReport, true},         {"--csv", Option::CsvTable, true},
  };
  std::vector<std::pair<Option, bool>> set;
  std::vector<std::string> inputs;
  std::string save, lists, sort = "alpha", stopList, encoding = "auto", listEncoding = "auto", outputEncoding = "auto",
              listDir;
  int threads = vp::DefaultThreads();
  int knownLists = 0;
  bool namesKnown = true;
  bool onlyInputs = false;
  while (args.more()) {
    const std::string a = args.next();
    if (onlyInputs || a.empty() || a[0] != '-' || a == "-") {
      inputs.push_back(a);
      continue;
    }
    if (a == "--") {
      onlyInputs = true;
      continue;
    }
    if (TakeAnswerFlag(a)) continue;
    bool known = false;
    for (const Flag& f : flags) {
      if (a == f.name) {
        set.emplace_back(f.box, f.value);
        known = true;
      }
    }
    if (known) continue;
    auto value = [&](std::string& into) {
      if (!args.more()) return false;
      into = args.next();
      return true;
    };
    if (a == "-o" || a == "--save") {
      if (!value(save)) return Usage(a + " needs a file name");
    } else if (a == "-n" || a == "--lists") {
      if (!value(lists)) return Usage(a + " needs a number");
    } else if (a == "--sort") {
      if (!value(sort)) return Usage("--sort needs alpha, freq, range or none");
    } else if (a == "--stop-list") {
      if (!value(stopList)) return Usage("--stop-list needs a file name");
    } else if (a == "--list-dir") {
      if (!value(listDir)) return Usage("--list-dir needs a folder");
    } else if (a == "--known") {
      std::string n;
      if (!value(n) || n.empty() || n.size() > 2 || n.find_first_not_of("0123456789") != std::string::npos ||
          std::stoi(n) < 1 || std::stoi(n) > durad::MAX_LISTS) {
        return Usage("--known needs a list number from 1 to 64");
      }
      knownLists = std::stoi(n);
    } else if (a == "--names-unknown") {
      namesKnown = false;
    } else if (a == "--threads") {
      std::string n;
      if (!value(n) || n.empty() || n.size() > 4 || n.find_first_not_of("0123456789") != std::string::npos ||
          std::stoi(n) < 1) {
        return Usage("--threads needs a number of 1 or more");
      }
      threads = std::min(std::stoi(n), 256);
    } else if (a == "--encoding") {
      if (!value(encoding) || !vp::ParseReadEncoding(encoding)) {
        return Usage("--encoding needs auto, utf-8, utf-16 or windows-1252");
      }
    } else if (a == "--list-encoding") {
      if (!value(listEncoding) || !vp::ParseReadEncoding(listEncoding)) {
        return Usage("--list-encoding needs auto, utf-8, utf-16 or windows-1252");
      }
    } else if (a == "--output-encoding") {
      if (!value(outputEncoding) || !vp::ParseOutputEncoding(outputEncoding)) {
        return Usage("--output-encoding needs auto, utf-8 or windows-1252");
      }
    } else {
      return Usage("unknown option " + a);
    }
  }
  if (sort != "alpha" && sort != "freq" && sort != "range" && sort != "none") {
    return Usage("--sort needs alpha, freq, range or none");
  }
  bool update = false, zero = false;
  for (const auto& [box, on] : set) {
    update |= box == Option::Udate_Basewords;
    zero |= box == Option::Zero_base;
  }
  if (zero && !update) return Usage("--zero-basewords goes with --update-basewords");
  if (!lists.empty() && (lists.size() > 2 || lists.find_first_not_of("0123456789") != std::string::npos)) {
    return Usage("--lists takes a number of one or two digits");
  }
  bool batch = false;
  for (const auto& [box, on] : set) batch |= box == Option::BatchFiles;
  // In batch mode each result is named after its text; -o names the folder they go into.
  std::string batchFolder;
  const bool namesFolder = !save.empty() && (save.back() == '/' || vp::IsDirectory(save));
  if (batch && !save.empty()) {
    if (!namesFolder) {
      return Usage("with --batch, -o names the folder the results go into, each named after its text: -o " + save +
                   "/ (" + save + " is not a folder)");
    }
    batchFolder = vp::WithTrailingSlash(save);
    save.clear();
  } else if (!save.empty() && save.back() == '/') {
    return Usage("-o " + save + " names a folder: a run without --batch writes one results file, -o NAME");
  }

  bool stopListMissing = false;
  durad::ConsoleWindow window(policy);
  window.SetEncodings(*vp::ParseReadEncoding(encoding), *vp::ParseReadEncoding(listEncoding),
                      *vp::ParseOutputEncoding(outputEncoding));
  window.SetThreads(threads);
  window.SetLearners(knownLists, namesKnown);
  durad::RunContext run(window);
  if (!UseListDir(run, listDir)) return Usage("--list-dir " + listDir + " is not a folder");
  durad::Initialise(run);
  for (const auto& [box, on] : set) window.SetOptionState(box, on);
  window.SetOptionState(Option::sortbyalpha, sort == "alpha");
  window.SetOptionState(Option::sortbyfreq, sort == "freq");
  window.SetOptionState(Option::sortbyrange, sort == "range");
  if (!lists.empty()) durad::SetListCount(run, lists);
  const bool anyList = window.OptionState(Option::Basewrd1_on) || window.OptionState(Option::Basewrd2_on) ||
                       window.OptionState(Option::Basewrd3_on);
  const int listsInUse = anyList ? run.state.listCount : 0;
  if (knownLists > listsInUse) {
    if (listsInUse == 0) return Usage("--known " + std::to_string(knownLists) + " needs lists, and this run has none in use");
    return Usage("--known " + std::to_string(knownLists) + " is beyond the lists in use: there are " +
                 std::to_string(listsInUse) + " (-n " + std::to_string(run.state.listCount) + "), so --known 1 to " +
                 std::to_string(listsInUse));
  }
  if (!batchFolder.empty()) {
    window.SetBatchResultsFolder(batchFolder);
    try {
      vp::MakeFolders(batchFolder);  // -o out/ makes out/, as mkdir -p would
    } catch (const vp::IoError& e) {
      window.FinishOutput();
      std::cerr << "durad-cli: " << vp::DisplayName(e.what()) << "\n";
      return 1;
    }
  }
  try {
    if (!stopList.empty()) {
      window.SetOptionState(Option::UseStopList, true);
      window.SetChosenFile(stopList);
      durad::ChooseStopList(run, true);
      stopListMissing = !window.OptionState(Option::UseStopList);
    }
    for (const std::string& input : inputs) window.AddInputFile(input);
    if (!save.empty() && !durad::SetResultsFile(run, save)) {
      window.FinishOutput();
      return 1;
    }
    durad::RunProfile(run, durad::RequestFrom(window));
  } catch (const vp::IoError& e) {
    return Abort(run, window, e.what());
  } catch (const durad::FatalRunError& e) {
    return Abort(run, window, e.what());
  }
  durad::cleanuprun(run);
  window.FinishOutput();
  if (run.state.runFailed) {
    HintAtLists(run);
    if (batch) HintAtBatchFolder(run);
    return 1;
  }
  return run.state.leftOut || stopListMissing ? kLeftOut : 0;
}

using ListsJob = std::function<bool(durad::ConsoleWindow&, durad::RunContext&)>;

// Runs `job` on the lists of `listDir` (the current folder when empty), which
// says whether it did its work. Exit 0 when it did, 3 when it left something
// out, 1 when it did not or an input/output error ended it.
int WithLists(const std::string& listDir, const ListsJob& job) {
  durad::ConsoleWindow window(policy);
  durad::RunContext run(window);
  if (!UseListDir(run, listDir)) return Usage("--list-dir " + listDir + " is not a folder");
  durad::Initialise(run);
  bool done = false;
  try {
    done = job(window, run);
  } catch (const vp::IoError& e) {
    window.FinishOutput();
    std::cerr << "durad-cli: " << e.what() << "\n";
    return 1;
  }
  window.FinishOutput();
  if (!done) return 1;
  return run.state.leftOut ? kLeftOut : 0;
}

int Tool(Args& args, bool move) {
  durad::MoveCopyRequest request;
  std::string from = "basewrd1", to = move ? "basewrd4" : "headwords", listDir;
  int comparisons = 0;
  while (args.more()) {
    const std::string a = args.next();
    if (TakeAnswerFlag(a)) continue;
    auto value = [&](std::string& into) {
      if (!args.more()) return false;
      into = args.next();
      return true;
    };
    if (a == "--from") {
      if (!value(from)) return Usage("--from needs a name");
    } else if (a == "--to") {
      if (!value(to)) return Usage("--to needs a name");
    } else if (a == "--list-dir") {
      if (!value(listDir)) return Usage("--list-dir needs a folder");
    } else if (move && (a == "--greater" || a == "--equal" || a == "--less")) {
      const durad::CountTest test = a == "--greater" ? durad::CountTest::Greater
                                    : a == "--equal" ? durad::CountTest::Equal
                                                     : durad::CountTest::Less;
      if (comparisons++ > 0 && test != request.test) return Usage("--greater, --equal and --less exclude each other");
      request.test = test;
    } else if (move && a == "--count") {
      if (!value(request.filterNum) || !IsCount(request.filterNum)) return Usage("--count needs a whole number");
    } else if (move && a == "--copy") {
      request.copyWords = true;
    } else if (move && a == "--headwords-only") {
      request.headwordsOnly = true;
    } else if (move && a == "--family-totals") {
      request.familyTotals = true;
    } else if (move && a == "--no-append") {
      request.append = false;
    } else {
      return Usage("unknown option " + a);
    }
  }
  return WithLists(listDir, [&](durad::ConsoleWindow&, durad::RunContext& run) {
    if (!move) return durad::MakeHeadwordList(run, from, to);
    request.from = from;
    request.to = to;
    request.dryRun = policy == vp::AnswerPolicy::AlwaysCancel;
    return durad::MoveCopyBasewords(run, request);
  });
}

// A command on the lists folder alone (and the answer flags).
int ListsFolderCommand(Args& args, const ListsJob& job) {
  std::string listDir;
  while (args.more()) {
    const std::string a = args.next();
    if (TakeAnswerFlag(a)) continue;
    if (a == "--list-dir" && args.more()) {
      listDir = args.next();
    } else {
      return Usage(a == "--list-dir" ? "--list-dir needs a folder" : "unknown option " + a);
    }
  }
  return WithLists(listDir, job);
}

// Takes the lists' lock, which finishes a change a stopped run left half done
// and removes its temporaries; says what it found.
int Recover(Args& args) {
  return ListsFolderCommand(args, [](durad::ConsoleWindow& window, durad::RunContext& run) {
    const int before = window.ProgressLineCount();
    const durad::ListsLock lock = durad::locklists(run);
    // The current folder too, where results and their temporaries lie.
    if (!vp::SamePath(vp::CurrentDirWithSlash(), run.state.startDir)) {
      durad::logrecovery(run, "", vp::RecoverFolder("", false));
    }
    if (window.ProgressLineCount() == before) {
      durad::logline(run.log, "The lists in " + vp::DisplayName(run.state.startDir) + " hold no unfinished change", "", 0);
    }
    return true;
  });
}

// The window's Edit > Undo Last List Change.
int Undo(Args& args) {
  return ListsFolderCommand(args, [](durad::ConsoleWindow& window, durad::RunContext& run) {
    const bool undone =
        durad::UndoLastListChange(run, [&](const std::string& text) { return window.ConfirmChange(text, true); });
    // Nothing to undo is a failure of the command: it is said where failures are.
    if (!undone && !window.cancelled()) {
      for (int i = window.ProgressLineCount() - 1; i >= 0; --i) {
        const std::string line = vp::Trim(window.ProgressLine(i));
        if (line.empty()) continue;
        std::cerr << "durad-cli: " << line << "\n";
        break;
      }
    }
    return undone;
  });
}

// Lists made from a corpus, in a folder of their own.
int MakeLists(Args& args) {
  durad::MakeListsRequest request;
  std::string classFile;
  auto number = [&](int& into) {
    if (!args.more() || !IsCount(args.items[args.at])) return false;
    into = std::stoi(args.next());
    return true;
  };
  while (args.more()) {
    const std::string a = args.next();
    if (TakeAnswerFlag(a)) continue;
    if (a == "--from") {
      while (args.more() && args.items[args.at].rfind("--", 0) != 0) request.from.push_back(args.next());
    } else if (a == "--size") {
      if (!number(request.size)) return Usage("--size needs a number of families");
    } else if (a == "--bands") {
      if (!number(request.bands)) return Usage("--bands needs a number of lists");
    } else if (a == "--min-range") {
      if (!number(request.minRange)) return Usage("--min-range needs a number of texts");
    } else if (a == "--lemmas" && args.more()) {
      request.lemmas = args.next();
    } else if (a == "--to" && args.more()) {
      request.to = args.next();
    } else if (a == "--classes" && args.more()) {
      classFile = args.next();
    } else if (a == "--encoding" && args.more()) {
      const auto e = vp::ParseReadEncoding(args.next());
      if (!e) return Usage("unknown encoding");
      request.encoding = *e;
    } else {
      return Usage("make-lists: unknown option " + a);
    }
  }
  if (request.from.empty()) return Usage("make-lists needs --from and the corpus");
  // Checked before anything is read or asked.
  if (request.size < 1 || request.minRange < 1) return Usage("make-lists: --size and --min-range must be at least 1");
  if (request.bands < 1 || request.bands > 64) return Usage("make-lists: --bands must be 1 to 64");
  durad::ConsoleWindow window(policy);
  request.confirm = [&](const std::string& question) { return window.ConfirmChange(question, true); };
  try {
    const vp::CharClassTable classes = vp::LoadCharClassFile(classFile, vp::DefaultClasses::Durad);
    const durad::MakeListsResult made = durad::MakeListsFromCorpus(
        request, classes, [](const std::string& text) { std::cout << "Counting " << vp::DisplayName(text) << "\n"; });
    if (made.cancelled) {
      std::cout << "Nothing was written\n";
      return 1;
    }
    std::cout << made.texts << " texts, " << made.tokens << " tokens, " << made.types << " types, " << made.families
              << " families\n";
    for (std::size_t i = 0; i < made.perList.size(); ++i) {
      std::cout << "Wrote " << vp::DisplayName(made.written[i]) << ": " << made.perList[i] << " families\n";
    }
    for (const std::string& removed : made.removed) {
      std::cout << "Removed " << vp::DisplayName(removed) << ", a list of the earlier set\n";
    }
    std::cout << "The lists cover " << vp::Fixed(made.coverage, 0, 2) << " % of the corpus's tokens; "
              << vp::DisplayName(made.written.back()) << " says how they were made\n";
    return 0;
  } catch (const vp::IoError& e) {
    std::cerr << "durad-cli: " << vp::DisplayName(e.what()) << "\n";
    return 1;
  } catch (const std::invalid_argument& e) {
    std::cerr << "durad-cli: " << e.what() << "\n";  // a corpus that makes no lists: nothing was written
    return 1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  vp::RemoveTemporariesOnSignals();
  Args args;
  for (int i = 1; i < argc; ++i) args.items.emplace_back(argv[i]);
  if (!args.more()) return Usage("no command");
  const std::string command = args.next();
  if (command == "--help" || command == "-h") {
    std::cout << kUsage;
    return 0;
  }
  if (command == "--version") {
    std::cout << "durad-cli " << durad::kVersion << "\n";
    return 0;
  }
  for (const std::string& a : args.items) {
    if (a == "--help") {
      std::cout << kUsage;
      return 0;
    }
    if (a == "--version") {
      std::cout << "durad-cli " << durad::kVersion << "\n";
      return 0;
    }
  }
  if (command == "--print-classes") {
    std::cout << vp::ClassFileText(vp::DefaultCharClasses(vp::DefaultClasses::Durad), "durad.txt");
    return 0;
  }
  if (command == "run") return Run(args);
  if (command == "headwords") return Tool(args, false);
  if (command == "move") return Tool(args, true);
  if (command == "recover") return Recover(args);
  if (command == "undo") return Undo(args);
  if (command == "make-lists") return MakeLists(args);
  return Usage("unknown command " + command);
}
