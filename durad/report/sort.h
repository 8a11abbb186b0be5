// Sorting the node store in place, by node number, for the frequency and range orders.
#pragma once

#include <cstdint>
#include <functional>

#include "durad/store/nodestore.h"
#include "durad/store/wordnode.h"

namespace durad {

struct ReportRun;

// 1 when `a` belongs after `b`, -1 when before, -99 when neither.
using Comparator = std::function<int(const WordNode& a, const WordNode& b)>;
int CompareByFreq(const WordNode& a, const WordNode& b);
// By range over the first `slots` per-file counts.
int CompareByDurad(int slots, const WordNode& a, const WordNode& b);

// The per-file count slots that make a range: the run's files, at most 64;
// one in batch mode, where each file is a run of its own.
int RangeSlots(const ReportRun& run);
// The number of those slots an entry occurs in.
int RangeOf(int slots, const WordNode& node);
// The number of the run's files an entry occurs in: its slots, and the files
// past them that the store keeps beside the nodes.
int RangeOf(const ReportRun& run, const WordNode& node);

// Appends the blank node and sorts nodes 1..nodecount by the checked sort box.
void SortStore(ReportRun& run);
void quicksort(NodeStore& store, const Comparator& compare, std::int32_t lo, std::int32_t hi);
void insertion_sort(NodeStore& store, const Comparator& compare, std::int32_t lo, std::int32_t hi);

}  // namespace durad
