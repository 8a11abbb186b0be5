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
#include "durad/cli/command.h"
#include "durad/report/concordance.h"
#include "durad/run/concordance_run.h"
#include "durad/run/defaultlists.h"

namespace durad::cli {

namespace {

// Finds the occurrences of a word, a pattern or a family in the given texts and prints them as a
// table or as lines in context. ParseConcord turns the arguments into a ConcordArguments or, once
// Usage has told the problem, into nothing; ConcordCommand copies that into a ConcordanceRequest,
// has FindConcordance search, then sorts and prints the result. Standard output gets the
// concordance alone, while notes, problems and the closing count go to standard error. At most one
// of word and family is set after parsing, and an empty one was not asked for.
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
    // A lone "-" and an empty argument count as positional, and so does everything after "--",
    // which lets a text's name begin with a dash. The first positional is the word unless a family
    // is already set; the others are texts.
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
    // The value is taken as it stands, even when it looks like an option: "--list-dir --tsv" names
    // a folder called --tsv.
    const std::string v = args.next();
    if (a == "--family") {
      // Options may follow the texts, so the first positional may have been taken for the word too
      // early. In "a.txt b.txt --family go", a.txt is the word and b.txt the only input until
      // here; putting a.txt at the front restores the order typed.
      if (haveWord) into.inputs.insert(into.inputs.begin(), into.word);  // the word was a text
      into.word.clear();
      haveWord = false;
      into.family = v;
    } else if (a == "--width") {
      // Four digits at most, and digits alone, so the std::stoul below can neither throw nor
      // overflow. A sign is refused too.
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
  // Checked only after the loop, since --family can come last and turn the word into a text.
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

// The log as a concordance keeps it: its errors and warnings go to standard
// error, the rest nowhere; standard output is the lines alone.
class QuietLog : public vp::KeptLines<> {
 public:
  // Only a line that starts with the prefix is echoed. Each line still goes to the base class,
  // whose index is returned, so callers see the log unchanged.
  int AddProgressLine(const std::string& text) override {
    if (text.rfind("ERROR", 0) == 0 || text.rfind("WARNING", 0) == 0) std::cerr << "durad-cli: " << text << "\n";
    return KeptLines::AddProgressLine(text);
  }
};

}  // namespace

int ConcordCommand(Args& args) {
  std::optional<ConcordArguments> given = ParseConcord(args);
  if (!given) return kUsageError;
  // The lists folder a run would read the classes and rules from.
  std::string dir = given->listDir;
  if (!dir.empty() && !vp::IsDirectory(dir)) return Usage("--list-dir " + dir + " is not a folder");
  if (dir.empty()) dir = DefaultListsFor("");
  ConcordanceRequest request;
  request.how.listsFolder = dir;
  request.how.textEncoding = given->encoding;
  request.how.listEncoding = given->listEncoding;
  request.how.wordRules = given->rules;
  request.how.ignoreAngle = given->ignoreAngle;
  request.word = given->word;
  request.family = given->family;
  // Without -n the request keeps its own default count.
  if (!given->lists.empty()) request.listCount = std::stoi(given->lists);
  request.width = given->width;
  std::string problem;
  if (!vp::ExpandInputs(given->inputs, request.texts, problem)) {
    std::cerr << "durad-cli: " << problem << "\n";
    return kFailed;
  }
  QuietLog log;
  ConcordanceFound found;
  try {
    found = FindConcordance(request, log);
  } catch (const vp::IoError& e) {
    std::cerr << "durad-cli: " << e.what() << "\n";
    return kFailed;
  }
  if (found.refused) {
    // A rules file that cannot be read was told as the log's error.
    if (!found.rulesUnreadable) std::cerr << "durad-cli: " << found.problem << "\n";
    return kFailed;
  }
  // Told before the failure check below, so these notes appear even when the search then ends in a
  // failure and no lines are printed.
  if (!found.family.empty()) std::cerr << "durad-cli: " << found.family << "\n";
  for (const std::string& why : found.leftOut) std::cerr << "durad-cli: " << why << "\n";
  if (!found.failure.empty()) {
    std::cerr << "durad-cli: " << found.failure << "\n";
    return kFailed;
  }
  std::vector<ConcordanceLine>& lines = found.lines;
  const std::size_t read = found.textsRead;
  const std::vector<std::string>& texts = request.texts;
  SortConcordance(lines, given->order);
  std::vector<std::string> shown;
  // One name for each text, in the order of request.texts; keep the two in step.
  for (const std::string& t : texts) shown.push_back(vp::DisplayName(t));
  std::cout << (given->table ? ConcordanceTable(lines, shown) : ConcordanceText(lines, shown, given->width));
  // Flushed before the count is written, so the lines come out ahead of it and a failed write, as
  // on a full disk, shows in the stream's state when it is tested below.
  std::cout.flush();
  std::cerr << "durad-cli: " << lines.size() << (lines.size() == 1 ? " line" : " lines") << " in " << read
            << (read == 1 ? " text" : " texts") << "\n";
  // Lost output outranks a partial result: this test must stay ahead of the kLeftOut one.
  if (!std::cout) return kFailed;
  return !found.leftOut.empty() || found.leftOutInLog ? kLeftOut : kDone;
}

}  // namespace durad::cli
