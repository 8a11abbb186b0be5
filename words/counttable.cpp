#include "words/counttable.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "common/hash.h"

namespace words {
namespace {

constexpr std::size_t kBlock = 1 << 20;

std::uint64_t Head(std::string_view word) {
  std::uint64_t head = 0;
  const std::size_t n = word.size() < 8 ? word.size() : 8;
  for (std::size_t i = 0; i < n; ++i) head |= std::uint64_t{static_cast<unsigned char>(word[i])} << (56 - 8 * i);
  return head;
}

}  // namespace

CountTable::CountTable() : slots_(1 << 10, 0) {}

std::uint64_t CountTable::HashOf(std::string_view word) { return vp::HashWord(word); }

const char* CountTable::Store(std::string_view word) {
  if (blocks_.empty() || blockUsed_ + word.size() > kBlock) {
    blocks_.push_back(std::make_unique<char[]>(kBlock));
    blockUsed_ = 0;
  }
  char* at = blocks_.back().get() + blockUsed_;
  std::memcpy(at, word.data(), word.size());
  blockUsed_ += word.size();
  return at;
}

void CountTable::Add(std::string_view word, std::uint64_t hash, std::int32_t n) {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const std::uint32_t at = slots_[i];
    if (at == 0) {
      entries_.push_back(Entry{hash, Head(word), Store(word), n, static_cast<std::uint8_t>(word.size())});
      slots_[i] = static_cast<std::uint32_t>(entries_.size());
      if (entries_.size() * 2 > slots_.size()) Grow();
      return;
    }
    Entry& e = entries_[at - 1];
    if (e.hash == hash && e.length == word.size() && e.head == Head(word) &&
        (word.size() <= 8 || std::memcmp(e.word + 8, word.data() + 8, word.size() - 8) == 0)) {
      e.count = n > std::numeric_limits<std::int32_t>::max() - e.count ? std::numeric_limits<std::int32_t>::max()
                                                                        : e.count + n;
      return;
    }
  }
}

void CountTable::Grow() {
  std::vector<std::uint32_t> slots(slots_.size() * 2, 0);
  const std::size_t mask = slots.size() - 1;
  for (std::size_t k = 0; k < entries_.size(); ++k) {
    std::size_t i = entries_[k].hash & mask;
    while (slots[i] != 0) i = (i + 1) & mask;
    slots[i] = static_cast<std::uint32_t>(k + 1);
  }
  slots_.swap(slots);
}

std::vector<CountTable::Entry>& CountTable::SortedEntries() {
  std::vector<std::uint32_t>().swap(slots_);
  std::sort(entries_.begin(), entries_.end());
  return entries_;
}

}  // namespace words
