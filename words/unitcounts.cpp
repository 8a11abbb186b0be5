/*
 * Turns counts given unit by unit into one row per type, holding its total and its cells in unit
 * order. Adding a count raises the type's total at once and queues the count; EndUnit merges the
 * queue into one entry per type, and ByFrequency regroups those entries from by-unit to by-type.
 * EndUnit must therefore follow the last count, or totals would include counts that no cell shows.
 */
#include "words/unitcounts.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "common/hash.h"
#include "common/unicode.h"

namespace words {
namespace {

constexpr std::size_t kBlock = 1 << 20;

}  // namespace

void UnitCounts::Add(std::string_view key, long long count) { Add(key, vp::HashWord(key), count); }

// The same key must come with the same hash each time, or it becomes two types.
void UnitCounts::Add(std::string_view key, std::uint64_t hash, long long count) {
  if (count <= 0) return;
  const std::uint32_t t = Intern(key, hash);
  types_[t].total += count;
  pending_.push_back({t, count});
}

std::uint32_t UnitCounts::Intern(std::string_view key, std::uint64_t hash) {
  // Type keeps the length in 16 bits, so the cut comes before both the comparison and the storing.
  key = key.substr(0, std::numeric_limits<std::uint16_t>::max());
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const std::uint32_t s = slots_[i];
    if (s == 0) {
      types_.push_back({Store(key), hash, 0, static_cast<std::uint16_t>(key.size())});
      slots_[i] = static_cast<std::uint32_t>(types_.size());
      // Growing past three quarters full keeps empty slots, which end the probing: with 1024
      // slots, the 769th type doubles them.
      if (types_.size() * 4 > slots_.size() * 3) Grow();
      return static_cast<std::uint32_t>(types_.size() - 1);
    }
    const Type& t = types_[s - 1];
    if (t.hash == hash && t.length == key.size() && std::memcmp(t.key, key.data(), key.size()) == 0) return s - 1;
  }
}

// Blocks are never moved or resized, so the returned pointer stays valid as more keys come in.
const char* UnitCounts::Store(std::string_view key) {
  if (key.size() > blockLeft_) {
    const std::size_t size = std::max(kBlock, key.size());
    blocks_.emplace_back(new char[size]);
    blockAt_ = blocks_.back().get();
    blockLeft_ = size;
  }
  const char* at = blockAt_;
  if (!key.empty()) std::memcpy(blockAt_, key.data(), key.size());
  blockAt_ += key.size();
  blockLeft_ -= key.size();
  return at;
}

// Neither searches nor fills slots_, so a key passed twice gets two numbers.
std::uint32_t UnitCounts::NewType(std::string_view key, std::uint64_t hash) {
  key = key.substr(0, std::numeric_limits<std::uint16_t>::max());
  types_.push_back({Store(key), hash, 0, static_cast<std::uint16_t>(key.size())});
  return static_cast<std::uint32_t>(types_.size() - 1);
}

void UnitCounts::Grow() {
  std::size_t size = slots_.size() * 2;
  while (size < types_.size() * 2) size *= 2;  // types made by NewType come in too
  std::vector<std::uint32_t> slots(size, 0);
  // The mask replaces a modulo because the size stays a power of two.
  const std::size_t mask = slots.size() - 1;
  for (std::size_t t = 0; t < types_.size(); ++t) {
    std::size_t i = types_[t].hash & mask;
    while (slots[i] != 0) i = (i + 1) & mask;
    slots[i] = static_cast<std::uint32_t>(t + 1);
  }
  slots_.swap(slots);
}

void UnitCounts::EndUnit(std::string name, long long tokens) {
  std::sort(pending_.begin(), pending_.end(), [](const Pending& a, const Pending& b) { return a.type < b.type; });
  for (std::size_t i = 0; i < pending_.size();) {
    long long sum = 0;
    const std::uint32_t t = pending_[i].type;
    for (; i < pending_.size() && pending_[i].type == t; ++i) sum += pending_[i].count;
    // Only the cell is capped: a sum of 3,000,000,000 is kept as 2,147,483,647, while the type's
    // total stays whole.
    byUnit_.emplace_back(t, static_cast<std::int32_t>(std::min<long long>(sum, std::numeric_limits<std::int32_t>::max())));
  }
  std::vector<Pending>().swap(pending_);
  unitStart_.push_back(byUnit_.size());
  names_.push_back(std::move(name));
  sizes_.push_back(tokens);
  tokens_ += tokens;
}

const std::vector<UnitCounts::Row>& UnitCounts::ByFrequency() {
  if (finished_) return rows_;
  finished_ = true;
  // By type: each type's cells together, in ascending units.
  std::vector<std::size_t> start(types_.size() + 1, 0);
  // Cell counts of 2, 0 and 3 give starts of 0, 2, 2, 5.
  for (const auto& [t, count] : byUnit_) ++start[t + 1];
  for (std::size_t t = 0; t < types_.size(); ++t) start[t + 1] += start[t];
  cells_.resize(byUnit_.size());
  std::vector<std::size_t> at(start.begin(), start.end() - 1);
  for (std::size_t u = 0; u + 1 < unitStart_.size(); ++u) {
    for (std::size_t i = unitStart_[u]; i < unitStart_[u + 1]; ++i) {
      cells_[at[byUnit_[i].first]++] = Cell{static_cast<std::uint32_t>(u), byUnit_[i].second};
    }
  }
  decltype(byUnit_)().swap(byUnit_);
  std::vector<std::uint32_t>().swap(slots_);
  rows_.reserve(types_.size());
  for (std::size_t t = 0; t < types_.size(); ++t) {
    // Rows point into cells_ and the key blocks, so cells_ must have its final size by now.
    rows_.push_back({std::string_view(types_[t].key, types_[t].length), types_[t].total, cells_.data() + start[t],
                     start[t + 1] - start[t]});
  }
  std::sort(rows_.begin(), rows_.end(), [](const Row& a, const Row& b) {
    return a.total != b.total ? a.total > b.total : vp::CompareText(a.key, b.key) < 0;
  });
  return rows_;
}

}  // namespace words
