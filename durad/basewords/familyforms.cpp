/*
 * Finds the one family a word stands in by indexing the lists and gathering the indexed words with
 * the same list and headword. The index is kept so that Holds can place compounds through it
 * later.
 */
#include "durad/basewords/familyforms.h"

#include <algorithm>

namespace durad {

std::unique_ptr<FamilyWords> FamilyWords::Of(const ListSyntax& syntax,
                                             const std::vector<std::pair<int, std::vector<std::string>>>& lists,
                                             const std::string& word) {
  auto family = std::make_unique<FamilyWords>();
  family->index_ = IndexLists(syntax, lists);
  const auto found = family->index_.find(word);
  if (found == family->index_.end()) return nullptr;
  family->place_ = found->second;
  for (const auto& [form, place] : family->index_) {
    if (place.list == family->place_.list && place.headword == family->place_.headword) family->forms_.push_back(form);
  }
  // Borrowed, not copied: the rules behind syntax.rules must outlive the family.
  if (syntax.rules && syntax.rules->rules().compounds) family->compounds_ = &syntax.rules->rules();
  return family;
}

bool FamilyWords::Holds(std::string_view word) const {
  // Binary search works because Of fills forms_ while walking an ordered map.
  if (std::binary_search(forms_.begin(), forms_.end(), word)) return true;
  // A listed word has been settled by the search above.
  if (!compounds_ || word.find('-') == std::string_view::npos || index_.find(word) != index_.end()) return false;
  ListPlace place;
  return CompoundPlace(*compounds_, index_, word, place) && place.list == place_.list && place.headword == place_.headword;
}

}  // namespace durad
