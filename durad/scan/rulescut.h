// The word rules in the input pass: each form the scanner cuts out of a piece
// is taken as it is cut, while its bytes are at hand: a plain word as it
// stands (one check), any other as the words the rules read it as. Only a run
// with a rules file comes here. A worker keeps its reader from batch to
// batch, and with it the readings it met last.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/wordrules.h"
#include "durad/scan/recentreadings.h"

namespace durad {

// One worker's, on cache lines of its own.
class alignas(64) FormReader {
 public:
  explicit FormReader(const vp::WordReader& rules) : rules_(rules), recent_(rules) {}

  // A new piece: what the last one made is gone.
  void Begin() {
    made_.clear();
    from_.clear();
  }
  // The form of `length` bytes at `offset` of `text`: appends to `words` the
  // form itself or the words it reads as, which wait here until Finish.
  template <typename Word>
  void Take(const char* text, std::size_t offset, std::size_t length, std::vector<Word>& words) {
    if (rules_.Plain(std::string_view(text + offset, length))) {
      words.push_back({static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(length), 0});
      return;
    }
    Read(text, offset, length, words);
  }
  // The same for a form known to hold a character the rules read.
  template <typename Word>
  void Read(const char* text, std::size_t offset, std::size_t length, std::vector<Word>& words) {
    const std::string_view form(text + offset, length);
    if (rules_.Digits(form)) return;  // a number, as digits alone have always been
    if (rules_.AsItStands(form)) {  // most hyphenated words, and words with a digit inside
      words.push_back({static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(length), 0});
      return;
    }
    const vp::ReadWords& read = recent_.Of(form);
    for (std::size_t i = 0; i < read.size(); ++i) {
      from_.push_back({static_cast<std::uint32_t>(words.size()), static_cast<std::uint32_t>(made_.size()),
                       static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(length), i == 0});
      words.push_back({0, static_cast<std::uint32_t>(read[i].size()), 0});
      made_.append(read[i]);
    }
  }
  // The words the piece's forms were read as go after `text`, where `words` find them.
  template <typename Word>
  void Finish(std::string& text, std::vector<Word>& words) {
    if (from_.empty()) return;
    const std::size_t base = text.size();
    text += made_;
    for (const Made& m : from_) words[m.word].offset = static_cast<std::uint32_t>(base + m.made);
  }
  // Whether the piece's words are not all pieces of its text.
  bool Changed() const { return !from_.empty(); }

  // The piece's words (from `first`) as they stand in its text, for telling
  // capitals: a word a form was read as stands where its form does, and only
  // the first of a form's words is there (DON'T: DO, not NOT).
  template <typename Word>
  void InText(const std::vector<Word>& words, std::size_t first, std::vector<Word>& out) const {
    out.clear();
    std::size_t m = 0;
    for (std::size_t k = first; k < words.size(); ++k) {
      if (m < from_.size() && from_[m].word == k) {
        if (from_[m].first) out.push_back({from_[m].formOffset, from_[m].formLength, words[k].hash});
        ++m;
        continue;
      }
      out.push_back(words[k]);
    }
  }

 private:
  struct Made {
    std::uint32_t word;  // its index among the batch's words
    std::uint32_t made;  // where it is in made_
    std::uint32_t formOffset, formLength;
    bool first;
  };
  const vp::WordReader& rules_;
  RecentReadings recent_;
  std::string made_;
  std::vector<Made> from_;
};

}  // namespace durad
