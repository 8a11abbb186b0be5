#include "durad/report/sort.h"

#include <utility>
#include <vector>

#include "durad/report/reportrun.h"

namespace durad {
namespace {

int ByWord(const WordNode& a, const WordNode& b) {
  const int c = CompareWords(a.word(), b.word());
  return c > 0 ? 1 : (c < 0 ? -1 : -99);
}

// One hole-moving partition of lo..hi around node[lo]; returns the pivot's place.
std::int32_t Partition(NodeStore& store, const Comparator& compare, std::int32_t lo, std::int32_t hi) {
  WordNode pivot, x;
  store.ReadNode(lo, pivot, "quicksort");
  std::int32_t j = lo;
  std::int32_t i = hi;
  auto move = [&](std::int32_t to, std::int32_t from) {
    store.ReadNode(from, x, "quicksort");
    store.WriteNode(to, x);
  };
  while (i > j) {
    store.ReadNode(i, x, "quicksort");
    // The hole at j still holds a copy of the node last moved out, which belongs after the pivot,
    // so i can pass it and stop at j - 1. The two moves then only copy equal nodes, and the pivot
    // still goes to j.
    while (compare(x, pivot) == 1 && i > lo) {
      --i;
      store.ReadNode(i, x, "quicksort");
    }
    move(j, i);
    store.ReadNode(j, x, "quicksort");
    while (i > j && compare(x, pivot) != 1) {
      ++j;
      store.ReadNode(j, x, "quicksort");
    }
    move(i, j);
  }
  store.WriteNode(j, pivot);
  return j;
}

}  // namespace

int RangeSlots(const ReportRun& run) {
  if (run.settings.batchFiles) return 1;
  return run.place.fileNumber > MAX_FILES ? MAX_FILES : run.place.fileNumber;
}

// Counts of 4, 0 and 2 in three slots give a range of 2.
int RangeOf(int slots, const WordNode& node) {
  int range = 0;
  for (int slot = 1; slot <= slots; ++slot) range += node.filecount(slot) > 0 ? 1 : 0;
  return range;
}

int RangeOf(const ReportRun& run, const WordNode& node) {
  return RangeOf(RangeSlots(run), node) + run.words.moreFiles.RangeOf(node.number);
}

int CompareByFreq(const WordNode& a, const WordNode& b) {
  if (b.freq > a.freq) return 1;
  if (b.freq < a.freq) return -1;
  return ByWord(a, b);
}

namespace {

int ByRange(int ra, int rb, const WordNode& a, const WordNode& b) {
  if (rb > ra) return 1;
  if (rb < ra) return -1;
  return ByWord(a, b);
}

// The counts past the slots are kept by node number, which the sort changes.
// Each record carries its number from before the sort in its working field
// `filerange` (0 in the store, never written out), which goes where the
// record goes; after the sort the counts follow, and the field is 0 again.
// The records are changed where they lie: the access counters stay as they were.
void MarkNumbers(NodeStore& store) {
  for (std::int32_t n = 1; n <= store.nodecount; ++n) store.Node(n, "quicksort").filerange = n;
}

void RenumberMoreFiles(ReportRun& run) {
  NodeStore& store = run.words.store;
  std::vector<std::int32_t> now(static_cast<std::size_t>(store.nodecount) + 1, 0);
  for (std::int32_t n = 1; n <= store.nodecount; ++n) {
    WordNode& node = store.Node(n, "quicksort");
    now[static_cast<std::size_t>(node.filerange)] = n;
    node.filerange = 0;
  }
  run.words.moreFiles.Renumber(now);
}

}  // namespace

int CompareByDurad(int slots, const WordNode& a, const WordNode& b) {
  return ByRange(RangeOf(slots, a), RangeOf(slots, b), a, b);
}

// Grows a sorted tail from hi downwards, moving v right past each node it belongs after: C A B
// keeps its order at the first step, then C passes both and gives A B C.
void insertion_sort(NodeStore& store, const Comparator& compare, std::int32_t lo, std::int32_t hi) {
  if (hi - lo < 1) return;
  WordNode v, w;
  for (std::int32_t k = hi - 1; k >= lo; --k) {
    store.ReadNode(k, v, "insertion_sort");
    std::int32_t i = k + 1;
    while (i <= hi) {
      store.ReadNode(i, w, "insertion sort");
      if (compare(v, w) == 1) {
        store.WriteNode(i - 1, w);
        ++i;
        // Written after every shift, so v is already in place when i runs past hi.
        store.WriteNode(i - 1, v);
      } else {
        store.WriteNode(i - 1, v);
        break;
      }
    }
  }
}

// The recursion into left parts is kept on an explicit stack of pending right
// parts, so no input can overflow the call stack; the order of accesses is that
// of the recursive form.
void quicksort(NodeStore& store, const Comparator& compare, std::int32_t lo, std::int32_t hi) {
  std::vector<std::pair<std::int32_t, std::int32_t>> pending;
  for (;;) {
    while (lo < hi) {
      const std::int32_t j = Partition(store, compare, lo, hi);
      // j - lo is the size of the left part: 21 nodes or more are split again, fewer go to
      // insertion_sort.
      if (j - lo >= 21) {
        pending.emplace_back(j + 1, hi);
        hi = j - 1;
        continue;
      }
      insertion_sort(store, compare, lo, j - 1);
      lo = j + 1;
    }
    if (pending.empty()) return;
    std::tie(lo, hi) = pending.back();
    pending.pop_back();
  }
}

void SortStore(ReportRun& run) {
  NodeStore& store = run.words.store;
  ++store.nodecount;
  store.WriteNode(store.nodecount, BlankNode());
  const bool moreFiles = !run.words.moreFiles.empty();
  if (moreFiles) MarkNumbers(store);
  Comparator compare = CompareByFreq;
  // The ranges past the slots, by the number a record had before the sort.
  std::vector<int> moreRanges;
  if (run.settings.sortByRange && moreFiles) {
    moreRanges.assign(static_cast<std::size_t>(store.nodecount) + 1, 0);
    for (std::int32_t n = 1; n <= store.nodecount; ++n) moreRanges[static_cast<std::size_t>(n)] = run.words.moreFiles.RangeOf(n);
    compare = [slots = RangeSlots(run), &moreRanges](const WordNode& a, const WordNode& b) {
      return ByRange(RangeOf(slots, a) + moreRanges[static_cast<std::size_t>(a.filerange)],
                     RangeOf(slots, b) + moreRanges[static_cast<std::size_t>(b.filerange)], a, b);
    };
  } else if (run.settings.sortByRange) {
    compare = [slots = RangeSlots(run)](const WordNode& a, const WordNode& b) { return CompareByDurad(slots, a, b); };
  }
  quicksort(store, compare, 1, store.nodecount);
  if (moreFiles) RenumberMoreFiles(run);
}

}  // namespace durad
