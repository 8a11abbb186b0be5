// Keywords: the types a target corpus uses markedly more, or less, often than
// a reference corpus. For a type of frequency a in the target (n1 tokens) and
// b in the reference (n2 tokens):
//   G2, the log-likelihood of the 2 x 2 table of the type and all other
//     tokens in the two corpora (Dunning 1993): 2 * sum of O * ln(O / E) over
//     its four cells, E the cell's count were both corpora alike, 0 * ln 0 = 0;
//   p, the chance of a G2 this large were they alike: chi-square with one
//     degree of freedom, erfc(sqrt(G2 / 2));
//   Log Ratio (Hardie 2014): log2((a / n1) / (b / n2)), the binary log of the
//     ratio of the relative frequencies, with 0.5 in place of a frequency of
//     0, so that a type missing from one corpus gets a finite size of effect;
//   the sign: + used more in the target, - less.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace words {

struct Keyness {
  double g2 = 0;
  double p = 1;
  double logRatio = 0;
  bool over = false;  // more frequent, relatively, in the target
};

Keyness KeynessOf(long long a, long long b, long long n1, long long n2);

// A type and its frequency, in ascending word order (vp::CompareText).
struct TypeCount {
  std::string_view key;
  long long count;
};

struct KeywordOptions {
  long long minFreq = 1;     // a type is tested when a + b reaches this
  double maxP = 0.0001;      // kept when p is below this, divided by the tests with Bonferroni
  bool bonferroni = true;
};

struct Keyword {
  std::string key;
  long long target = 0, reference = 0;
  Keyness k;
};

struct Keywords {
  std::vector<Keyword> rows;  // by descending G2, equal G2 in word order
  long long targetTokens = 0, referenceTokens = 0;
  long long tested = 0;  // types tested: those of either corpus that reach minFreq
  double threshold = 0;  // the p a keyword stays below
  KeywordOptions options;
};

// The keywords of `target` against `reference`, both in ascending word order.
Keywords FindKeywords(const std::vector<TypeCount>& target, long long targetTokens, const std::vector<TypeCount>& reference,
                      long long referenceTokens, const KeywordOptions& options);

}  // namespace words
