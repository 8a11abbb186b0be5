#include "durad/basewords/makelists.h"

#include <dirent.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <optional>
#include <stdexcept>
#include <unordered_map>

#include "common/backup.h"
#include "common/filelock.h"
#include "common/files.h"
#include "common/journal.h"
#include "common/replacement.h"
#include "common/text.h"
#include "common/textio.h"
#include "common/unicode.h"
#include "common/wordrules.h"
#include "durad/basewords/entry.h"
#include "durad/basewords/families.h"
#include "durad/basewords/languagerules.h"
#include "durad/basewords/listfiles.h"
#include "durad/basewords/runrules.h"
#include "durad/scan/nextword.h"
#include "durad/store/wordnode.h"

namespace durad {
namespace {

// The files of the corpus: each file named, and every regular file of each
// folder named, in byte order of their names.
std::vector<std::string> CorpusFiles(const std::vector<std::string>& from) {
  std::vector<std::string> files;
  for (const std::string& item : from) {
    if (!vp::IsDirectory(item)) {
      files.push_back(item);
      continue;
    }
    std::vector<std::string> inside;
    if (DIR* d = ::opendir(item.c_str())) {
      while (const dirent* e = ::readdir(d)) {
        const std::string path = vp::WithTrailingSlash(item) + e->d_name;
        // Leaves out hidden files along with "." and ".."; subfolders are not entered.
        if (e->d_name[0] != '.' && vp::IsFile(path)) inside.push_back(path);
      }
      ::closedir(d);
    } else {
      throw vp::IoErrorFromErrno("Cannot read the folder", item);
    }
    // readdir promises no order. Sorting within each folder keeps the order of the request between
    // its items.
    std::sort(inside.begin(), inside.end());
    files.insert(files.end(), inside.begin(), inside.end());
  }
  return files;
}

// A type of the corpus: its count and the texts it occurs in, in order.
struct Type {
  long long count = 0;
  std::vector<int> texts;
};

struct Family {
  std::string headword;
  long long frequency = 0;
  int range = 0;
  std::vector<std::pair<std::string, long long>> forms;
};

// The lines of a text held whole (a language's rules file).
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t begin = 0; begin < text.size();) {
    std::size_t end = text.find('\n', begin);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(begin, end - begin));
    begin = end + 1;
  }
  return lines;
}

// The words of a line of a text (trimmed, not a comment), as a profile
// reads them: upper-cased (by the rules' casing), cut by the class table and,
// with rules, each form that holds an apostrophe, a hyphen, a digit or a
// folded letter read as the words the rules make of it.
template <typename Take>
void WordsOfLine(const std::string& trimmed, const vp::CharClassTable& classes, const vp::WordReader* rules,
                 vp::ReadWords& read, const Take& take) {
  const std::string line = rules ? rules->UpperLine(trimmed) : vp::Upper(trimmed);
  const vp::CharClassTable& cut = rules ? rules->scanClasses() : classes;
  std::string_view form;
  for (std::size_t pos = 1; NextWordView(line, pos, form, cut, false);) {
    if (rules == nullptr || rules->Plain(form)) {
      take(form);
      continue;
    }
    if (rules->Digits(form)) continue;  // a number, no word
    read.clear();
    rules->Read(form, read);
    for (std::size_t i = 0; i < read.size(); ++i) take(read[i]);
  }
}

std::string Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buf[16];
  std::strftime(buf, sizeof buf, "%Y-%m-%d", &local);
  return buf;
}

// The lists of a folder have at most this number.
constexpr int kMaxListsInFolder = 64;

std::string Names(const std::vector<std::string>& paths) {
  std::string names;
  for (const std::string& p : paths) names += (names.empty() ? "" : ", ") + vp::DisplayName(vp::NamePart(p));
  return names;
}

std::string CorpusName(const std::vector<std::string>& from) {
  std::string name;
  for (const std::string& f : from) name += (name.empty() ? "" : ", ") + vp::DisplayName(f);
  return name;
}

std::string Share(long long part, long long whole) {
  return vp::Fixed(whole > 0 ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 0, 0, 2) + " %";
}

// What README.txt says the lemmas did, one line a kind, in figures a profile
// of the corpus against the lists can be checked by.
std::vector<std::string> LemmaLines(const MakeListsResult& r, bool table, bool dictionary) {
  std::vector<std::string> lines;
  lines.push_back("Found a lemma: " + std::to_string(r.typesWithLemma) + " of the " + std::to_string(r.types) +
                  " types (" + Share(r.typesWithLemma, r.types) + "), " + std::to_string(r.tokensWithLemma) +
                  " of the " + std::to_string(r.tokens) + " tokens (" + Share(r.tokensWithLemma, r.tokens) + ").");
  if (table && r.tableLeftOut > 0) {
    lines.push_back("Left out of the lemma table: " + vp::Counted(r.tableLeftOut, "line", "lines") +
                    " whose form or lemma is not one word as the lists read words.");
  }
  if (dictionary) {
    lines.push_back("No stem in the dictionary: " + vp::Counted(r.typesUnknown, "type", "types") + " (" +
                    Share(r.typesUnknown, r.types) + " of the types, " + Share(r.tokensUnknown, r.tokens) +
                    " of the tokens), each a family of its own" +
                    (table ? "; a form the lemma table names takes the table's lemmas." : "."));
  }
  lines.push_back("Chains followed: " + vp::Counted(r.chained, "type", "types") +
                  (r.chained == 1 ? " not under its own lemma" : " not under their own lemma") +
                  " but under the end of the chain; " +
                  vp::Counted(r.cycles, "cycle", "cycles") + " of lemmas, each one family under its least word.");
  lines.push_back("Placed by the rule: " + vp::Counted(r.several, "type", "types") +
                  " with more than one lemma, each in one family only: a lemma that is itself a type of the "
                  "corpus before one that is not, then the lemma the most tokens of the corpus name.");
  lines.push_back("Forms the corpus lacked: " + vp::Counted(r.unseen, "form", "forms") +
                  " of the families' lemmas, members with the count 0; " + std::to_string(r.contested) +
                  " of them more than one family asked for, given to the most frequent; none is a type of the "
                  "corpus or a headword.");
  return lines;
}

}  // namespace

MakeListsResult MakeListsFromCorpus(const MakeListsRequest& request, const vp::CharClassTable& classes,
                                    const std::function<void(const std::string&)>& progress) {
  if (request.from.empty()) throw std::invalid_argument("no corpus to make lists from");
  if (request.size < 1 || request.bands < 1 || request.bands > 64 || request.minRange < 1) {
    throw std::invalid_argument("the size, the number of lists (1 to 64) and the range must be positive");
  }
  const std::vector<std::string> files = CorpusFiles(request.from);
  if (files.empty()) throw std::invalid_argument("the corpus holds no texts");
  // The language's rules read the corpus and the lemmas' words as a profile
  // against the lists, with the rules beside them, reads texts and lists.
  const LanguageRules* language = FindLanguageRules(request.language);
  std::optional<vp::WordReader> reading;
  if (language != nullptr) {
    std::vector<vp::RulesProblem> problems;  // none: the built-in files are tested whole
    reading.emplace(vp::ParseWordRules(LinesOf(language->text), problems), classes, kMaxWord);
  }
  const vp::WordReader* const rules = reading ? &*reading : nullptr;
  const vp::CharClassTable& listClasses = rules ? rules->listClasses() : classes;
  const LemmaTable table = request.lemmas.empty()
                               ? LemmaTable{}
                               : ReadLemmaTable(request.lemmas, request.encoding, listClasses, rules);

  MakeListsResult result;
  std::unordered_map<std::string, Type> types;
  vp::ReadWords read;
  for (std::size_t t = 0; t < files.size(); ++t) {
    progress(files[t]);
    vp::LineReader reader(files[t], request.encoding);
    std::string line;
    const int text = static_cast<int>(t);
    while (reader.Next(line)) {
      line = vp::Trim(line);
      if (!line.empty() && line[0] == '#') continue;  // a comment, as in a profile
      WordsOfLine(line, classes, rules, read, [&](std::string_view word) {
        ++result.tokens;
        Type& type = types[std::string(word)];
        ++type.count;
        if (type.texts.empty() || type.texts.back() != text) type.texts.push_back(text);
      });
    }
  }
  result.texts = static_cast<int>(files.size());
  result.types = static_cast<long long>(types.size());

  // Each type in one family, by the lemmas.
  std::unordered_map<std::string, long long> typeCount;
  for (const auto& [word, type] : types) typeCount.emplace(word, type.count);
  const FamilyPlan plan = PlanFamilies(typeCount, table, request.dictionary.get(), listClasses, rules);
  result.typesWithLemma = plan.typesWithLemma;
  result.tokensWithLemma = plan.tokensWithLemma;
  result.typesUnknown = plan.typesUnknown;
  result.tokensUnknown = plan.tokensUnknown;
  result.chained = plan.chained;
  result.cycles = plan.cycles;
  result.several = plan.several;
  result.tableLeftOut = table.unreadable;
  std::unordered_map<std::string, std::size_t> familyOf;  // headword -> index
  std::vector<Family> families;
  for (const auto& [word, type] : types) {
    const std::string& head = plan.headOf.at(word);
    auto [at, added] = familyOf.emplace(head, families.size());
    if (added) families.push_back(Family{head, 0, 0, {}});
    Family& f = families[at->second];
    f.frequency += type.count;
    f.forms.emplace_back(word, type.count);
  }
  // A family's range: the texts any of its forms occurs in.
  std::vector<std::size_t> seenBy(files.size(), families.size());
  for (std::size_t i = 0; i < families.size(); ++i) {
    for (const auto& form : families[i].forms) {
      for (const int t : types[form.first].texts) {
        if (seenBy[static_cast<std::size_t>(t)] != i) {
          seenBy[static_cast<std::size_t>(t)] = i;
          ++families[i].range;
        }
      }
    }
  }
  result.families = static_cast<long long>(families.size());

  // Ranked by frequency, then in word order; a family below the range is left out.
  std::vector<Family*> ranked;
  for (Family& f : families) {
    if (f.range >= request.minRange) ranked.push_back(&f);
  }
  std::sort(ranked.begin(), ranked.end(), [](const Family* a, const Family* b) {
    if (a->frequency != b->frequency) return a->frequency > b->frequency;
    return vp::CompareText(a->headword, b->headword) < 0;
  });
  const std::size_t kept = std::min(ranked.size(), static_cast<std::size_t>(request.size) * static_cast<std::size_t>(request.bands));
  if (kept == 0) throw std::invalid_argument("no family of the corpus occurs in " + std::to_string(request.minRange) + " texts");
  // The forms the corpus lacked, of the families written only.
  std::vector<std::string> heads;
  for (std::size_t i = 0; i < kept; ++i) heads.push_back(ranked[i]->headword);
  UnseenForms unseen = FindUnseenForms(heads, plan, typeCount, request.dictionary.get(), listClasses, rules);
  result.unseen = unseen.added;
  result.contested = unseen.contested;

  // The folder's lists are changed by one writer at a time, after what a
  // stopped change left there is finished.
  const std::string dir = vp::WithTrailingSlash(request.to);
  vp::MakeFolders(request.to);
  vp::FileLock lock;
  lock.Acquire(dir + kListsLockFile, [&] { progress("(waiting for another change of the lists in " + dir + ")"); });
  vp::RecoverFolder(dir, true);

  // Every file complete on disk before the first replaces anything.
  vp::ReplacementSet set;
  set.UnderListsLock(dir);
  std::vector<std::string> replaced;
  auto target = [&](const std::string& name) {
    const std::string found = vp::FindInDir(dir, name);  // an earlier list of another letter case is replaced
    if (!found.empty()) replaced.push_back(vp::NamePart(found));
    return found.empty() ? dir + name : found;
  };
  long long covered = 0;
  for (std::size_t first = 0; first < kept; first += static_cast<std::size_t>(request.size)) {
    const std::size_t last = std::min(kept, first + static_cast<std::size_t>(request.size));
    auto list = std::make_unique<vp::ReplacementFile>();
    const std::string name = target("BASEWRD" + std::to_string(result.perList.size() + 1) + ".txt");
    list->Begin(name, vp::FileEncoding::Utf8);
    for (std::size_t i = first; i < last; ++i) {
      Family& f = *ranked[i];
      covered += f.frequency;
      std::sort(f.forms.begin(), f.forms.end(), [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second > b.second : vp::CompareText(a.first, b.first) < 0;
      });
      list->Line(HeadwordLine(f.headword, f.frequency));
      for (const auto& [form, count] : f.forms) {
        if (form != f.headword) list->Line(MemberLine(form, count));
      }
      std::vector<std::string>& lacked = unseen.of[i];
      std::sort(lacked.begin(), lacked.end(), [](const auto& a, const auto& b) { return vp::CompareText(a, b) < 0; });
      for (const std::string& form : lacked) list->Line(MemberLine(form, 0));
    }
    list->Finish();
    result.perList.push_back(static_cast<int>(last - first));
    result.written.push_back(name);
    set.Add(std::move(list));
  }
  // The lists of an earlier set beyond the new ones go in the same change.
  for (int n = static_cast<int>(result.perList.size()) + 1; n <= kMaxListsInFolder; ++n) {
    const std::string found = vp::FindInDir(dir, "BASEWRD" + std::to_string(n) + ".txt");
    if (found.empty()) continue;
    set.Remove(found);
    result.removed.push_back(found);
  }
  // The language's rules go with the lists; an earlier set's rules go with
  // that set, when the new lists are read without any.
  if (language != nullptr) {
    auto file = std::make_unique<vp::ReplacementFile>();
    file->Begin(target(kWordRulesFile), vp::FileEncoding::Utf8);
    for (const std::string& line : LinesOf(language->text)) file->Line(line);
    file->Finish();
    result.rules = file->target();
    result.written.push_back(result.rules);
    set.Add(std::move(file));
  } else if (const std::string found = vp::FindInDir(dir, kWordRulesFile); !found.empty()) {
    set.Remove(found);
    result.rulesRemoved = found;
  }
  result.coverage = result.tokens > 0 ? 100.0 * static_cast<double>(covered) / static_cast<double>(result.tokens) : 0;
  std::string sources = request.lemmas.empty() ? "" : vp::DisplayName(request.lemmas);
  if (request.dictionary) sources += (sources.empty() ? "" : " and ") + request.dictionary->Name();
  auto readme = std::make_unique<vp::ReplacementFile>();
  readme->Begin(target("README.txt"), vp::FileEncoding::Utf8);
  readme->Line("Lists made by durad-cli make-lists on " + (request.date.empty() ? Today() : request.date) + " from " +
               CorpusName(request.from) + ": " + std::to_string(result.texts) + " texts, " +
               std::to_string(result.tokens) + " tokens, " + std::to_string(result.types) + " types, " +
               std::to_string(result.families) + " families; " + std::to_string(result.perList.size()) +
               " lists of " + std::to_string(request.size) + " families" +
               (sources.empty() ? ", each type a family of its own" : ", families by the lemmas of " + sources) +
               (request.minRange > 1 ? ", each in at least " + std::to_string(request.minRange) + " texts" : "") +
               ", covering " + vp::Fixed(result.coverage, 0, 2) + " % of the corpus's tokens.");
  if (rules != nullptr) {
    readme->Line("Word rules: " + std::string(kWordRulesFile) + " (" + vp::RulesSummary(rules->rules()) +
                 "), the rules of the language, by which the corpus was counted and a profile reads texts "
                 "against these lists.");
  } else {
    readme->Line("Word rules: none" +
                 (request.language.empty() ? std::string() : " for the language " + request.language) +
                 " (durad has rules for " + KnownLanguageCodes() +
                 "): texts are read by the character classes alone, the plain reading.");
  }
  if (!sources.empty()) {
    for (const std::string& line : LemmaLines(result, !request.lemmas.empty(), request.dictionary != nullptr)) {
      readme->Line(line);
    }
  }
  readme->Finish();
  result.written.push_back(readme->target());
  set.Add(std::move(readme));

  if (!replaced.empty() || !result.removed.empty() || !result.rulesRemoved.empty()) {
    std::string question = replaced.empty() ? "Change the lists in " + vp::DisplayName(dir)
                                            : "Replace " + Names(replaced) + " in " + vp::DisplayName(dir);
    if (!result.removed.empty()) question += " and remove " + Names(result.removed) + ", lists of the earlier set";
    if (!result.rulesRemoved.empty()) {
      question += (result.removed.empty() ? " and remove " : " and ") + Names({result.rulesRemoved}) +
                  ", the word rules of the earlier set (the new lists are read without rules)";
    }
    question += "? The change is backed up and can be undone.";
    if (request.confirm && !request.confirm(question)) {
      result.cancelled = true;
      return result;  // the new files are dropped with the set
    }
  }
  vp::BackUpBeforeChange(dir, set, "Make Lists");
  set.CommitAll();
  return result;
}

}  // namespace durad
