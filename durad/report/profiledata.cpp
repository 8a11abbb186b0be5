#include "durad/report/profiledata.h"

#include <algorithm>

#include "common/encoding.h"
#include "common/unicode.h"
#include "durad/report/listsinfo.h"
#include "durad/report/marktexts.h"
#include "common/files.h"
#include "durad/report/sort.h"
#include "durad/report/reportrun.h"
#include "durad/store/wordcache.h"

namespace durad {

namespace {

void Keep(std::vector<int>& into, const std::vector<int>& lists, int listCount) {
  for (int l : lists) {
    if (l <= listCount && std::find(into.begin(), into.end(), l) == into.end()) into.push_back(l);
  }
  std::sort(into.begin(), into.end());
}


// The words of no list that the texts write as names, and those no dictionary knows.
void JudgeWordsOfNoList(const ReportRun& run, ProfileData& p, const std::vector<std::string>& files, const ListsInfo& info) {
  std::vector<const TextCapitals*> capitals;
  for (const std::string& f : files) {
    const auto found = run.texts.capitals.find(f);
    capitals.push_back(found == run.texts.capitals.end() ? nullptr : &found->second.get());
  }
  bool any = false;
  for (ProfileType& t : p.types) {
    if (t.list != 0) continue;
    any = true;
    const std::uint64_t hash = WordCache::HashOf(t.word);
    long long written = 0, telling = 0;
    for (std::size_t f = 0; f < files.size(); ++f) {
      if (t.counts[f] <= 0 || !capitals[f]) continue;
      const auto c = capitals[f]->find(hash);
      if (c == capitals[f]->end()) continue;
      written += c->second.written;
      telling += c->second.telling;
      if (c->second.telling > 0 && c->second.written >= static_cast<std::uint32_t>(t.counts[f])) {
        t.nameIn.resize(files.size(), 0);  // only for the words some text writes as a name
        t.nameIn[f] = 1;
      }
    }
    t.name = telling > 0 && written >= t.freq;
  }
  for (const std::string& d : info.dictionaries) p.dictionaryWanted += (p.dictionaryWanted.empty() ? "" : " ") + d;
  if (!any || info.dictionaries.empty()) return;
  const Dictionary d = ReadDictionary(info.dictionaries, run.place.startDir);
  p.dictionary = d.from;
  if (d.from.empty()) return;
  for (ProfileType& t : p.types) {
    if (t.list == 0) t.unknown = !KnownTo(d, t.word);
  }
}

}  // namespace

ListsInfo NoteGivenLists(ProfileData& p, const std::string& folder) {
  ListsInfo info = ReadListsInfo(folder);
  Keep(p.nameLists, info.names, p.listCount);
  Keep(p.marginalLists, info.marginal, p.listCount);
  p.listsProblems = info.problems;
  return info;
}

ProfileData CollectProfile(const ReportRun& run, const std::vector<std::string>& files) {
  ProfileData p;
  for (const std::string& f : files) {
    p.files.push_back(vp::DisplayName(f));
    const auto head = run.texts.heads.find(f);
    p.heads.push_back(head == run.texts.heads.end() ? TextHead{} : head->second);
    const auto diversity = run.texts.diversity.find(f);
    p.diversity.push_back(diversity == run.texts.diversity.end() ? std::nullopt : diversity->second.get());
  }
  for (const std::string& f : files) {
    const std::string read = run.settings.markTexts ? MarkedName(f) : f;
    p.textLinks.push_back(!read.empty() && read[0] == '/' ? read : vp::CurrentDirWithSlash() + read);
  }
  p.knownLists = run.settings.knownLists;
  p.namesKnown = run.settings.namesKnown;
  const int nfiles = static_cast<int>(p.files.size());
  p.listCount = run.place.listCount;
  p.ignoreAngle = run.settings.ignoreAngle;
  p.rules = run.rules;
  p.lists.assign(static_cast<std::size_t>(p.listCount) + 1, {});
  p.listFamilies.assign(p.lists.size(), 0);
  for (int l = 1; l <= p.listCount && l <= MAX_LISTS; ++l) {
    p.listFamilies[static_cast<std::size_t>(l)] = run.totals.listHeadwords[static_cast<std::size_t>(l)];
  }
  p.fileTokens.assign(static_cast<std::size_t>(nfiles), std::vector<long long>(p.lists.size(), 0));
  p.fileTotals.assign(static_cast<std::size_t>(nfiles), 0);
  std::vector<ProfileType> found;  // in the order of the store's nodes
  NodeStore& store = run.words.store;
  for (std::int32_t n = 1; n <= store.nodecount; ++n) {
    // Uncounted reads: the results file's access figures must not change.
    const WordNode* node = &store.Node(n, "report");
    if (node->wordLength == 0) continue;
    if (node->list >= 100) {
      const auto list = static_cast<std::size_t>(node->list / 100);
      if (node->famfreq > 0 && list < p.lists.size()) ++p.lists[list].families;
      continue;
    }
    if (node->freq <= 0) continue;
    ProfileType t;
    t.word = std::string(node->word());
    t.list = node->list == NoListNumber ? 0 : node->list;
    t.freq = node->freq;
    t.range = RangeOf(run, *node);
    if (run.settings.batchFiles) {
      t.counts.assign(static_cast<std::size_t>(nfiles), node->filecount(1));
    } else {
      AppendFileCounts(*node, nfiles, run.words.moreFiles, t.counts);  // past 64 files, from beside the node
    }
    if (const auto head = run.familyHeads.find(t.word); head != run.familyHeads.end()) t.family = head->second;
    ListFigures& figures = t.list == 0 ? p.offList : t.list == StopListNumber ? p.stopList : p.lists[static_cast<std::size_t>(t.list)];
    figures.tokens += t.freq;
    ++figures.types;
    if (t.list != StopListNumber) {
      p.totalTokens += t.freq;
      for (int f = 0; f < nfiles; ++f) {
        p.fileTokens[static_cast<std::size_t>(f)][static_cast<std::size_t>(t.list)] += t.counts[static_cast<std::size_t>(f)];
        p.fileTotals[static_cast<std::size_t>(f)] += t.counts[static_cast<std::size_t>(f)];
      }
    }
    found.push_back(std::move(t));
  }
  // In alphabetical order: the words are sorted, not the records that hold
  // them, and each record is moved once, into a vector of its size.
  // The first order bytes of each word decide most comparisons as numbers
  // (they never fall as the words rise); the words decide the rest.
  struct Sorted {
    std::uint64_t head;
    std::string_view word;
    std::uint32_t at;
  };
  std::vector<Sorted> order;
  order.reserve(found.size());
  for (std::size_t i = 0; i < found.size(); ++i) {
    order.push_back({vp::OrderHead(found[i].word, 8), found[i].word, static_cast<std::uint32_t>(i)});
  }
  std::sort(order.begin(), order.end(), [](const Sorted& a, const Sorted& b) {
    return a.head != b.head ? a.head < b.head : CompareWords(a.word, b.word) < 0;
  });
  p.types.reserve(found.size());
  for (const Sorted& s : order) p.types.push_back(std::move(found[s.at]));
  std::vector<Sorted>().swap(order);
  std::vector<ProfileType>().swap(found);
  for (std::size_t i = 0; i < p.types.size(); ++i) p.typeIndex.emplace(p.types[i].word, i);
  p.teachAll = run.settings.teachAll;
  const ListsInfo info = NoteGivenLists(p, run.place.startDir);
  // A front end that shows the profile may be asked for another level than
  // the run's, so it gets the easier words at every level; a problem with
  // them is told only where the run's own level uses them.
  if ((p.knownLists > 0 || run.settings.showsProfile) && !info.easier.empty()) {
    auto easier = std::make_shared<EasierTable>(ReadEasier(info.easier, run.place.startDir));
    if (!easier->problem.empty() && p.knownLists > 0) p.listsProblems.push_back(easier->problem);
    p.easier = std::move(easier);
  }
  JudgeWordsOfNoList(run, p, files, info);
  return p;
}

}  // namespace durad
