#include "common/diversity.h"

#include <unordered_map>
#include <unordered_set>

namespace vp {

double Mattr(const TokenTypes& tokens, std::size_t window) {
  if (tokens.empty()) return 0;
  if (tokens.size() < window) window = tokens.size();
  std::unordered_map<std::uint32_t, int> inWindow;
  std::size_t types = 0;
  for (std::size_t i = 0; i < window; ++i) types += inWindow[tokens[i]]++ == 0 ? 1 : 0;
  double sum = static_cast<double>(types);
  for (std::size_t i = window; i < tokens.size(); ++i) {
    types += inWindow[tokens[i]]++ == 0 ? 1 : 0;
    types -= --inWindow[tokens[i - window]] == 0 ? 1 : 0;
    sum += static_cast<double>(types);
  }
  const double windows = static_cast<double>(tokens.size() - window + 1);
  return sum / windows / static_cast<double>(window);
}

double MtldOneWay(const TokenTypes& tokens, bool backward, double threshold) {
  std::unordered_set<std::uint32_t> types;
  double factors = 0;
  std::size_t count = 0;
  double ttr = 1;
  const std::size_t n = tokens.size();
  for (std::size_t k = 0; k < n; ++k) {
    types.insert(tokens[backward ? n - 1 - k : k]);
    ++count;
    ttr = static_cast<double>(types.size()) / static_cast<double>(count);
    if (ttr <= threshold) {
      factors += 1;
      types.clear();
      count = 0;
      ttr = 1;
    }
  }
  if (count > 0) factors += (1 - ttr) / (1 - threshold);
  return factors > 0 ? static_cast<double>(n) / factors : static_cast<double>(n);
}

std::optional<Diversity> MeasureDiversity(const TokenTypes& tokens) {
  if (tokens.size() < kMinDiversityTokens) return std::nullopt;
  Diversity d;
  const std::unordered_set<std::uint32_t> types(tokens.begin(), tokens.end());
  d.ttr = static_cast<double>(types.size()) / static_cast<double>(tokens.size());
  d.mattr = Mattr(tokens);
  d.mtld = (MtldOneWay(tokens, false) + MtldOneWay(tokens, true)) / 2;
  return d;
}

}  // namespace vp
