#include "words/ngramtable.h"

#include <algorithm>
#include <cstring>

#include "common/hash.h"

namespace words {
namespace {

// Blocks grow from small to 1 MB, so that a small text needs no large block.
constexpr std::size_t kFirstBlock = 4 << 10, kBlock = 1 << 20;
constexpr std::size_t kFirstSlots = 1 << 6;

}  // namespace

std::uint64_t NgramHash(std::string_view key) { return vp::HashWord(key); }

std::uint64_t SecondNgramHash(std::string_view key) {
  // FNV-1a, eight bytes a step, then mixed: unrelated to HashWord's steps.
  std::uint64_t h = 0xCBF29CE484222325ull ^ (key.size() * 0x9E3779B97F4A7C15ull);
  std::size_t i = 0;
  for (; i + 8 <= key.size(); i += 8) {
    std::uint64_t v;
    std::memcpy(&v, key.data() + i, 8);
    h = (h ^ v) * 0x100000001B3ull;
    h ^= h >> 31;
  }
  std::uint64_t v = 0;
  std::memcpy(&v, key.data() + i, key.size() - i);
  h = (h ^ v) * 0x9FB21C651E98DF25ull;
  h ^= h >> 28;
  h *= 0xD6E8FEB86659FD93ull;
  return h ^ (h >> 32);
}

const char* KeyStore::Store(std::string_view key) {
  if (key.size() > left_) {
    const std::size_t size = std::max(std::min(kBlock, std::max(kFirstBlock, bytes_)), key.size());
    blocks_.emplace_back(new char[size]);
    at_ = blocks_.back().get();
    left_ = size;
    bytes_ += size;
  }
  char* at = at_;
  if (!key.empty()) std::memcpy(at, key.data(), key.size());
  at_ += key.size();
  left_ -= key.size();
  return at;
}

HashCounts::HashCounts(std::size_t budget) : slots_(kFirstSlots, Slot{0, 0}), budget_(budget) {}

void HashCounts::Resize(std::size_t slots, std::uint64_t dropAtMost) {
  Slots resized(slots, Slot{0, 0});
  const std::size_t mask = slots - 1;
  std::size_t kept = 0;
  for (const Slot& s : slots_) {
    if (s.hash == 0 || s.count <= dropAtMost) continue;
    std::size_t i = s.hash & mask;
    while (resized[i].hash != 0) i = (i + 1) & mask;
    resized[i] = s;
    ++kept;
  }
  slots_.swap(resized);
  size_ = kept;
}

void HashCounts::Grow() {
  // Twice the size over budget: first drop the rare n-grams, and grow only if too few go.
  if (2 * bytes() > budget_) {
    Prune();
    if (size_ * 2 <= slots_.size()) return;
  }
  Resize(slots_.size() * 2, 0);
}

void HashCounts::Prune() {
  // t: the median count, so that those met at most t times are half of them or more.
  std::vector<std::uint64_t> counts;
  counts.reserve(size_);
  for (const Slot& s : slots_) {
    if (s.hash != 0) counts.push_back(s.count);
  }
  if (counts.empty()) return;
  std::nth_element(counts.begin(), counts.begin() + static_cast<std::ptrdiff_t>(counts.size() / 2), counts.end());
  const std::uint64_t t = counts[counts.size() / 2];
  std::vector<std::uint64_t>().swap(counts);
  std::size_t kept = 0;
  for (const Slot& s : slots_) kept += s.hash != 0 && s.count > t;
  std::size_t slots = kFirstSlots;
  while (slots < kept * 2) slots *= 2;  // half full at most
  Resize(slots, t);
  error_ += static_cast<long long>(t);
}

}  // namespace words
