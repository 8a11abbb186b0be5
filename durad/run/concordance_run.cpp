#include "durad/run/concordance_run.h"

#include "common/files.h"
#include "common/unicode.h"
#include "durad/run/runrules.h"
#include "durad/scan/wordsites.h"

namespace durad {

bool PrepareConcordance(RunContext& run, const ConcordanceReading& how) {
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

std::string AsCounted(const RunContext& run, std::string word) {
  vp::NormalizeNfc(word);
  const vp::WordReader* rules = run.wordRules.reader.get();
  word = rules ? rules->Folded(rules->UpperLine(word)) : vp::Upper(word);
  return std::string(WordHead(word));
}

ConcordanceFound FindConcordance(const RunContext& run, ConcordanceQuery query, const std::vector<std::string>& texts,
                                 std::size_t width, const ConcordanceReading& how) {
  ConcordanceFound found;
  ConcordanceBuilder builder(std::move(query), width);
  WordSitesOptions options;
  options.encoding = how.textEncoding;
  options.ignoreAngle = how.ignoreAngle;
  options.rules = run.wordRules.reader.get();
  for (std::size_t t = 0; t < texts.size(); ++t) {
    const std::string& name = texts[t];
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
  found.lines = std::move(builder.lines());
  return found;
}

}  // namespace durad
