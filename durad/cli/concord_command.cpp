// durad-cli concord: each occurrence of a word, a pattern or a family's
// words in its context, the texts read as a run reads them.
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "common/encoding.h"
#include "common/files.h"
#include "common/inputlist.h"
#include "common/unicode.h"
#include "durad/basewords/familyforms.h"
#include "durad/run/runrecords.h"
#include "durad/cli/command.h"
#include "durad/report/concordance.h"
#include "durad/run/concordance_run.h"
#include "durad/run/context.h"
#include "durad/run/defaultlists.h"
#include "durad/run/runrules.h"
#include "durad/scan/wordsites.h"

namespace durad::cli {

namespace {

struct ConcordArguments {
  std::string word, family, listDir, lists;
  std::size_t width = 40;
  ConcordanceOrder order = ConcordanceOrder::Text;
  bool table = false;
  bool ignoreAngle = false, rules = true;
  vp::ReadEncoding encoding = vp::ReadEncoding::Auto, listEncoding = vp::ReadEncoding::Auto;
  std::vector<std::string> inputs;
};

std::optional<ConcordArguments> ParseConcord(Args& args) {
  ConcordArguments into;
  bool onlyInputs = false, haveWord = false;
  while (args.more()) {
    const std::string a = args.next();
    if (onlyInputs || a.empty() || a[0] != '-' || a == "-") {
      if (!haveWord && into.family.empty()) {
        into.word = a;
        haveWord = true;
      } else {
        into.inputs.push_back(a);
      }
      continue;
    }
    if (a == "--") {
      onlyInputs = true;
      continue;
    }
    if (a == "--tsv" || a == "--ignore-angle" || a == "--no-rules") {
      if (a == "--tsv") into.table = true;
      if (a == "--ignore-angle") into.ignoreAngle = true;
      if (a == "--no-rules") into.rules = false;
      continue;
    }
    const bool takesValue = a == "--family" || a == "--width" || a == "--sort" || a == "--list-dir" || a == "-n" ||
                            a == "--lists" || a == "--encoding" || a == "--list-encoding";
    if (!takesValue) {
      Usage("unknown option " + a + " of concord");
      return std::nullopt;
    }
    if (!args.more()) {
      Usage(a + " needs a value");
      return std::nullopt;
    }
    const std::string v = args.next();
    if (a == "--family") {
      if (haveWord) into.inputs.insert(into.inputs.begin(), into.word);  // the word was a text
      into.word.clear();
      haveWord = false;
      into.family = v;
    } else if (a == "--width") {
      if (v.empty() || v.size() > 4 || v.find_first_not_of("0123456789") != std::string::npos) {
        Usage("--width needs a number of characters from 0 to 9999");
        return std::nullopt;
      }
      into.width = std::stoul(v);
    } else if (a == "--sort") {
      if (v != "text" && v != "left" && v != "right") {
        Usage("--sort needs text, left or right");
        return std::nullopt;
      }
      into.order = v == "left" ? ConcordanceOrder::Left : v == "right" ? ConcordanceOrder::Right : ConcordanceOrder::Text;
    } else if (a == "--list-dir") {
      into.listDir = v;
    } else if (a == "-n" || a == "--lists") {
      if (v.empty() || v.size() > 2 || v.find_first_not_of("0123456789") != std::string::npos || std::stoi(v) < 1) {
        Usage(a + " takes a number of lists from 1 to 64");
        return std::nullopt;
      }
      into.lists = v;
    } else {
      const std::optional<vp::ReadEncoding> how = vp::ParseReadEncoding(v);
      if (!how) {
        Usage(a + " needs auto, utf-8, utf-16 or windows-1252");
        return std::nullopt;
      }
      (a == "--encoding" ? into.encoding : into.listEncoding) = *how;
    }
  }
  if (into.word.empty() && into.family.empty()) {
    Usage("concord needs a word, a pattern (walk*) or --family WORD");
    return std::nullopt;
  }
  if (into.inputs.empty()) {
    Usage("concord needs the texts to look in");
    return std::nullopt;
  }
  return into;
}

// The run's log as a concordance keeps it: its errors and warnings go to
// standard error, the rest nowhere; standard output is the lines alone.
class QuietView : public RunView {
 public:
  int AddProgressLine(const std::string& text) override {
    if (text.rfind("ERROR", 0) == 0 || text.rfind("WARNING", 0) == 0) std::cerr << "durad-cli: " << text << "\n";
    lines_.push_back(text);
    return static_cast<int>(lines_.size()) - 1;
  }
  int ProgressLineCount() const override { return static_cast<int>(lines_.size()); }
  std::string ProgressLine(int index) const override { return lines_[static_cast<std::size_t>(index)]; }
  void ReplaceProgressLine(int index, const std::string& text) override { lines_[static_cast<std::size_t>(index)] = text; }
  bool Ask(const std::string&) override { return false; }
  void Tell(const std::string& text) override { std::cerr << "durad-cli: " << text << "\n"; }

 private:
  std::vector<std::string> lines_;
};


// The family's test, told on standard error; nothing when no list holds the word.
std::optional<ConcordanceQuery> FamilyQuery(RunContext& run, const ConcordArguments& given) {
  int count = BasewordFilesIn(run.state.startDir);
  if (!given.lists.empty()) count = std::stoi(given.lists);
  run.state.listCount = count;
  std::vector<std::pair<int, std::vector<std::string>>> lists;
  for (int n = 1; n <= count; ++n) {
    const std::string found = FindBasewordFile(run.state.startDir, n);
    if (found.empty()) {
      std::cerr << "durad-cli: " << vp::DisplayName(BasewordFileName(run.state.startDir, n)) << " not found\n";
      return std::nullopt;
    }
    lists.emplace_back(n, run.ReadFile(found).lines);
  }
  const std::string word = AsCounted(run, given.family);
  std::shared_ptr<const FamilyWords> family = FamilyWords::Of(run.listSyntax(), lists, word);
  if (!family) {
    std::cerr << "durad-cli: " << word << " is in no family of lists 1 to " << count << " in "
              << vp::DisplayName(run.state.startDir) << "\n";
    return std::nullopt;
  }
  std::cerr << "durad-cli: the family of " << family->place().headword << " (list " << family->place().list
            << "): " << family->forms().size() << (family->forms().size() == 1 ? " form" : " forms") << "\n";
  return ConcordanceQuery::OfTest([family](std::string_view w) { return family->Holds(w); });
}

}  // namespace

int ConcordCommand(Args& args) {
  std::optional<ConcordArguments> given = ParseConcord(args);
  if (!given) return kUsageError;
  QuietView view;
  RunContext run(view);
  // The lists folder a run would read the classes and rules from.
  std::string dir = given->listDir;
  if (!dir.empty() && !vp::IsDirectory(dir)) return Usage("--list-dir " + dir + " is not a folder");
  if (dir.empty()) dir = DefaultListsFor("");
  ConcordanceReading how;
  how.listsFolder = dir;
  how.textEncoding = given->encoding;
  how.listEncoding = given->listEncoding;
  how.wordRules = given->rules;
  how.ignoreAngle = given->ignoreAngle;
  std::vector<std::string> texts;
  std::string problem;
  if (!vp::ExpandInputs(given->inputs, texts, problem)) {
    std::cerr << "durad-cli: " << problem << "\n";
    return kFailed;
  }
  bool leftOut = false;
  std::size_t read = 0;
  std::vector<ConcordanceLine> lines;
  try {
    if (!PrepareConcordance(run, how)) return kFailed;
    std::optional<ConcordanceQuery> query =
        given->family.empty() ? ConcordanceQuery::OfWord(AsCounted(run, given->word)) : FamilyQuery(run, *given);
    if (!query) return kFailed;
    ConcordanceFound found = FindConcordance(run, std::move(*query), texts, given->width, how);
    for (const std::string& why : found.leftOut) std::cerr << "durad-cli: " << why << "\n";
    leftOut = !found.leftOut.empty();
    read = found.textsRead;
    lines = std::move(found.lines);
  } catch (const vp::IoError& e) {
    std::cerr << "durad-cli: " << e.what() << "\n";
    return kFailed;
  }
  SortConcordance(lines, given->order);
  std::vector<std::string> shown;
  for (const std::string& t : texts) shown.push_back(vp::DisplayName(t));
  std::cout << (given->table ? ConcordanceTable(lines, shown) : ConcordanceText(lines, shown, given->width));
  std::cout.flush();
  std::cerr << "durad-cli: " << lines.size() << (lines.size() == 1 ? " line" : " lines") << " in " << read
            << (read == 1 ? " text" : " texts") << "\n";
  if (!std::cout) return kFailed;
  return leftOut || run.state.leftOut ? kLeftOut : kDone;
}

}  // namespace durad::cli
