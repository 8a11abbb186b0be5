// The stop list: words left out of the profile.
#pragma once

#include <string>
#include <vector>

#include "common/encoding.h"

namespace durad {

struct RunContext;

// Sorted, upper-cased entries of at most 30 characters; found by binary search.
class StopWords {
 public:
  void Clear() { words_.clear(); }
  void Add(std::string word);  // cut to 30, upper-cased; a duplicate changes nothing
  bool Contains(const std::string& word) const;
  std::size_t size() const { return words_.size(); }

 private:
  std::vector<std::string> words_;
};

// Reads a stop file: one entry per line, its first 30 characters upper-cased.
// Returns what the file turned out to be. Throws vp::IoError.
vp::StreamDecoder LoadStopList(const std::string& name, StopWords& into,
                               vp::ReadEncoding how = vp::ReadEncoding::Auto);

// The "Use Stop List" box was clicked (its new state is `checked`).
void UseStopListClick(RunContext& run, bool checked);

bool IsStopWord(const RunContext& run, const std::string& word);

// Marks the words in no list that are stop words, taking them out of the totals.
void ProcessStopWords(RunContext& run);

}  // namespace durad
