// How evenly a type spreads over the units of a corpus (its texts, or equal
// parts of them), from its count in each unit and the units' sizes:
//   range: the units it occurs in;
//   DP, Gries's deviation of proportions (Gries 2008): half the sum over the
//     units of |v_i / f - s_i|, v_i its count in unit i, f its frequency, s_i
//     the unit's share of the corpus's tokens; 0 when it is spread as the
//     units' sizes are, near 1 when it is all in one small unit;
//   DPnorm (Lijffijt & Gries 2012): DP / (1 - the smallest s_i), from 0 to 1;
//   Juilland's D: 1 - CV / sqrt(n - 1), CV the coefficient of variation (the
//     standard deviation of the population over the mean) of its relative
//     frequencies v_i / size_i in the n units; the classic formula where the
//     units are of equal size, and fair to units of unequal size; 1 when even,
//     0 when all in one unit.
// Units without tokens count for none of the figures.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace words {

struct UnitCount {
  std::uint32_t unit;
  std::int32_t count;
};

struct Dispersion {
  int range = 0;
  double dp = 0;
  std::optional<double> dpNorm;  // none with a single unit
  std::optional<double> juillandD;  // none with a single unit
};

// The units' sizes in tokens, and what a type's figures need of them.
class UnitSizes {
 public:
  explicit UnitSizes(std::vector<long long> sizes);
  // For a type whose counts are the `n` `cells` (no unit twice, no zero
  // counts) and whose frequency is their sum.
  Dispersion Of(const UnitCount* cells, std::size_t n) const;
  Dispersion Of(const std::vector<UnitCount>& cells) const { return Of(cells.data(), cells.size()); }
  std::size_t units() const { return sizes_.size(); }

 private:
  std::vector<long long> sizes_;
  long long total_ = 0;
  std::size_t nonEmpty_ = 0;
  double smallestShare_ = 1;
};

}  // namespace words
