// The stop list: words left out of the profile.
#pragma once

#include <string>
#include <vector>

#include "common/encoding.h"
#include "durad/store/wordstore.h"

namespace durad {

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

// The stop list of a run: its words and the file they came from.
struct StopList {
  StopWords words;
  std::string fileName;
  bool unicode = false;  // the file was read as Unicode
};

// Reads a stop file: one entry per line, its first 30 characters upper-cased.
// Returns what the file turned out to be. Throws vp::IoError.
vp::StreamDecoder LoadStopList(const std::string& name, StopWords& into,
                               vp::ReadEncoding how = vp::ReadEncoding::Auto);

// Marks the words in no list that are stop words; returns the tokens they had,
// which the caller takes out of the run's total.
std::int64_t ProcessStopWords(WordStore& words, const StopWords& stop);

}  // namespace durad
