#include "words/counttable.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "common/hash.h"

namespace words {
namespace {

constexpr std::size_t kFirstBlock = 64 << 10;
constexpr std::size_t kBlock = 2 << 20;  // one large page
// Past its first few words a table goes straight to large pages: growing
// through the small sizes would touch fresh pages at every step.
constexpr std::size_t kLargeSlots = (std::size_t{2} << 20) / sizeof(CountTable::Entry);

// The word's first 8 bytes, big-endian and zero-padded, when they are ASCII:
// then they are also its first 8 order bytes. False, with `head` unset, when
// they are not.
bool RawHead(std::string_view word, std::uint64_t& head) {
  if (word.size() >= 8) {
    std::uint64_t v;
    std::memcpy(&v, word.data(), 8);
    head = __builtin_bswap64(v);
    return (v & 0x8080808080808080ull) == 0;
  }
  head = 0;
  for (std::size_t i = 0; i < word.size(); ++i) {
    const auto c = static_cast<unsigned char>(word[i]);
    if (c >= 0x80) return false;
    head |= std::uint64_t{c} << (56 - 8 * i);
  }
  return true;
}

}  // namespace

CountTable::CountTable() : slots_(1 << 8, Entry{}) {}

std::uint64_t CountTable::HashOf(std::string_view word) { return vp::HashWord(word); }

const char* CountTable::Store(std::string_view word) {
  if (blocks_.empty() || blockUsed_ + word.size() > blocks_.back().size()) {
    blocks_.emplace_back(blocks_.empty() ? kFirstBlock : kBlock);  // a small vocabulary needs no large page
    blockUsed_ = 0;
  }
  char* at = blocks_.back().get() + blockUsed_;
  std::memcpy(at, word.data(), word.size());
  blockUsed_ += word.size();
  return at;
}

void CountTable::Add(std::string_view word, std::uint64_t hash, std::int32_t n) {
  const std::size_t mask = slots_.size() - 1;
  // An ASCII head is compared with the entry's; any other word is compared
  // whole, and its order bytes are worked out only when it is new.
  std::uint64_t head;
  const bool raw = RawHead(word, head);
  const std::size_t same = raw ? std::min<std::size_t>(word.size(), 8) : 0;  // bytes the head has compared
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    Entry& e = slots_[i];
    if (!e.word) {
      if (!raw) head = vp::OrderHead(word, 8);
      e = Entry{hash, head, Store(word), n, static_cast<std::uint8_t>(word.size())};
      if (++used_ * 4 > slots_.size() * 3) Grow();  // at most three quarters full
      return;
    }
    if (e.hash == hash && e.length == word.size() && (!raw || e.head == head) &&
        (word.size() == same || std::memcmp(e.word + same, word.data() + same, word.size() - same) == 0)) {
      e.count = n > std::numeric_limits<std::int32_t>::max() - e.count ? std::numeric_limits<std::int32_t>::max()
                                                                        : e.count + n;
      return;
    }
  }
}

void CountTable::Grow() {
  Entries slots(std::max(slots_.size() * 2, kLargeSlots), Entry{});
  const std::size_t mask = slots.size() - 1;
  for (const Entry& e : slots_) {
    if (!e.word) continue;
    std::size_t i = e.hash & mask;
    while (slots[i].word) i = (i + 1) & mask;
    slots[i] = e;
  }
  slots_.swap(slots);
}

CountTable::Entries& CountTable::SortedEntries() {
  const auto end = std::remove_if(slots_.begin(), slots_.end(), [](const Entry& e) { return !e.word; });
  slots_.erase(end, slots_.end());
  std::sort(slots_.begin(), slots_.end());
  return slots_;
}

}  // namespace words
