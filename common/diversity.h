// Lexical diversity of a text, from its running words in order, each given as
// a number that identifies its type (a hash of the word, say).
//  - TTR: types / tokens.
//  - MATTR (Covington & McFall 2010): the mean TTR of every window of 50
//    running words.
//  - MTLD (McCarthy & Jarvis 2010): the mean length of the stretches over
//    which the TTR stays above 0.72, read forward and backward and averaged;
//    the stretch left at the end counts as the part of a stretch it reached.
// A text shorter than kMinDiversityTokens has no figures: they would mean
// nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace vp {

constexpr std::size_t kMinDiversityTokens = 100;
constexpr std::size_t kMattrWindow = 50;
// MTLD's threshold, 0.72, as a ratio, so that the test is exact.
constexpr std::size_t kMtldThresholdPer100 = 72;

using TokenTypes = std::vector<std::uint32_t>;

struct Diversity {
  double ttr = 0;
  double mattr = 0;
  double mtld = 0;
};

// Empty for texts shorter than kMinDiversityTokens.
// Takes the tokens: it numbers their types in place. The second form takes
// them in pieces, in the order of the text, as a reader hands them over.
std::optional<Diversity> MeasureDiversity(TokenTypes tokens);
std::optional<Diversity> MeasureDiversity(std::vector<TokenTypes> pieces);

// The two parts, for any length.
double Mattr(TokenTypes tokens, std::size_t window = kMattrWindow);
// One direction of MTLD: tokens / factors, or the token count when not even a
// part of a factor was completed.
double MtldOneWay(TokenTypes tokens, bool backward);

// The pieces of a text's running words as one.
TokenTypes Joined(std::vector<TokenTypes> pieces);

// The number a text's word stands for in TokenTypes, from a 64-bit hash of it.
inline std::uint32_t TokenType(std::uint64_t hash) { return static_cast<std::uint32_t>(hash ^ (hash >> 32)); }

}  // namespace vp
