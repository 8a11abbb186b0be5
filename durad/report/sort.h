// Sorting the node store in place, by node number, for the frequency and range orders.
#pragma once

#include <cstdint>

#include "durad/store/wordnode.h"

namespace durad {

struct RunRecords;

// 1 when `a` belongs after `b`, -1 when before, -99 when neither.
using Comparator = int (*)(const RunRecords& run, const WordNode& a, const WordNode& b);
int CompareByFreq(const RunRecords& run, const WordNode& a, const WordNode& b);
int CompareByDurad(const RunRecords& run, const WordNode& a, const WordNode& b);

// The number of input files an entry occurs in (1 or 0 in batch mode).
int RangeOf(const RunRecords& run, const WordNode& node);

// Appends the blank node and sorts nodes 1..nodecount by the checked sort box.
void SortStore(RunRecords& run);
void quicksort(RunRecords& run, Comparator compare, std::int32_t lo, std::int32_t hi);
void insertion_sort(RunRecords& run, Comparator compare, std::int32_t lo, std::int32_t hi);

}  // namespace durad
