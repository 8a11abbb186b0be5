// The word forest and the family forest: one AVL tree per first character,
// linked by node numbers through the node store.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "durad/store/wordnode.h"
#include "durad/store/wordstore.h"

namespace durad {

// Every function here takes words of 1 to 30 characters and throws StoreFault
// for any other.

// Counts one occurrence of `word` (1..30 characters) in the input file of slot
// `slot` (1..64 in the node, any later file beside it: WordStore::moreFiles).
void addtowrdlist(WordStore& words, std::int32_t& root, std::string_view word, bool& grew, int slot);

// The input pass's way of counting: the same as addtowrdlist (reads, writes and
// all), but a repeated word's count may wait in the path memo until
// FlushPendingCounts, which must run before anything reads the counts.
void CountWord(WordStore& words, std::string_view word, int slot);
// The rest of CountWord below: the memo did not know the word.
void CountWordPastMemo(WordStore& words, std::string_view word, std::uint64_t hash, int slot);
// Counts an occurrence of a word the path memo knows: the store's counters get
// the accesses of its path, the memo keeps the occurrence for the node. False,
// and nothing counted, when the memo does not know it.
inline bool CountRemembered(WordStore& words, std::string_view word, std::uint64_t hash) {
  WordCache::Entry* known = words.wordCache.Find(word, hash);
  if (!known) return false;
  words.store.accesses.Path(known->levels, known->diskLevels);
  words.store.depth += known->levels + known->diskLevels;
  if (!AddToCount(known->pending, 1)) words.countsSaturated = true;  // the node gets it in FlushPendingCounts
  return true;
}
// CountWord with the word's WordCache::HashOf, worked out beforehand. A word
// the path memo knows is counted here, inline: it is most words of a text.
inline void CountWord(WordStore& words, std::string_view word, std::uint64_t hash, int slot) {
  if (words.shortcuts && CountRemembered(words, word, hash)) return;
  CountWordPastMemo(words, word, hash, slot);
}
void FlushPendingCounts(WordStore& words, int slot);
// Starts loading the nodes that counting the words `coming` (with their
// hashes) will descend through, for the words the path memo does not know:
// their paths are walked side by side, so that their cache misses overlap
// instead of following one another. Changes and counts nothing.
void PrefetchPaths(WordStore& words, const std::string_view* coming, const std::uint64_t* hashes, std::size_t count);
// Inserts a copy of a family record; false (and nothing inserted) for a headword
// already in the tree.
bool addtofamlist(WordStore& words, std::int32_t& root, const WordNode& family, bool& grew);

// Looks `word` up; `node.number` is -1 when absent. `inlist` is set when found
// and claimed by a list (its list is not 66).
void checklist(WordStore& words, std::int32_t root, std::string_view word, bool& inlist, WordNode& node);
// The list number of `word`, or 0 when it is not in the tree.
std::int32_t listnumber(WordStore& words, std::int32_t root, std::string_view word);
// The frequency of `word`, or 0 when it is not in the tree.
std::int32_t wordfrequency(WordStore& words, std::string_view word);

// Convenience: the forest roots of a word's first character.
std::int32_t& WordRootFor(WordStore& words, std::string_view word);
std::int32_t& FamilyRootFor(WordStore& words, std::string_view word);

// Adds `count` occurrences to a word record's total and slot, saturating.
void CountOccurrences(WordStore& words, WordNode& node, int slot, std::int32_t count);

}  // namespace durad
