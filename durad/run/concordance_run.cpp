#include "durad/run/concordance_run.h"

#include <memory>
#include <optional>

#include "common/files.h"
#include "common/unicode.h"
#include "durad/basewords/familyforms.h"
#include "durad/run/runrecords.h"
#include "durad/run/runrules.h"
#include "durad/scan/wordsites.h"

namespace durad {
namespace {

// Sets `run` to read as `how` says: its folder, encodings, classes and rules.
// False when the rules file cannot be read (told in the run's log).
bool Prepare(RunRecords& run, const ConcordanceReading& how) {
  run.state.startDir = vp::WithTrailingSlash(how.listsFolder.empty() ? vp::CurrentDirWithSlash() : how.listsFolder);
  run.settings.listEncoding = how.listEncoding;
  run.settings.textEncoding = how.textEncoding;
  run.settings.wordRules = how.wordRules;
  run.classes = vp::LoadCharClassFile(vp::FindInDir(run.state.startDir, "durad.txt"), vp::DefaultClasses::Durad,
                                      run.settings.listEncoding);
  if (!LoadRunRules(run)) return false;
  LogRunRules(run);  // a line of the rules left out is told, and is something left out
  return true;
}

// A word as the lists and the texts read it: NFC, upper case (the rules'
// casing), folded as the rules fold, at most 30 characters.
std::string AsCounted(const RunRecords& run, std::string word) {
  vp::NormalizeNfc(word);
  const vp::WordReader* rules = run.wordRules.reader.get();
  word = rules ? rules->Folded(rules->UpperLine(word)) : vp::Upper(word);
  return std::string(WordHead(word));
}

// The test for the words of `word`'s family in lists 1 to `count`; nothing,
// with `found.problem` set, when a list is missing or none holds the word.
std::optional<ConcordanceQuery> FamilyQuery(RunRecords& run, const std::string& word, int count,
                                            ConcordanceFound& found) {
  if (count == 0) count = BasewordFilesIn(run.state.startDir);
  run.state.listCount = count;
  std::vector<std::pair<int, std::vector<std::string>>> lists;
  for (int n = 1; n <= count; ++n) {
    const std::string file = FindBasewordFile(run.state.startDir, n);
    if (file.empty()) {
      found.problem = vp::DisplayName(BasewordFileName(run.state.startDir, n)) + " not found";
      return std::nullopt;
    }
    lists.emplace_back(n, run.ReadFile(file).lines);
  }
  const std::string counted = AsCounted(run, word);
  std::shared_ptr<const FamilyWords> family = FamilyWords::Of(run.listSyntax(), lists, counted);
  if (!family) {
    found.problem = counted + " is in no family of lists 1 to " + std::to_string(count) + " in " +
                    vp::DisplayName(run.state.startDir);
    return std::nullopt;
  }
  const std::size_t forms = family->forms().size();
  found.family = "the family of " + family->place().headword + " (list " + std::to_string(family->place().list) +
                 "): " + std::to_string(forms) + (forms == 1 ? " form" : " forms");
  return ConcordanceQuery::OfTest([family](std::string_view w) { return family->Holds(w); });
}

}  // namespace

ConcordanceFound FindConcordance(const ConcordanceRequest& request, vp::LogLines& log) {
  RunRecords run(log);
  ConcordanceFound found;
  const ConcordanceReading& how = request.how;
  if (!Prepare(run, how)) {
    found.refused = found.rulesUnreadable = true;
    return found;
  }
  std::optional<ConcordanceQuery> query = request.family.empty()
                                              ? ConcordanceQuery::OfWord(AsCounted(run, request.word))
                                              : FamilyQuery(run, request.family, request.listCount, found);
  if (!query) {
    found.refused = true;
    return found;
  }
  ConcordanceBuilder builder(std::move(*query), request.width);
  WordSitesOptions options;
  options.encoding = how.textEncoding;
  options.ignoreAngle = how.ignoreAngle;
  options.rules = run.wordRules.reader.get();
  found.leftOutInLog = run.state.leftOut;
  try {
    for (std::size_t t = 0; t < request.texts.size(); ++t) {
      const std::string& name = request.texts[t];
      if (!vp::IsFile(name)) {
        found.leftOut.push_back(vp::DisplayName(name) + (vp::Exists(name) ? " is not a text" : " not found"));
        continue;
      }
      builder.BeginText(t);
      const WordSitesResult r = ReadWordSites(name, run.classes, options, [&](const SitedPiece& p) { builder.Take(p); });
      builder.EndText();
      if (r.wordPerfect) {
        found.leftOut.push_back(vp::DisplayName(name) + " is a Word Perfect file, skipping!");
        continue;
      }
      ++found.textsRead;
    }
  } catch (const vp::IoError& e) {
    // Told with what was found before: the family looked for, the texts left out.
    found.failure = e.what();
    return found;
  }
  found.lines = std::move(builder.lines());
  return found;
}

}  // namespace durad
