/*
 * Turns the words typed after `run` into a RunArguments and prints the matching help, both from
 * the table kRunOptions. ParseRunArguments looks each option up with FindRunOption and calls its
 * set function, which writes into the result or refuses the argument. PrintRunOptions walks the
 * same rows in order, so a row's place in the table decides where its help stands. Values kept as
 * plain text, such as the number of lists and the sort order, leave here unchecked.
 */
#include "durad/cli/run_options.h"

#include <algorithm>
#include <cstring>

#include "common/encoding.h"
#include "durad/basewords/runsettings.h"

namespace durad::cli {

namespace {

// One option of `run`: its names, its argument, what it sets and its help.
struct RunOption {
  const char* name;
  const char* alias;     // a second name, or nullptr
  const char* argument;  // the argument as the help shows it; nullptr for a switch
  // Read when the argument is missing or refused, so a row that has an argument must fill it.
  const char* needs;     // what the usage error says its argument must be
  // Takes the argument ("" for a switch); false when it is not one it takes.
  bool (*set)(RunArguments& into, const std::string& argument);
  const char* help;  // lines joined by '\n'; nullptr: shares the next option's help line
};

// Field and value are template parameters, so each use becomes a plain function that fits the set
// pointer. A --no-... row passes false, and repeating a switch changes nothing.
template <bool RunSettings::*field, bool value>
bool Switch(RunArguments& into, const std::string&) {
  into.settings.*field = value;
  return true;
}

// Accepts whatever is typed: `-n abc` passes here and is left for the run to judge. When an option
// is repeated, the last argument wins.
template <std::string RunArguments::*field>
bool Keep(RunArguments& into, const std::string& argument) {
  into.*field = argument;
  return true;
}

// The limit on length keeps std::stoi in range for callers, as it throws on a number too large for
// an int. Signs, blanks and empty text are refused; leading zeros pass, so "08" is 8.
bool Digits(const std::string& text, std::size_t most) {
  return !text.empty() && text.size() <= most && text.find_first_not_of("0123456789") == std::string::npos;
}

constexpr const char* kEncodings = "auto|utf-8|utf-16|windows-1252";
constexpr const char* kNeedsEncoding = "auto, utf-8, utf-16 or windows-1252";

// In the order --help lists them.
const RunOption kRunOptions[] = {
    {"-o", "--save", "FILE", "a file name", Keep<&RunArguments::save>,
     "results file (made FILE_durad.txt); with --batch, -o DIR/ (a folder)"},
    {"-n", "--lists", "N", "a number", Keep<&RunArguments::lists>, "number of baseword files, at most 64 (default 3)"},
    {"--no-base1", nullptr, nullptr, nullptr, Switch<&RunSettings::base1On, false>, nullptr},
    {"--no-base2", nullptr, nullptr, nullptr, Switch<&RunSettings::base2On, false>, nullptr},
    {"--no-base3", nullptr, nullptr, nullptr, Switch<&RunSettings::base3On, false>, "switch a list off"},
    {"--no-forms", nullptr, nullptr, nullptr, Switch<&RunSettings::forms, false>, "no type sections per list"},
    {"--no-numbers", nullptr, nullptr, nullptr, Switch<&RunSettings::writeNumbers, false>,
     "list entries without their figures"},
    {"--no-others", nullptr, nullptr, nullptr, Switch<&RunSettings::listOthers, false>, "no section of types in no list"},
    // Checked once all options are read, so that an unknown option is told first.
    {"--sort", nullptr, "alpha|freq|range|none", "alpha, freq, range or none", Keep<&RunArguments::sort>,
     "order of the lists (default alpha)"},
    {"--batch", nullptr, nullptr, nullptr, Switch<&RunSettings::batchFiles, true>,
     "one results file per input, named after it (story.txt: story_durad.txt),\n"
     "beside the input, or in DIR with -o DIR/ (made when missing)"},
    {"--stop-list", nullptr, "FILE", "a file name", Keep<&RunArguments::stopList>,
     "leave out the words of a stop list"},
    {"--update-basewords", nullptr, nullptr, nullptr, Switch<&RunSettings::updateBasewords, true>,
     "add this run's counts to the baseword files"},
    {"--zero-basewords", nullptr, nullptr, nullptr, Switch<&RunSettings::zeroBasewords, true>,
     "... replacing the old counts (with --update-basewords)"},
    {"--mark-texts", nullptr, nullptr, nullptr, Switch<&RunSettings::markTexts, true>,
     "write marked copies (.mrk) of the texts"},
    {"--overwrite-marked", nullptr, nullptr, nullptr, Switch<&RunSettings::overwriteMarked, true>,
     "replace existing marked copies without asking"},
    {"--ignore-angle", nullptr, nullptr, nullptr, Switch<&RunSettings::ignoreAngle, true>, "skip <...> spans between words"},
    {"--list-dir", nullptr, "DIR", "a folder", Keep<&RunArguments::listDir>,
     "the folder of BASEWRDn.txt, durad.txt and wordrules.txt\n"
     "(default: the current one)"},
    {"--no-rules", nullptr, nullptr, nullptr, Switch<&RunSettings::wordRules, false>,
     "read the texts without the lists folder's wordrules.txt"},
    {"--html", nullptr, nullptr, nullptr, Switch<&RunSettings::htmlReport, true>,
     "also write NAME_durad.html: coverage charts, the texts coloured by list"},
    {"--csv", nullptr, nullptr, nullptr, Switch<&RunSettings::csvTable, true>,
     "also write NAME_durad.csv (one row per type, for R, pandas or a spreadsheet)\n"
     "and NAME_durad_texts.csv (one row per text: the lists it needs for 95 %\n"
     "and 98 % of its words, its MTLD, MATTR and TTR)"},
    {"--known", nullptr, "N", "a list number from 1 to 64",
     [](RunArguments& into, const std::string& n) {
       // Digits must come first, since std::stoi throws on text without a number. "0" fails the
       // lower bound and "100" the two-digit limit; whether N is within the lists in use is not
       // tested here.
       if (!Digits(n, 2) || std::stoi(n) < 1 || std::stoi(n) > MAX_LISTS) return false;
       into.settings.knownLists = std::stoi(n);
       return true;
     },
     "the learners know lists 1 to N, N at most the lists in use (-n): each\n"
     "text's coverage at N, and the word families to teach for 95 % and 98 %\n"
     "(NAME_durad_preteach.csv, and in the HTML)"},
    {"--teach-all", nullptr, nullptr, nullptr,
     [](RunArguments& into, const std::string&) {
       into.settings.teachAll = true;
       return true;
     },
     "count the words of no list that no dictionary knows (typos, chat\n"
     "spellings, foreign words) as words to teach, not apart to check"},
    {"--names-unknown", nullptr, nullptr, nullptr,
     [](RunArguments& into, const std::string&) {
       into.settings.namesKnown = false;
       return true;
     },
     "do not count the names and marginal lists (named in the lists folder's\n"
     "lists.txt) nor the names of a text as known"},
    {"--threads", nullptr, "N", "a number of 1 or more",
     [](RunArguments& into, const std::string& n) {
       if (!Digits(n, 4) || std::stoi(n) < 1) return false;
       // A large number is lowered rather than refused: "1000" gives 256 threads, while "10000"
       // has five digits and is a usage error.
       into.settings.threads = std::min(std::stoi(n), 256);
       return true;
     },
     "threads that read the texts (default: the processors)"},
    {"--encoding", nullptr, kEncodings, kNeedsEncoding,
     [](RunArguments& into, const std::string& e) {
       // Stored before it is checked, which does no harm: a refused argument makes
       // ParseRunArguments return nothing, so the stored text is dropped with the rest.
       into.encoding = e;
       return vp::ParseReadEncoding(e).has_value();
     },
     "how the texts are read (default auto)"},
    {"--list-encoding", nullptr, kEncodings, kNeedsEncoding,
     [](RunArguments& into, const std::string& e) {
       into.listEncoding = e;
       return vp::ParseReadEncoding(e).has_value();
     },
     "how the lists, the stop list and durad.txt\n"
     "are read (default auto, each file on its own)"},
    {"--output-encoding", nullptr, "auto|utf-8|windows-1252", "auto, utf-8 or windows-1252",
     [](RunArguments& into, const std::string& e) {
       into.outputEncoding = e;
       return vp::ParseOutputEncoding(e).has_value();
     },
     "how the results file is written (default auto:\n"
     "UTF-8 when a text or list was read as Unicode)"},
    {"--yes", nullptr, nullptr, nullptr, [](RunArguments&, const std::string&) { return TakeAnswerFlag("--yes"); },
     nullptr},
    {"--no", nullptr, nullptr, nullptr, [](RunArguments&, const std::string&) { return TakeAnswerFlag("--no"); },
     "answer OK, or Cancel, to every question"},
};

// Matches the whole word only, so neither a shortened name nor `--sort=freq` is found. The pointer
// leads into the static table and stays valid; nullptr means unknown.
const RunOption* FindRunOption(const std::string& typed) {
  for (const RunOption& option : kRunOptions) {
    if (typed == option.name || (option.alias && typed == option.alias)) return &option;
  }
  return nullptr;
}

}  // namespace

// Stops at the first error, which Usage reports. Options and inputs may be mixed in any order, and
// the inputs keep the order typed.
std::optional<RunArguments> ParseRunArguments(Args& args) {
  RunArguments into;
  // Set before the loop so that --threads can replace it.
  into.settings.threads = vp::DefaultThreads();
  bool onlyInputs = false;
  while (args.more()) {
    const std::string a = args.next();
    // The test for empty text must precede a[0]. A lone "-" counts as an input, not as an option.
    if (onlyInputs || a.empty() || a[0] != '-' || a == "-") {
      into.inputs.push_back(a);
      continue;
    }
    // From here on everything is an input, which lets a file name begin with a dash: `--
    // -notes.txt`. A second "--" is then an input too.
    if (a == "--") {
      onlyInputs = true;
      continue;
    }
    const RunOption* option = FindRunOption(a);
    if (!option) {
      Usage("unknown option " + a);
      return std::nullopt;
    }
    // A missing argument and one the option does not take are the same error.
    const bool taken = option->argument ? args.more() && option->set(into, args.next()) : option->set(into, "");
    if (!taken) {
      Usage(a + " needs " + option->needs);
      return std::nullopt;
    }
  }
  return into;
}

void PrintRunOptions(std::ostream& out) {
  // The help stands in a column of its own; a long synopsis moves it to a
  // second column, and one longer still just past itself.
  constexpr std::size_t kColumn = 25, kWideColumn = 39, kGap = 3;
  // Collects names until a row has help, then prints them as one line: --no-base1, --no-base2 and
  // --no-base3 share the help of the last. The final row of the table must therefore have help, or
  // the names gathered would not be printed.
  std::string names;
  for (const RunOption& option : kRunOptions) {
    if (!names.empty()) names += ", ";
    names += option.name;
    if (option.alias) names += std::string(", ") + option.alias;
    if (!option.help) continue;
    if (option.argument) names += std::string(" ") + option.argument;
    std::string line = "  " + names;
    names.clear();
    // Two blanks at least must fit before the help. "  -o, --save FILE" is 17 long, so its help
    // starts at 25; the three --no-base names make 36, which moves it to 39; --encoding with its
    // choices makes 43, past both columns, so its help starts at 46.
    const std::size_t column = line.size() + 2 <= kColumn       ? kColumn
                               : line.size() + 2 <= kWideColumn ? kWideColumn
                                                                : line.size() + kGap;
    line.resize(column, ' ');
    // Further help lines are indented to the first column even when the first line began further
    // right.
    for (const char* c = option.help; *c; ++c) {
      line += *c;
      if (*c == '\n') line.append(kColumn, ' ');
    }
    out << line << "\n";
  }
}

}  // namespace durad::cli
