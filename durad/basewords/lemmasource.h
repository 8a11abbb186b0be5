// A lemma source besides a table: what make-lists asks a spelling dictionary
// of the machine. Kept an interface so that the lists' layer needs no
// dictionary library; the one that opens a dictionary lives in durad/lemmas.
#pragma once

#include <string>
#include <vector>

namespace durad {

class LemmaSource {
 public:
  virtual ~LemmaSource() = default;
  // How README.txt names the source ("the hunspell dictionary de_DE").
  virtual std::string Name() const = 0;
  // The stems of `word` (upper case, UTF-8), in the source's own letter case
  // and order; none when the source does not know the word.
  virtual std::vector<std::string> Stems(const std::string& word) = 0;
  // The forms the source can make of `stem`, one of those Stems gave, itself
  // among them when it is a word of its own; any letter case.
  virtual std::vector<std::string> Forms(const std::string& stem) = 0;
};

}  // namespace durad
