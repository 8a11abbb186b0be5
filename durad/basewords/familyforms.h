// The words a run counts in one family: those of the lists whose first place
// is that family (a word of two families counts in the first, a headword used
// twice keeps its first family), and, when the word rules count compounds,
// the words of no list that join it (LOW-CARBON in CARBON's).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "durad/basewords/compounds.h"
#include "durad/basewords/entry.h"

namespace durad {

class FamilyWords {
 public:
  // The family that `word` (upper case and folded, as a list reads it) stands
  // in, its headword or any of its forms, in `lists` (list number and lines,
  // in the order they load); nullptr when no list holds it.
  static std::unique_ptr<FamilyWords> Of(const ListSyntax& syntax,
                                         const std::vector<std::pair<int, std::vector<std::string>>>& lists,
                                         const std::string& word);

  const ListPlace& place() const { return place_; }
  // Its forms in the lists, in byte order.
  const std::vector<std::string>& forms() const { return forms_; }
  // Whether a word of the texts counts in the family.
  bool Holds(std::string_view word) const;

 private:
  ListPlace place_;
  std::vector<std::string> forms_;
  std::map<std::string, ListPlace, std::less<>> index_;
  const vp::WordRules* compounds_ = nullptr;  // the rules, when they count compounds
};

}  // namespace durad
