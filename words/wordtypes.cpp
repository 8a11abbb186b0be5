#include "words/wordtypes.h"

#include "common/hash.h"
#include "common/pipeline.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <limits>
#include <thread>

namespace words {
namespace {

std::int32_t SaturatedSum(std::int32_t a, std::int32_t b) {
  return b > std::numeric_limits<std::int32_t>::max() - a ? std::numeric_limits<std::int32_t>::max() : a + b;
}

}  // namespace

CountTable& WordTypes::Table() {
  if (tables_.empty()) tables_.emplace_back();
  return tables_.front();
}

void WordTypes::Add(CountTable&& counted) {
  if (counted.size() == 0) return;
  tables_.push_back(std::move(counted));
  // Beyond what the reading threads of a text or two leave, the tables are
  // folded into the largest as they come: memory grows with the types, not
  // with the texts.
  const std::size_t most = 2 * static_cast<std::size_t>(std::max(1, vp::DefaultThreads()));
  if (tables_.size() <= most) return;
  std::iter_swap(tables_.begin(), std::max_element(tables_.begin(), tables_.end(), [](const CountTable& a, const CountTable& b) {
                   return a.size() < b.size();
                 }));
  CountTable& into = tables_.front();
  for (std::size_t t = 1; t < tables_.size(); ++t) {
    tables_[t].ForEach([&](const CountTable::Entry& e) { into.Add(e.key(), e.hash, e.count); });
  }
  tables_.resize(1);
}

void WordTypes::Clear() {
  types_at_.reset();
  words_.reset();
  types_ = 0;
  tables_.clear();
}

namespace {

using Run = CountTable::Entries;

// Merges the entries of range `range` of every run (from bounds[r][range] to
// bounds[r][range + 1]) into nodes from `out` on, summing the counts of a word
// met in several runs, and copies each word to `text` on, one after another;
// returns the number of nodes made.
std::size_t MergeRange(const std::vector<Run*>& runs, const std::vector<std::vector<std::size_t>>& bounds,
                       std::size_t range, WordType* out, char* text) {
  std::vector<std::size_t> at(runs.size()), end(runs.size());
  std::vector<std::size_t> heap;
  for (std::size_t r = 0; r < runs.size(); ++r) {
    at[r] = bounds[r][range];
    end[r] = bounds[r][range + 1];
    if (at[r] < end[r]) heap.push_back(r);
  }
  auto later = [&](std::size_t a, std::size_t b) { return (*runs[b])[at[b]] < (*runs[a])[at[a]]; };
  std::make_heap(heap.begin(), heap.end(), later);
  WordType* last = nullptr;
  std::size_t made = 0;
  while (!heap.empty()) {
    std::pop_heap(heap.begin(), heap.end(), later);
    const std::size_t r = heap.back();
    const CountTable::Entry& e = (*runs[r])[at[r]];
    if (last && last->key() == e.key()) {
      last->count = SaturatedSum(last->count, e.count);
    } else {
      last = out + made++;
      std::memcpy(text, e.word, e.length);
      *last = WordType{text, e.count, e.length};
      text += e.length;
    }
    if (++at[r] < end[r]) {
      // The run's word after next is compared soon: it lies apart from the entries.
      if (at[r] + 1 < end[r]) __builtin_prefetch((*runs[r])[at[r] + 1].word);
      std::push_heap(heap.begin(), heap.end(), later);
    } else {
      heap.pop_back();
    }
  }
  return made;
}

// Runs `job(i)` for i in [0, n) on up to `threads` threads.
template <typename F>
void InParallel(std::size_t n, std::size_t threads, const F& job) {
  std::atomic<std::size_t> next{0};
  auto worker = [&] {
    for (std::size_t i; (i = next.fetch_add(1)) < n;) job(i);
  };
  std::vector<std::thread> pool;
  for (std::size_t t = 1; t < std::min(threads, n); ++t) pool.emplace_back(worker);
  worker();
  for (std::thread& t : pool) t.join();
}

}  // namespace

void WordTypes::Settle() {
  if (tables_.empty()) return;
  if (types_ > 0) {  // counted again after a walk: the settled types join the merge
    CountTable settled;
    for (std::int32_t i = 0; i < types_; ++i) {
      const WordType& n = types_at_[static_cast<std::size_t>(i)];
      settled.Add(n.key(), CountTable::HashOf(n.key()), n.count);
    }
    tables_.push_back(std::move(settled));
  }
  // Each table is sorted on a thread of its own. The words are then cut into
  // ranges of about equal size, bounded by words of the largest table, and the
  // ranges merged on threads of their own, each into its own stretch of nodes.
  const std::size_t threads = std::max<std::size_t>(tables_.size(), static_cast<std::size_t>(vp::DefaultThreads()));
  std::vector<Run*> runs(tables_.size());
  InParallel(tables_.size(), threads, [&](std::size_t t) { runs[t] = &tables_[t].SortedEntries(); });
  const Run& largest = **std::max_element(runs.begin(), runs.end(), [](Run* a, Run* b) { return a->size() < b->size(); });
  constexpr std::size_t kRanges = 64;
  std::vector<const CountTable::Entry*> splitters;  // ascending, no two alike
  for (std::size_t k = 1; k < kRanges && !largest.empty(); ++k) {
    const CountTable::Entry& e = largest[k * largest.size() / kRanges];
    if (splitters.empty() || *splitters.back() < e) splitters.push_back(&e);
  }
  const std::size_t ranges = splitters.size() + 1;
  std::vector<std::vector<std::size_t>> bounds(runs.size(), std::vector<std::size_t>(ranges + 1));
  std::vector<std::size_t> start(ranges + 1);
  for (std::size_t r = 0; r < runs.size(); ++r) {
    const Run& run = *runs[r];
    bounds[r][ranges] = run.size();
    for (std::size_t k = 1; k < ranges; ++k) {
      bounds[r][k] = static_cast<std::size_t>(std::lower_bound(run.begin(), run.end(), *splitters[k - 1]) - run.begin());
    }
    for (std::size_t k = 0; k <= ranges; ++k) start[k] += bounds[r][k];
  }
  // The words go into one store in ascending order, each range's after the
  // last: both walks then read them in step, not scattered over the tables.
  // A range's room is what its entries hold, a word met in several counted once each.
  std::vector<std::size_t> bytesAt(ranges + 1);
  InParallel(ranges, threads, [&](std::size_t k) {
    std::size_t bytes = 0;
    for (std::size_t r = 0; r < runs.size(); ++r) {
      for (std::size_t i = bounds[r][k]; i < bounds[r][k + 1]; ++i) bytes += (*runs[r])[i].length;
    }
    bytesAt[k + 1] = bytes;
  });
  for (std::size_t k = 0; k < ranges; ++k) bytesAt[k + 1] += bytesAt[k];
  vp::LargeArray<char> text(std::max<std::size_t>(bytesAt[ranges], 1));
  vp::LargeArray<WordType> merged(start[ranges]);  // filled on the merging threads
  std::vector<std::size_t> made(ranges);
  InParallel(ranges, threads, [&](std::size_t k) {
    made[k] = start[k] == start[k + 1] ? 0 : MergeRange(runs, bounds, k, merged.get() + start[k], text.get() + bytesAt[k]);
  });
  splitters.clear();  // they lay in the tables
  tables_.clear();
  words_ = std::move(text);  // those of an earlier walk, copied into a table above, go
  // A word met in several tables leaves a gap at the end of its range: close them.
  std::size_t types = 0;
  for (std::size_t k = 0; k < ranges; ++k) {
    if (types != start[k]) std::memmove(merged.get() + types, merged.get() + start[k], made[k] * sizeof(WordType));
    types += made[k];
  }
  types_at_ = std::move(merged);
  types_ = static_cast<std::int32_t>(types);
}

void FrequencyOrder::Clear() { std::vector<Ranked>().swap(order_); }

void FrequencyOrder::Build(WordTypes& words) {
  Clear();
  order_.reserve(static_cast<std::size_t>(words.TotalTypes()));
  words.Walk([this](const WordType& n) { order_.push_back(Ranked{&n, n.count}); });
  // Stable: the words of one frequency keep their ascending order.
  std::stable_sort(order_.begin(), order_.end(),
                   [](const Ranked& a, const Ranked& b) { return a.frequency > b.frequency; });
}

}  // namespace words
