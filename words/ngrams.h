// N-grams: runs of n words within one line (a line end, and a text's end,
// break every run), for n from `min` to `max`; an n-gram is its words joined
// by single spaces. They are counted in two passes over the texts: the first
// counts every n-gram in tables of bounded memory (NgramTable), and keeps
// those that may reach the least frequency; the second counts only those,
// exactly, per text. Every frequency given is exact. Only when the first pass
// filled its memory can an n-gram be missing, and then only one met at most
// missingAtMost times.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/encoding.h"
#include "words/reading.h"
#include "words/unitcounts.h"

namespace words {

struct NgramOptions {
  int min = 2, max = 2;
  long long minFreq = 1;
  std::size_t memory = std::size_t{1024} << 20;  // about the most the first pass holds
  int threads = 1;
  vp::ReadEncoding how = vp::ReadEncoding::Auto;
  // With parts, the units are that many equal parts of the texts' `tokens`
  // words (an n-gram in the part of its last word); a part holds `max` words
  // at least.
  int parts = 0;
  long long tokens = 0;
  std::size_t chunkBytes = std::size_t{256} << 10;  // how the texts are cut for the threads (tests cut them small)
};

struct NgramCounts {
  UnitCounts units;  // every n-gram kept, per text or part
  long long missingAtMost = 0;
  std::size_t kept = 0;  // n-grams the first pass kept
};

// Throws vp::IoError, naming the text that could not be read. `names` head
// the texts' columns.
void CountNgrams(const std::vector<std::string>& files, const std::vector<std::string>& names,
                 const Reading& reading, const NgramOptions& options, NgramCounts& out);

// The n-grams that end at each word of a line, as words come.
class NgramWindow {
 public:
  NgramWindow(int min, int max) : min_(min), max_(max), words_(static_cast<std::size_t>(max)) {}
  void Break() { held_ = 0; }
  // The last max - 1 words of the line so far (fewer when it has fewer), oldest first.
  std::vector<std::string> Held() const {
    std::vector<std::string> held;
    for (int k = std::min(held_, max_ - 1); k >= 1; --k) {
      held.push_back(words_[(next_ + words_.size() - static_cast<std::size_t>(k)) % words_.size()]);
    }
    return held;
  }
  // Adds `word`; calls each(key) for every n-gram that ends at it and has at
  // least `least` words.
  template <typename F>
  void Word(std::string_view word, const F& each, int least = 0) {
    std::string& slot = words_[next_];
    slot.assign(word);
    next_ = (next_ + 1) % words_.size();
    if (held_ < max_) ++held_;
    // The longest n-gram joined once; each shorter one is a tail of it.
    key_.clear();
    starts_.clear();
    for (int k = held_; k >= 1; --k) {
      starts_.push_back(key_.size());
      key_ += words_[(next_ + words_.size() - static_cast<std::size_t>(k)) % words_.size()];
      if (k > 1) key_ += ' ';
    }
    for (int n = std::max(min_, least); n <= held_; ++n) each(std::string_view(key_).substr(starts_[static_cast<std::size_t>(held_ - n)]));
  }

 private:
  int min_, max_;
  std::vector<std::string> words_;  // a ring of the last max words
  std::size_t next_ = 0;
  int held_ = 0;
  std::string key_;
  std::vector<std::size_t> starts_;
};

}  // namespace words
