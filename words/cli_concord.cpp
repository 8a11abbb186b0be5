// words-cli --concord: the lines of a concordance, to standard output.
#include <cstdio>
#include <iostream>

#include "common/charclass.h"
#include "common/files.h"
#include "common/textio.h"
#include "common/wordrules.h"
#include "words/cli_corpus.h"
#include "words/concordance.h"

namespace words::cli {

// Only the rows go to standard output; messages and the closing count go to standard error, so a
// pipe gets rows alone. A word that occurs nowhere is no failure: it ends with "0 lines" and
// status 0.
int RunConcordance(const CorpusArguments& args, const ConsoleOptions& options, const std::vector<std::string>& texts) {
  if (texts.empty()) {
    std::cerr << "words-cli: --concord needs the texts to look in\n";
    return 2;
  }
  // Every text is looked for first, so a missing one stops the command before any row is out.
  for (const std::string& text : texts) {
    if (!vp::IsFile(text)) {
      std::cerr << "file " << vp::DisplayName(text) << " doesn't seem to exist, can't continue!\n";
      return 1;
    }
  }
  try {
    std::optional<vp::WordRules> rules;
    if (!options.rulesFile.empty()) {
      std::vector<vp::RulesProblem> problems;
      rules = vp::LoadWordRulesFile(options.rulesFile, problems, options.listEncoding);
      for (const vp::RulesProblem& p : problems) std::cerr << vp::RulesProblemText(vp::DisplayName(options.rulesFile), p) << "\n";
      // All the problems are listed before giving up, so the rules file can be mended in one go.
      if (!problems.empty()) return 1;
    }
    const vp::CharClassTable classes = vp::LoadCharClassFile(vp::FindInDir(vp::CurrentDirWithSlash(), "frequency.txt"),
                                                             vp::DefaultClasses::Words, options.listEncoding);
    const Reading reading(classes, rules ? &*rules : nullptr);
    ConcordOptions o;
    o.pattern = args.concord;
    o.context = args.context;
    // An empty sort, the default, means text order, just as "text" does.
    o.order = args.sort == "left" ? ConcordOrder::Left : args.sort == "right" ? ConcordOrder::Right : ConcordOrder::Text;
    o.how = options.textEncoding;
    o.threads = options.threads;
    // Text order compares no words, so the scan for the neighbours of each match is spared.
    o.sortWords = o.order != ConcordOrder::Text;
    const std::vector<ConcordLine> lines = Concordance(texts, reading, o);
    std::vector<std::string> names;
    // Kept in the order of the texts, as each line finds its name by the index of its text.
    for (const std::string& text : texts) names.push_back(vp::DisplayName(text));
    // Written as formatted, a line at a time: a frequent word of a large corpus has many.
    const std::size_t widest = ConcordPlaceWidth(lines, names);
    std::string row;
    for (const ConcordLine& line : lines) {
      // The width comes from all the lines, which is why they are collected before the first row:
      // a.txt:12 takes 8 characters, and shorter places are padded to the widest.
      row = ConcordRow(line, names, o.context, widest);
      row += '\n';
      std::fwrite(row.data(), 1, row.size(), stdout);
    }
    // Flushed before ferror is asked, or a write that fails on the last buffered rows would go
    // unnoticed.
    std::fflush(stdout);
    std::cerr << ConcordKey(args.concord) << ": " << lines.size() << (lines.size() == 1 ? " line\n" : " lines\n");
    return std::ferror(stdout) ? 1 : 0;
  } catch (const vp::IoError& e) {
    std::cerr << "words-cli: " << vp::DisplayName(e.what()) << "\n";
    return 1;
  }
}

}  // namespace words::cli
