/*
 * Loads the word rules for a pass, swaps the run's character classes for theirs, and later logs
 * them. LoadRunRules needs the classes startpass has just read from durad.txt; the problems it
 * finds wait in wordRules until LogRunRules writes them.
 */
#include "durad/run/runrules.h"

#include "common/files.h"
#include "durad/run/runrecords.h"
#include "durad/run/run.h"
#include "durad/store/wordnode.h"

namespace durad {

bool LoadRunRules(RunRecords& run) {
  // Cleared first, so a pass that finds no file keeps no rules from the pass before.
  run.wordRules = RunWordRules{};
  if (!run.settings.wordRules) return true;
  const std::string path = vp::FindInDir(run.state.startDir, kWordRulesFile);
  if (path.empty() || !vp::IsFile(path)) return true;  // a pipe or a device would hang
  const vp::ReadEncoding how = run.settings.listEncoding;
  const std::string problem = ReadsAsNothing(path, how, [](const std::string& line) {
    std::vector<vp::RulesProblem> problems;
    const vp::WordRules one = vp::ParseWordRules({line}, problems);
    // Blank lines and # comments count as readable, so a file of comments alone is not refused.
    return one.rules > 0 || line.find_first_not_of(" \t") == std::string::npos || line[line.find_first_not_of(" \t")] == '#';
  });
  if (!problem.empty()) {
    logline(run.log, vp::DisplayName(path) + " reads as nothing: " + problem + ", cannot run", "ERROR", 0);
    run.state.runFailed = true;
    return false;
  }
  RunWordRules loaded;
  loaded.file = path;
  vp::WordRules rules = vp::LoadWordRulesFile(path, loaded.problems, how);
  loaded.reader = std::make_shared<const vp::WordReader>(std::move(rules), run.classes, kMaxWord);
  // The reader is built from the run's own classes, so they are replaced only after that.
  run.classes = loaded.reader->listClasses();
  run.wordRules = std::move(loaded);
  return true;
}

std::string RunRulesText(const RunRecords& run) {
  return "Word rules: " + vp::DisplayName(run.wordRules.file) + " (" + vp::RulesSummary(run.wordRules.reader->rules()) + ")";
}

void LogRunRules(RunRecords& run) {
  if (!run.wordRules.reader) return;
  logline(run.log, RunRulesText(run), "", 0);
  for (const vp::RulesProblem& p : run.wordRules.problems) {
    logline(run.log, vp::RulesProblemText(vp::DisplayName(run.wordRules.file), p), "ERROR", 0);
    run.state.leftOut = true;
  }
}

}  // namespace durad
