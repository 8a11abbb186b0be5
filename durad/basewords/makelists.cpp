#include "durad/basewords/makelists.h"

#include <dirent.h>

#include <algorithm>
#include <ctime>
#include <memory>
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
#include "durad/basewords/entry.h"
#include "durad/basewords/runrecords.h"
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
        if (e->d_name[0] != '.' && vp::IsFile(path)) inside.push_back(path);
      }
      ::closedir(d);
    } else {
      throw vp::IoErrorFromErrno("Cannot read the folder", item);
    }
    std::sort(inside.begin(), inside.end());
    files.insert(files.end(), inside.begin(), inside.end());
  }
  return files;
}

// Where each form's chain of lemmas ends: a lemma that is no form of the
// table, or is its own; in a cycle, the least of the cycle's words in word
// order, whichever word the cycle was entered by. So every word has one
// family, and a headword is never a form of another.
std::unordered_map<std::string, std::string> ChainEnds(const std::unordered_map<std::string, std::string>& lemmas) {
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

// form -> lemma, both upper case as the scanner gives words, each lemma the
// end of its chain in the table (see ChainEnds).
std::unordered_map<std::string, std::string> ReadLemmas(const std::string& path, vp::ReadEncoding how) {
  std::unordered_map<std::string, std::string> lemmas;
  if (path.empty()) return lemmas;
  for (const std::string& line : vp::ReadAllLines(path, how)) {
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos || line[0] == '#') continue;
    const std::string form = vp::Upper(vp::Trim(line.substr(0, tab)));
    std::string lemma = vp::Trim(line.substr(tab + 1));
    lemma = vp::Upper(lemma.substr(0, lemma.find('\t')));
    if (!form.empty() && !lemma.empty()) lemmas.emplace(std::string(WordHead(form)), std::string(WordHead(lemma)));
  }
  return ChainEnds(lemmas);
}

struct Family {
  std::string headword;
  long long frequency = 0;
  int range = 0;
  int lastText = -1;
  std::vector<std::pair<std::string, long long>> forms;  // filled once counted
};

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

}  // namespace

MakeListsResult MakeListsFromCorpus(const MakeListsRequest& request, const vp::CharClassTable& classes,
                                    const std::function<void(const std::string&)>& progress) {
  if (request.from.empty()) throw std::invalid_argument("no corpus to make lists from");
  if (request.size < 1 || request.bands < 1 || request.bands > 64 || request.minRange < 1) {
    throw std::invalid_argument("the size, the number of lists (1 to 64) and the range must be positive");
  }
  const std::vector<std::string> files = CorpusFiles(request.from);
  if (files.empty()) throw std::invalid_argument("the corpus holds no texts");
  const auto lemmas = ReadLemmas(request.lemmas, request.encoding);

  MakeListsResult result;
  std::unordered_map<std::string, std::size_t> familyOf;  // headword -> index
  std::vector<Family> families;
  std::unordered_map<std::string, long long> typeCount;
  std::unordered_map<std::string, std::size_t> typeFamily;
  for (std::size_t t = 0; t < files.size(); ++t) {
    progress(files[t]);
    vp::LineReader reader(files[t], request.encoding);
    std::string line;
    while (reader.Next(line)) {
      line = vp::Upper(vp::Trim(line));
      if (!line.empty() && line[0] == '#') continue;  // a comment, as in a profile
      std::string_view word;
      for (std::size_t pos = 1; NextWordView(line, pos, word, classes, false);) {
        ++result.tokens;
        std::string type(word);
        auto known = typeFamily.find(type);
        if (known == typeFamily.end()) {
          const auto lemma = lemmas.find(type);
          const std::string head = lemma == lemmas.end() ? type : lemma->second;
          auto [at, added] = familyOf.emplace(head, families.size());
          if (added) families.push_back(Family{head, 0, 0, -1, {}});
          known = typeFamily.emplace(type, at->second).first;
        }
        ++typeCount[type];
        Family& f = families[known->second];
        ++f.frequency;
        if (f.lastText != static_cast<int>(t)) {
          f.lastText = static_cast<int>(t);
          ++f.range;
        }
      }
    }
  }
  result.texts = static_cast<int>(files.size());
  result.types = static_cast<long long>(typeCount.size());
  result.families = static_cast<long long>(families.size());
  for (const auto& [type, count] : typeCount) families[typeFamily[type]].forms.emplace_back(type, count);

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
  result.coverage = result.tokens > 0 ? 100.0 * static_cast<double>(covered) / static_cast<double>(result.tokens) : 0;
  auto readme = std::make_unique<vp::ReplacementFile>();
  readme->Begin(target("README.txt"), vp::FileEncoding::Utf8);
  readme->Line("Lists made by durad-cli make-lists on " + (request.date.empty() ? Today() : request.date) + " from " +
               CorpusName(request.from) + ": " + std::to_string(result.texts) + " texts, " +
               std::to_string(result.tokens) + " tokens, " + std::to_string(result.types) + " types, " +
               std::to_string(result.families) + " families; " + std::to_string(result.perList.size()) +
               " lists of " + std::to_string(request.size) + " families" +
               (request.lemmas.empty() ? ", each type a family of its own"
                                       : ", families by the lemmas of " + vp::DisplayName(request.lemmas)) +
               (request.minRange > 1 ? ", each in at least " + std::to_string(request.minRange) + " texts" : "") +
               ", covering " + vp::Fixed(result.coverage, 0, 2) + " % of the corpus's tokens.");
  readme->Finish();
  result.written.push_back(readme->target());
  set.Add(std::move(readme));

  if (!replaced.empty() || !result.removed.empty()) {
    std::string question = "Replace " + Names(replaced) + " in " + vp::DisplayName(dir);
    if (!result.removed.empty()) question += " and remove " + Names(result.removed) + ", lists of the earlier set";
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
