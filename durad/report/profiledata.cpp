/*
 * Turns the run's word store into the ProfileData that the reports read. One pass over the nodes
 * separates families from types and adds each type to its list's figures and, stop words aside, to
 * the totals per file and overall; the types are then sorted and indexed. The per-file vectors
 * share the index of `files`, and list numbers index the per-list vectors directly.
 */
#include "durad/report/profiledata.h"

#include <algorithm>

#include "common/encoding.h"
#include "durad/report/sort.h"
#include "durad/basewords/runrecords.h"

namespace durad {

ProfileData CollectProfile(RunRecords& run, const std::vector<std::string>& files) {
  ProfileData p;
  for (const std::string& f : files) {
    p.files.push_back(vp::DisplayName(f));
    const auto head = run.state.textHeads.find(f);
    p.heads.push_back(head == run.state.textHeads.end() ? TextHead{} : head->second);
    const auto diversity = run.state.textDiversity.find(f);
    p.diversity.push_back(diversity == run.state.textDiversity.end() ? std::nullopt : diversity->second.get());
  }
  p.knownLists = run.settings.knownLists;
  p.namesKnown = run.settings.namesKnown;
  const int nfiles = static_cast<int>(p.files.size());
  p.listCount = run.state.listCount;
  p.ignoreAngle = run.settings.ignoreAngle;
  // One slot more than there are lists, so list l sits at [l]. Slot 0 goes unused here, but in
  // fileTokens it holds the words of no list.
  p.lists.assign(static_cast<std::size_t>(p.listCount) + 1, {});
  p.listFamilies.assign(p.lists.size(), 0);
  for (int l = 1; l <= p.listCount && l <= MAX_LISTS; ++l) {
    p.listFamilies[static_cast<std::size_t>(l)] = run.totals.listHeadwords[static_cast<std::size_t>(l)];
  }
  p.fileTokens.assign(static_cast<std::size_t>(nfiles), std::vector<long long>(p.lists.size(), 0));
  p.fileTotals.assign(static_cast<std::size_t>(nfiles), 0);
  std::vector<std::string> families;
  NodeStore& store = run.words.store;
  for (std::int32_t n = 1; n <= store.nodecount; ++n) {
    // Uncounted reads: the results file's access figures must not change.
    const WordNode* node = &store.Node(n, "report");
    if (node->wordLength == 0) continue;
    // Family nodes carry their list number times 100, so 300 adds to list 3. They only raise the
    // family count and do not become types.
    if (node->list >= 100) {
      const auto list = static_cast<std::size_t>(node->list / 100);
      if (node->famfreq > 0 && list < p.lists.size()) ++p.lists[list].families;
      continue;
    }
    // A word can be in the store without occurring in the texts; it is then no type of this
    // profile.
    if (node->freq <= 0) continue;
    ProfileType t;
    t.word = std::string(node->word());
    t.list = node->list == NoListNumber ? 0 : node->list;
    t.freq = node->freq;
    t.range = RangeOf(run, *node);
    for (int slot = 1; slot <= nfiles; ++slot) t.counts.push_back(node->filecount(run.settings.batchFiles ? 1 : slot));
    if (const auto head = run.familyHeads.find(t.word); head != run.familyHeads.end()) t.family = head->second;
    ListFigures& figures = t.list == 0 ? p.offList : t.list == StopListNumber ? p.stopList : p.lists[static_cast<std::size_t>(t.list)];
    figures.tokens += t.freq;
    ++figures.types;
    // Stop words have figures of their own but stay out of the totals, so coverage is a share of
    // the other running words.
    if (t.list != StopListNumber) {
      p.totalTokens += t.freq;
      for (int f = 0; f < nfiles; ++f) {
        p.fileTokens[static_cast<std::size_t>(f)][static_cast<std::size_t>(t.list)] += t.counts[static_cast<std::size_t>(f)];
        p.fileTotals[static_cast<std::size_t>(f)] += t.counts[static_cast<std::size_t>(f)];
      }
    }
    p.types.push_back(std::move(t));
  }
  std::sort(p.types.begin(), p.types.end(),
            [](const ProfileType& a, const ProfileType& b) { return CompareWords(a.word, b.word) < 0; });
  // The index stores positions, so it can be built only once the sort is done.
  for (std::size_t i = 0; i < p.types.size(); ++i) p.typeIndex.emplace(p.types[i].word, i);
  return p;
}

}  // namespace durad
