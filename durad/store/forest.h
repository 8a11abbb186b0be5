// The word forest and the family forest: one AVL tree per first character,
// linked by node numbers through the node store.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "durad/store/wordnode.h"

namespace durad {

struct RunContext;

// Counts one occurrence of `word` (1..30 characters) in the current input file.
void addtowrdlist(RunContext& run, std::int32_t& root, std::string_view word, bool& grew);
// The same with the file slot already known (1 in batch mode, else fileNumber).
void addtowrdlist(RunContext& run, std::int32_t& root, std::string_view word, bool& grew, int slot);
int CurrentSlot(RunContext& run);

// The input pass's way of counting: the same as addtowrdlist (reads, writes and
// all), but a repeated word's count may wait in the path memo until
// FlushPendingCounts, which must run before anything reads the counts.
void CountWord(RunContext& run, std::string_view word, int slot);
void FlushPendingCounts(RunContext& run, int slot);
// Inserts a copy of a family record; a duplicate headword is reported and skipped.
void addtofamlist(RunContext& run, std::int32_t& root, const WordNode& family, bool& grew);

// Looks `word` up; `node.number` is -1 when absent. `inlist` is set when found
// and claimed by a list (its list is not 66).
void checklist(RunContext& run, std::int32_t root, std::string_view word, bool& inlist, WordNode& node);
// The list number of `word`, or 0 when it is not in the tree.
std::int32_t listnumber(RunContext& run, std::int32_t root, std::string_view word);
// The frequency of `word`, or 0 when it is not in the tree.
std::int32_t wordfrequency(RunContext& run, std::string_view word);

// Convenience: the forest roots of a word's first character.
std::int32_t& WordRootFor(RunContext& run, std::string_view word);
std::int32_t& FamilyRootFor(RunContext& run, std::string_view word);

}  // namespace durad
