#include "words/dispersion.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace words {

UnitSizes::UnitSizes(std::vector<long long> sizes) : sizes_(std::move(sizes)) {
  for (long long s : sizes_) {
    total_ += s;
    if (s > 0) ++nonEmpty_;
  }
  for (long long s : sizes_) {
    if (s > 0) smallestShare_ = std::min(smallestShare_, static_cast<double>(s) / static_cast<double>(total_));
  }
}

Dispersion UnitSizes::Of(const UnitCount* cells, std::size_t n) const {
  Dispersion d;
  long long f = 0;
  for (const UnitCount& c : std::span(cells, n)) f += c.count;
  if (f <= 0 || total_ <= 0) return d;
  d.range = static_cast<int>(n);
  // DP: the units it misses add their whole share; 1 - the shares of those
  // it occurs in is that sum.
  double sum = 1, meanRate = 0;
  const auto total = static_cast<double>(total_);
  for (const UnitCount& c : std::span(cells, n)) {
    const double share = static_cast<double>(sizes_[c.unit]) / total;
    sum += std::fabs(static_cast<double>(c.count) / static_cast<double>(f) - share) - share;
    meanRate += static_cast<double>(c.count) / static_cast<double>(sizes_[c.unit]);
  }
  d.dp = std::max(0.0, sum / 2);
  if (nonEmpty_ < 2) return d;
  d.dpNorm = d.dp / (1 - smallestShare_);
  // D: the deviations of the units it occurs in, then those of the units
  // where its rate is 0.
  const auto units = static_cast<double>(nonEmpty_);
  meanRate /= units;
  double squares = 0;
  for (const UnitCount& c : std::span(cells, n)) {
    const double dev = static_cast<double>(c.count) / static_cast<double>(sizes_[c.unit]) - meanRate;
    squares += dev * dev;
  }
  squares += (units - static_cast<double>(n)) * meanRate * meanRate;
  const double cv = std::sqrt(squares / units) / meanRate;
  d.juillandD = std::max(0.0, 1 - cv / std::sqrt(units - 1));
  return d;
}

}  // namespace words
