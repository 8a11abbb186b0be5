// The 408-byte record shared by word nodes and family nodes. Its byte layout
// is the layout of the records in tree.dvp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "common/unicode.h"

namespace durad {

// A word is at most 30 characters, in UTF-8 at most four bytes each.
constexpr std::size_t kMaxWord = 30;
constexpr std::size_t kMaxWordBytes = 4 * kMaxWord;

// The first kMaxWord characters of `w`.
inline std::string_view WordHead(std::string_view w) {
  return w.size() <= kMaxWord ? w : w.substr(0, vp::BytesOfChars(w, kMaxWord));
}

// A node counts the input files 1 to 64 in slots of its own; the store keeps
// the counts of later files beside the nodes (durad/store/morefiles.h).
constexpr int kFileSlots = 64;

struct WordNode {
  std::int32_t number;
  std::int8_t balance;
  std::uint8_t wordLength;
  char wordChars[kMaxWordBytes];
  std::int32_t filerange;
  std::int32_t freq;
  std::int32_t famfreq;
  std::int32_t list;
  std::int32_t filecounts[kFileSlots];
  std::int32_t left;
  std::int32_t right;

  std::string_view word() const { return {wordChars, wordLength}; }
  void setWord(std::string_view w) {
    w = WordHead(w);
    wordLength = static_cast<std::uint8_t>(w.size());
    std::memcpy(wordChars, w.data(), wordLength);
  }
  // Slots are numbered 1 to 64, like the input files of a run.
  std::int32_t& filecount(int slot) { return filecounts[slot - 1]; }
  std::int32_t filecount(int slot) const { return filecounts[slot - 1]; }
};

// What a word record's `list` field holds besides a list number (1..64); a
// family record holds its list number times 100.
constexpr int StopListNumber = 65;
constexpr int NoListNumber = 66;

// Adds `by` to a count of the record, which stops at the largest value it can
// hold rather than wrap to a negative number; false when it had to stop.
inline bool AddToCount(std::int32_t& count, std::int64_t by) {
  const std::int64_t sum = static_cast<std::int64_t>(count) + by;
  count = static_cast<std::int32_t>(sum > INT32_MAX ? INT32_MAX : sum);
  return sum <= INT32_MAX;
}

static_assert(sizeof(WordNode) == 408);
// The results file counts a node as the record of 30 one-byte characters it
// was (316 bytes), so that its figures compare with every earlier run.
constexpr std::size_t kNodeSizeInResults = 316;
static_assert(offsetof(WordNode, balance) == 4);
static_assert(offsetof(WordNode, wordLength) == 5);
static_assert(offsetof(WordNode, filerange) == 128);
static_assert(offsetof(WordNode, freq) == 132);
static_assert(offsetof(WordNode, famfreq) == 136);
static_assert(offsetof(WordNode, list) == 140);
static_assert(offsetof(WordNode, filecounts) == 144);
static_assert(offsetof(WordNode, left) == 400);
static_assert(offsetof(WordNode, right) == 404);

// A node that matches no list and is never reported; the sort appends one.
inline WordNode BlankNode() {
  WordNode n{};
  n.number = -1;
  n.freq = 1;
  n.left = -1;
  n.right = -1;
  return n;
}

// Windows-1252's order, then code points (vp::CompareText); a prefix sorts first.
inline int CompareWords(std::string_view a, std::string_view b) { return vp::CompareText(a, b); }

}  // namespace durad
