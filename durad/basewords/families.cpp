#include "durad/basewords/families.h"

#include <algorithm>

#include "common/text.h"
#include "common/textio.h"
#include "common/unicode.h"
#include "durad/store/wordnode.h"

namespace durad {
namespace {

using Counts = std::unordered_map<std::string, long long>;

long long CountOf(const Counts& counts, const std::string& word) {
  const auto it = counts.find(word);
  return it == counts.end() ? 0 : it->second;
}

// Where each word's chain of lemmas ends: a lemma that has none, or is its
// own; in a cycle, the least of the cycle's words in word order, whichever
// word the cycle was entered by. So every word has one family, and a
// headword is never a form of another.
std::unordered_map<std::string, std::string> ChainEnds(const std::unordered_map<std::string, std::string>& lemmas,
                                                       long long& cycles) {
  std::unordered_map<std::string, std::string> ends;
  std::vector<std::string> path;
  std::unordered_map<std::string, std::size_t> onPath;  // word -> its place in path
  for (const auto& start : lemmas) {
    path.clear();
    onPath.clear();
    std::string word = start.first, end;
    for (;;) {
      if (const auto known = ends.find(word); known != ends.end()) {
        end = known->second;
        break;
      }
      const auto next = lemmas.find(word);
      if (next == lemmas.end() || next->second == word) {
        end = word;
        break;
      }
      if (const auto seen = onPath.find(word); seen != onPath.end()) {
        end = *std::min_element(path.begin() + static_cast<std::ptrdiff_t>(seen->second), path.end(),
                                [](const std::string& a, const std::string& b) { return vp::CompareText(a, b) < 0; });
        ++cycles;
        break;
      }
      onPath.emplace(word, path.size());
      path.push_back(word);
      word = next->second;
    }
    for (const std::string& w : path) ends.emplace(w, end);
  }
  return ends;
}

// One lemma of `candidates` (not empty) by the rule of PlanFamilies: a type
// of the corpus before a word it lacks, then the most tokens naming it.
const std::string& Choose(const std::vector<std::string>& candidates, const Counts& typeCount, const Counts& named) {
  const std::string* best = &candidates.front();
  long long bestType = CountOf(typeCount, *best), bestNamed = CountOf(named, *best);
  for (const std::string& c : candidates) {
    const long long type = CountOf(typeCount, c), byName = CountOf(named, c);
    const bool better = (type > 0) != (bestType > 0) ? type > 0
                        : byName != bestNamed        ? byName > bestNamed
                                                     : type > bestType;
    if (better) {
      best = &c;
      bestType = type;
      bestNamed = byName;
    }
  }
  return *best;
}

// Whether a text may give `word` (upper case, folded) as a word of its own
// under the rules: it reads as itself (AUJOURD'HUI, PEUT-ÊTRE), or it is an
// elided piece (L'). A dictionary's L'EST reads as L' and EST, and PRUD'HOMAL
// as PRUD and HOMAL: no text gives them, so no list holds them.
bool ReadWhole(const std::string& word, const vp::WordReader& rules) {
  if (rules.Plain(word)) return true;
  const auto& elisions = rules.rules().elisions;
  if (std::find(elisions.begin(), elisions.end(), word) != elisions.end()) return true;
  vp::ReadWords read;
  rules.Read(word, read);
  return read.size() == 1 && read[0] == word;
}

void AddOnce(std::vector<std::string>& to, const std::string& word) {
  if (std::find(to.begin(), to.end(), word) == to.end()) to.push_back(word);
}

}  // namespace

std::string ListWord(std::string text, const vp::CharClassTable& classes, const vp::WordReader* rules) {
  vp::NormalizeNfc(text);
  text = rules ? rules->UpperLine(vp::Trim(text)) : vp::Upper(vp::Trim(text));
  if (text.empty() || (text.size() >= 2 && text[1] == '#')) return "";  // "C#" would be a comment line
  const char* const end = text.data() + text.size();
  int length = 1;
  for (const char* p = text.data(); p < end; p += length) {
    const std::uint8_t c = classes.At(p, end, length);
    if (c == 0 || (p == text.data() && c != 2)) return "";
  }
  std::string word(WordHead(text));
  if (rules == nullptr) return word;
  if (rules->Folds(word)) word = std::string(WordHead(rules->Folded(word)));
  return ReadWhole(word, *rules) ? word : "";
}

LemmaTable ReadLemmaTable(const std::string& path, vp::ReadEncoding how, const vp::CharClassTable& classes,
                          const vp::WordReader* rules) {
  LemmaTable table;
  for (const std::string& line : vp::ReadAllLines(path, how)) {
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos || line[0] == '#') continue;
    const std::string rest = line.substr(tab + 1);
    const std::string form = ListWord(line.substr(0, tab), classes, rules);
    const std::string lemma = ListWord(rest.substr(0, rest.find('\t')), classes, rules);
    if (form.empty() || lemma.empty()) {
      ++table.unreadable;
      continue;
    }
    AddOnce(table.lemmasOf[form], lemma);
  }
  return table;
}

FamilyPlan PlanFamilies(const Counts& typeCount, const LemmaTable& table, LemmaSource* source,
                        const vp::CharClassTable& classes, const vp::WordReader* rules) {
  FamilyPlan plan;
  // The candidates of each type, and of each form of the table (whose chains
  // the types may run through); with the source's stems behind each lemma.
  std::unordered_map<std::string, std::vector<std::string>> candidates;
  std::unordered_map<std::string, std::vector<std::string>> stemsBehind;  // lemma -> the source's spellings
  for (const auto& [form, lemmas] : table.lemmasOf) candidates.emplace(form, lemmas);
  for (const auto& [type, count] : typeCount) {
    if (table.lemmasOf.count(type)) {
      ++plan.typesWithLemma;
      plan.tokensWithLemma += count;
      continue;
    }
    if (source == nullptr) continue;
    std::vector<std::string> lemmas;
    for (const std::string& stem : source->Stems(type)) {
      const std::string lemma = ListWord(stem, classes, rules);
      if (lemma.empty()) continue;
      AddOnce(lemmas, lemma);
      AddOnce(stemsBehind[lemma], stem);
    }
    if (lemmas.empty()) {
      ++plan.typesUnknown;
      plan.tokensUnknown += count;
      continue;
    }
    ++plan.typesWithLemma;
    plan.tokensWithLemma += count;
    candidates.emplace(type, std::move(lemmas));
  }
  // How many tokens name each lemma, for the lemmas the corpus does not have.
  Counts named;
  for (const auto& [word, lemmas] : candidates) {
    const long long count = CountOf(typeCount, word);
    for (const std::string& lemma : lemmas) named[lemma] += count;
  }
  std::unordered_map<std::string, std::string> lemmaOf;
  for (const auto& [word, lemmas] : candidates) {
    const std::string& lemma = Choose(lemmas, typeCount, named);
    if (lemmas.size() > 1 && typeCount.count(word)) ++plan.several;
    if (lemma != word) lemmaOf.emplace(word, lemma);
  }
  const auto ends = ChainEnds(lemmaOf, plan.cycles);
  auto headOf = [&](const std::string& word) -> const std::string& {
    const auto end = ends.find(word);
    return end == ends.end() ? word : end->second;
  };
  for (const auto& [type, count] : typeCount) {
    const std::string& head = headOf(type);
    plan.headOf.emplace(type, head);
    plan.headwords.insert(head);
    if (const auto lemma = lemmaOf.find(type); lemma != lemmaOf.end() && lemma->second != head) ++plan.chained;
  }
  for (const auto& [form, lemmas] : table.lemmasOf) {
    if (!typeCount.count(form)) AddOnce(plan.tableForms[headOf(form)], form);
  }
  for (auto& [lemma, stems] : stemsBehind) {
    auto& to = plan.sourceStems[headOf(lemma)];
    for (const std::string& stem : stems) AddOnce(to, stem);
  }
  return plan;
}

UnseenForms FindUnseenForms(const std::vector<std::string>& ranked, const FamilyPlan& plan, const Counts& typeCount,
                            LemmaSource* source, const vp::CharClassTable& classes, const vp::WordReader* rules) {
  UnseenForms unseen;
  unseen.of.resize(ranked.size());
  std::unordered_map<std::string, std::size_t> takenBy;  // form -> the family that has it
  std::unordered_set<std::string> contested;
  for (std::size_t i = 0; i < ranked.size(); ++i) {
    const std::string& head = ranked[i];
    std::vector<std::string> offered;
    if (const auto forms = plan.tableForms.find(head); forms != plan.tableForms.end()) offered = forms->second;
    if (source != nullptr) {
      // The stems the types gave; for a lemma of the table, the source's own
      // stems of the headword that read as the headword.
      std::vector<std::string> stems;
      if (const auto given = plan.sourceStems.find(head); given != plan.sourceStems.end()) {
        stems = given->second;
      } else {
        for (const std::string& stem : source->Stems(head)) {
          if (ListWord(stem, classes, rules) == head) stems.push_back(stem);
        }
      }
      for (const std::string& stem : stems) {
        for (const std::string& made : source->Forms(stem)) {
          const std::string form = ListWord(made, classes, rules);
          if (!form.empty()) AddOnce(offered, form);
        }
      }
    }
    for (const std::string& form : offered) {
      if (typeCount.count(form) || plan.headwords.count(form)) continue;
      const auto [at, added] = takenBy.emplace(form, i);
      if (!added) {
        if (at->second != i) contested.insert(form);
        continue;
      }
      unseen.of[i].push_back(form);
      ++unseen.added;
    }
  }
  unseen.contested = static_cast<long long>(contested.size());
  return unseen;
}

}  // namespace durad
