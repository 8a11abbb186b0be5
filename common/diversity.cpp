#include "common/diversity.h"

#include <algorithm>
#include <thread>
#include <cstdint>

namespace vp {
namespace {

// Numbers the types of `tokens` 0, 1, 2, ... in order of first appearance,
// in place, so that the measures keep their counts in plain arrays: hashing
// every running word into a set would cost more than reading the text.
void NumberTypes(TokenTypes& tokens, std::uint32_t& types) {
  std::size_t capacity = 1024;
  std::vector<std::uint32_t> keys(capacity), ids(capacity, UINT32_MAX);
  types = 0;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (2 * (static_cast<std::size_t>(types) + 1) > capacity) {  // at most half full
      std::vector<std::uint32_t> oldKeys = std::move(keys), oldIds = std::move(ids);
      capacity *= 2;
      keys.assign(capacity, 0);
      ids.assign(capacity, UINT32_MAX);
      for (std::size_t s = 0; s < oldKeys.size(); ++s) {
        if (oldIds[s] == UINT32_MAX) continue;
        std::size_t at = (oldKeys[s] * 2654435761u) & (capacity - 1);
        while (ids[at] != UINT32_MAX) at = (at + 1) & (capacity - 1);
        keys[at] = oldKeys[s];
        ids[at] = oldIds[s];
      }
    }
    const std::uint32_t key = tokens[i];
    std::size_t at = (key * 2654435761u) & (capacity - 1);
    while (ids[at] != UINT32_MAX && keys[at] != key) at = (at + 1) & (capacity - 1);
    if (ids[at] == UINT32_MAX) {
      keys[at] = key;
      ids[at] = types++;
    }
    tokens[i] = ids[at];
  }
}

double DenseMattr(const std::vector<std::uint32_t>& tokens, std::uint32_t types, std::size_t window) {
  if (tokens.empty()) return 0;
  window = std::min(window, tokens.size());
  std::vector<std::uint32_t> inWindow(types, 0);
  std::size_t present = 0;
  for (std::size_t i = 0; i < window; ++i) present += inWindow[tokens[i]]++ == 0 ? 1 : 0;
  double sum = static_cast<double>(present);
  for (std::size_t i = window; i < tokens.size(); ++i) {
    present += inWindow[tokens[i]]++ == 0 ? 1 : 0;
    present -= --inWindow[tokens[i - window]] == 0 ? 1 : 0;
    sum += static_cast<double>(present);
  }
  return sum / static_cast<double>(tokens.size() - window + 1) / static_cast<double>(window);
}

double DenseMtld(const std::vector<std::uint32_t>& tokens, std::uint32_t types, bool backward) {
  constexpr double threshold = static_cast<double>(kMtldThresholdPer100) / 100;
  // seen[t] == factor: type t occurred in the factor now being read.
  std::vector<std::uint32_t> seen(types, 0);
  std::uint32_t factor = 1;
  double factors = 0;
  std::size_t count = 0, distinct = 0;
  const std::size_t n = tokens.size();
  for (std::size_t k = 0; k < n; ++k) {
    const std::uint32_t t = tokens[backward ? n - 1 - k : k];
    ++count;
    if (seen[t] != factor) {
      seen[t] = factor;
      ++distinct;
    }
    if (100 * distinct <= kMtldThresholdPer100 * count) {  // the TTR fell to the threshold
      factors += 1;
      ++factor;
      count = distinct = 0;
    }
  }
  if (count > 0) factors += (1 - static_cast<double>(distinct) / static_cast<double>(count)) / (1 - threshold);
  return factors > 0 ? static_cast<double>(n) / factors : static_cast<double>(n);
}

}  // namespace

TokenTypes Joined(std::vector<TokenTypes> pieces) {
  if (pieces.size() == 1) return std::move(pieces.front());
  std::size_t n = 0;
  for (const TokenTypes& p : pieces) n += p.size();
  TokenTypes all;
  all.reserve(n);
  for (TokenTypes& p : pieces) {
    all.insert(all.end(), p.begin(), p.end());
    TokenTypes().swap(p);  // held once, not twice
  }
  return all;
}

double Mattr(TokenTypes tokens, std::size_t window) {
  std::uint32_t types = 0;
  NumberTypes(tokens, types);
  return DenseMattr(tokens, types, window);
}

double MtldOneWay(TokenTypes tokens, bool backward) {
  std::uint32_t types = 0;
  NumberTypes(tokens, types);
  return DenseMtld(tokens, types, backward);
}

std::optional<Diversity> MeasureDiversity(TokenTypes tokens) {
  if (tokens.size() < kMinDiversityTokens) return std::nullopt;
  std::uint32_t types = 0;
  NumberTypes(tokens, types);
  const TokenTypes& dense = tokens;
  Diversity d;
  d.ttr = static_cast<double>(types) / static_cast<double>(tokens.size());
  // Three passes over the words that need nothing of one another.
  double forward = 0, backward = 0;
  std::thread mattr([&] { d.mattr = DenseMattr(dense, types, kMattrWindow); });
  std::thread back([&] { backward = DenseMtld(dense, types, true); });
  forward = DenseMtld(dense, types, false);
  mattr.join();
  back.join();
  d.mtld = (forward + backward) / 2;
  return d;
}

}  // namespace vp
