/*
 * Measures how varied the vocabulary of a text is, from its running words given as type numbers in
 * one or more pieces. NumberTypes must run first: it rewrites the words in place as dense numbers,
 * which the Numbered functions then use as array indexes. After that the pieces are only read,
 * which lets MeasureDiversity run its three passes at the same time. Piece boundaries do not
 * affect the results, as the passes read straight across them.
 */
#include "common/diversity.h"

#include <algorithm>
#include <cstdint>
#include <thread>

namespace vp {
namespace {

using Pieces = std::vector<TokenTypes>;

// Numbers the types of the running words 0, 1, 2, ... in order of first
// appearance, in place, so that the measures keep their counts in plain
// arrays: hashing every running word into a set would cost more than reading
// the text. Returns the number of types.
std::uint32_t NumberTypes(Pieces& pieces) {
  // The capacity stays a power of two so that `& (capacity - 1)` gives a slot. An id of UINT32_MAX
  // marks a free slot, which leaves every key value usable, 0 included.
  std::size_t capacity = 1024;
  std::vector<std::uint32_t> keys(capacity), ids(capacity, UINT32_MAX);
  std::uint32_t types = 0;
  for (TokenTypes& piece : pieces) {
    for (std::uint32_t& token : piece) {
      // With 1024 slots the table doubles once it holds 512 types. The free slots this guarantees
      // are what ends the probing loops.
      if (2 * (static_cast<std::size_t>(types) + 1) > capacity) {  // at most half full
        std::vector<std::uint32_t> oldKeys = std::move(keys), oldIds = std::move(ids);
        capacity *= 2;
        keys.assign(capacity, 0);
        ids.assign(capacity, UINT32_MAX);
        for (std::size_t s = 0; s < oldKeys.size(); ++s) {
          if (oldIds[s] == UINT32_MAX) continue;
          // Slots depend on the capacity, so keys are placed anew. They are known to differ, so
          // looking for a free slot is enough.
          std::size_t at = (oldKeys[s] * 2654435761u) & (capacity - 1);
          while (ids[at] != UINT32_MAX) at = (at + 1) & (capacity - 1);
          keys[at] = oldKeys[s];
          ids[at] = oldIds[s];
        }
      }
      std::size_t at = (token * 2654435761u) & (capacity - 1);
      while (ids[at] != UINT32_MAX && keys[at] != token) at = (at + 1) & (capacity - 1);
      if (ids[at] == UINT32_MAX) {
        keys[at] = token;
        ids[at] = types++;
      }
      // The original number is lost here, but equal words stay equal, and that is all the measures
      // need.
      token = ids[at];
    }
  }
  return types;
}

std::size_t CountTokens(const Pieces& pieces) {
  std::size_t n = 0;
  for (const TokenTypes& p : pieces) n += p.size();
  return n;
}

// Reads the running words across the pieces, one at a time.
class Reader {
 public:
  explicit Reader(const Pieces& pieces) : pieces_(pieces) {}
  // Passes over empty pieces. There is no test for the end, so callers must not ask for more words
  // than CountTokens gives.
  std::uint32_t Next() {
    while (at_ == pieces_[piece_].size()) ++piece_, at_ = 0;
    return pieces_[piece_][at_++];
  }

 private:
  const Pieces& pieces_;
  std::size_t piece_ = 0, at_ = 0;
};

// Mean share of distinct types over all windows of `window` words, or over the whole text if it is
// shorter. For words 0 0 1 and a window of 2, the windows hold 1 and 2 types: 3 / 2 windows / 2
// words = 0.75.
double NumberedMattr(const Pieces& pieces, std::size_t n, std::uint32_t types, std::size_t window) {
  if (n == 0) return 0;
  window = std::min(window, n);
  std::vector<std::uint32_t> inWindow(types, 0);
  Reader lead(pieces), trail(pieces);
  std::size_t present = 0;
  for (std::size_t i = 0; i < window; ++i) present += inWindow[lead.Next()]++ == 0 ? 1 : 0;
  double sum = static_cast<double>(present);
  for (std::size_t i = window; i < n; ++i) {
    // `lead` brings in the new word and `trail`, a full window behind, takes out the oldest. A
    // type counts as present when its count leaves 0 and as gone when it returns there.
    present += inWindow[lead.Next()]++ == 0 ? 1 : 0;
    present -= --inWindow[trail.Next()] == 0 ? 1 : 0;
    sum += static_cast<double>(present);
  }
  return sum / static_cast<double>(n - window + 1) / static_cast<double>(window);
}

double NumberedMtld(const Pieces& pieces, std::size_t n, std::uint32_t types, bool backward) {
  constexpr double threshold = static_cast<double>(kMtldThresholdPer100) / 100;
  // seen[t] == factor: type t occurred in the factor now being read.
  std::vector<std::uint32_t> seen(types, 0);
  // Starts at 1 because 0 in `seen` means the type has not occurred yet.
  std::uint32_t factor = 1;
  double factors = 0;
  std::size_t count = 0, distinct = 0;
  auto take = [&](std::uint32_t t) {
    ++count;
    if (seen[t] != factor) {
      seen[t] = factor;
      ++distinct;
    }
    // Compared in whole numbers, so that rounding cannot shift where a factor ends.
    if (100 * distinct <= kMtldThresholdPer100 * count) {  // the TTR fell to the threshold
      factors += 1;
      // A new factor number makes all marks in `seen` stale at once, with no need to clear the
      // array.
      ++factor;
      count = distinct = 0;
    }
  };
  if (backward) {
    for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece) {
      for (auto t = piece->rbegin(); t != piece->rend(); ++t) take(*t);
    }
  } else {
    for (const TokenTypes& piece : pieces) {
      for (std::uint32_t t : piece) take(t);
    }
  }
  // The unfinished stretch counts as part of a factor, by how far its ratio has fallen towards the
  // threshold. With a threshold of 0.72, a ratio of 0.86 would add 0.14 / 0.28 = 0.5.
  if (count > 0) factors += (1 - static_cast<double>(distinct) / static_cast<double>(count)) / (1 - threshold);
  // When no word repeats there are no factors, and the length itself is returned instead of
  // dividing by zero.
  return factors > 0 ? static_cast<double>(n) / factors : static_cast<double>(n);
}

}  // namespace

TokenTypes Joined(std::vector<TokenTypes> pieces) {
  if (pieces.size() == 1) return std::move(pieces.front());
  TokenTypes all;
  all.reserve(CountTokens(pieces));
  for (TokenTypes& p : pieces) {
    all.insert(all.end(), p.begin(), p.end());
    // Swapping with an empty vector frees the memory, which clear() need not do.
    TokenTypes().swap(p);  // held once, not twice
  }
  return all;
}

double Mattr(TokenTypes tokens, std::size_t window) {
  Pieces pieces{std::move(tokens)};
  const std::uint32_t types = NumberTypes(pieces);
  return NumberedMattr(pieces, pieces[0].size(), types, window);
}

double MtldOneWay(TokenTypes tokens, bool backward) {
  Pieces pieces{std::move(tokens)};
  const std::uint32_t types = NumberTypes(pieces);
  return NumberedMtld(pieces, pieces[0].size(), types, backward);
}

std::optional<Diversity> MeasureDiversity(std::vector<TokenTypes> pieces) {
  const std::size_t n = CountTokens(pieces);
  if (n < kMinDiversityTokens) return std::nullopt;
  // Must finish before the threads start, as it changes the words they read.
  const std::uint32_t types = NumberTypes(pieces);
  Diversity d;
  d.ttr = static_cast<double>(types) / static_cast<double>(n);
  // Three passes over the words that need nothing of one another.
  double forward = 0, backward = 0;
  // Each pass writes a variable of its own and shares the rest read-only, so no lock is needed;
  // results are read after both joins.
  std::thread mattr([&] { d.mattr = NumberedMattr(pieces, n, types, kMattrWindow); });
  std::thread back([&] { backward = NumberedMtld(pieces, n, types, true); });
  forward = NumberedMtld(pieces, n, types, false);
  mattr.join();
  back.join();
  d.mtld = (forward + backward) / 2;
  return d;
}

std::optional<Diversity> MeasureDiversity(TokenTypes tokens) {
  std::vector<TokenTypes> pieces;
  pieces.push_back(std::move(tokens));
  return MeasureDiversity(std::move(pieces));
}

}  // namespace vp
