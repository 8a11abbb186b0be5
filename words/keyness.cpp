#include "words/keyness.h"

#include <algorithm>
#include <cmath>

#include "common/unicode.h"

namespace words {
namespace {

// O * ln(O / E), 0 for O = 0.
long double Term(long double o, long double e) { return o > 0 ? o * std::log(o / e) : 0; }

}  // namespace

Keyness KeynessOf(long long a, long long b, long long n1, long long n2) {
  Keyness k;
  if (n1 <= 0 || n2 <= 0) return k;
  const long double A = a, B = b, N1 = n1, N2 = n2, N = N1 + N2;
  const long double e1 = N1 * (A + B) / N, e2 = N2 * (A + B) / N;
  const long double c = N1 - A, d = N2 - B;
  const long double e3 = N1 * (c + d) / N, e4 = N2 * (c + d) / N;
  // The cells of the other tokens are near their expectation in a large
  // corpus: c - e3 = e1 - a exactly, and log1p keeps what a quotient near 1 would lose.
  const long double excess = (N1 * B - N2 * A) / N;  // e1 - a, and b - e2
  long double g2 = Term(A, e1) + Term(B, e2);
  if (c > 0) g2 += c * std::log1p(excess / e3);
  if (d > 0) g2 += d * std::log1p(-excess / e4);
  g2 *= 2;
  k.g2 = static_cast<double>(std::max<long double>(g2, 0));
  k.p = std::erfc(std::sqrt(k.g2 / 2));
  const long double fa = a > 0 ? A : 0.5L, fb = b > 0 ? B : 0.5L;
  k.logRatio = static_cast<double>(std::log2((fa / N1) / (fb / N2)));
  k.over = A * N2 > B * N1;
  return k;
}

Keywords FindKeywords(const std::vector<TypeCount>& target, long long targetTokens, const std::vector<TypeCount>& reference,
                      long long referenceTokens, const KeywordOptions& options) {
  Keywords out;
  out.options = options;
  out.targetTokens = targetTokens;
  out.referenceTokens = referenceTokens;
  // Both lists in word order: one walk pairs each type's two frequencies.
  struct Pair {
    std::string_view key;
    long long a, b;
  };
  std::vector<Pair> tested;
  std::size_t i = 0, j = 0;
  while (i < target.size() || j < reference.size()) {
    const int order = i == target.size()      ? 1
                      : j == reference.size() ? -1
                                              : vp::CompareText(target[i].key, reference[j].key);
    Pair p{order <= 0 ? target[i].key : reference[j].key, order <= 0 ? target[i].count : 0,
           order >= 0 ? reference[j].count : 0};
    if (order <= 0) ++i;
    if (order >= 0) ++j;
    if (p.a + p.b >= options.minFreq) tested.push_back(p);
  }
  out.tested = static_cast<long long>(tested.size());
  out.threshold = options.bonferroni && !tested.empty() ? options.maxP / static_cast<double>(tested.size()) : options.maxP;
  for (const Pair& p : tested) {
    const Keyness k = KeynessOf(p.a, p.b, targetTokens, referenceTokens);
    if (k.p < out.threshold) out.rows.push_back({std::string(p.key), p.a, p.b, k});
  }
  std::stable_sort(out.rows.begin(), out.rows.end(), [](const Keyword& x, const Keyword& y) { return x.k.g2 > y.k.g2; });
  return out;
}

}  // namespace words
