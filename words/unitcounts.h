// How often each type occurs in each unit of a corpus, a unit being a text or
// one of the equal parts the texts are cut into. Only the pairs of a type and
// a unit it occurs in are kept, eight bytes each, so memory grows with the
// types and those pairs, never with types × units.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "words/dispersion.h"

namespace words {

class UnitCounts {
 public:
  using Cell = UnitCount;
  struct Row {
    std::string_view key;
    long long total;
    const Cell* cells;  // ascending units, none with a count of 0
    std::size_t cellCount;
  };

  // Counts of the current unit (the one EndUnit ends next); a type may come
  // more than once. A key is at most 65,535 bytes.
  void Add(std::string_view key, std::uint64_t hash, long long count);
  void Add(std::string_view key, long long count);
  // The same without the look-up, for a caller that knows its types: a type
  // not yet among them, by number, then its counts by that number.
  std::uint32_t NewType(std::string_view key, std::uint64_t hash);
  void AddTo(std::uint32_t type, long long count) {
    types_[type].total += count;
    pending_.push_back({type, count});
  }
  // Ends the current unit: `name` heads its column, `tokens` is its size.
  void EndUnit(std::string name, long long tokens);

  std::size_t units() const { return names_.size(); }
  const std::vector<std::string>& names() const { return names_; }
  const std::vector<long long>& sizes() const { return sizes_; }
  long long tokens() const { return tokens_; }
  std::size_t types() const { return types_.size(); }

  // After the last unit (nothing may be added then): every type, by
  // descending total, equal totals in ascending word order.
  const std::vector<Row>& ByFrequency();

 private:
  struct Type {
    const char* key;
    std::uint64_t hash;
    long long total;
    std::uint16_t length;
  };
  struct Pending {
    std::uint32_t type;
    long long count;
  };
  std::uint32_t Intern(std::string_view key, std::uint64_t hash);
  const char* Store(std::string_view key);
  void Grow();

  std::vector<Type> types_;
  std::vector<std::uint32_t> slots_ = std::vector<std::uint32_t>(1024, 0);  // a type's index + 1; 0 is empty
  std::vector<std::unique_ptr<char[]>> blocks_;
  std::size_t blockLeft_ = 0;
  char* blockAt_ = nullptr;
  std::vector<Pending> pending_;  // the current unit's
  // The finished units' counts, unit after unit, each by type.
  std::vector<std::pair<std::uint32_t, std::int32_t>> byUnit_;
  std::vector<std::size_t> unitStart_{0};
  std::vector<std::string> names_;
  std::vector<long long> sizes_;
  long long tokens_ = 0;
  std::vector<Cell> cells_;
  std::vector<Row> rows_;
  bool finished_ = false;
};

}  // namespace words
