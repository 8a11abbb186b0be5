// Hyphenated words of no list, counted by their parts (the word rules'
// `compounds`): LOW-CARBON in the family of CARBON, the rarer of its parts,
// FATHER-TO-BE in FATHER's. Worked out after the texts are read, before the
// lists are loaded, so that each compound joins its family as a member would.
#pragma once

#include <map>
#include <unordered_set>
#include <string>
#include <utility>
#include <vector>

#include "common/wordrules.h"
#include "durad/basewords/entry.h"
#include "durad/store/wordstore.h"

namespace durad {

// The words each family takes beyond its list's lines, by list and headword.
using CompoundMembers = std::map<std::pair<int, std::string>, std::vector<std::string>>;

// Words looked for in the lists, found by string_view.
using WantedWords = std::unordered_set<std::string, vp::TextHash, std::equal_to<>>;

// Where a word of a list stands: its list and its family's headword.
struct ListPlace {
  int list = 0;
  std::string headword;
};

// The words of `lists` (list number and its lines, in the order they load)
// that are `wanted`, each where it stands first, read with `syntax` (whose
// problems are not told).
std::map<std::string, ListPlace, std::less<>> IndexLists(const ListSyntax& syntax,
                                                         const std::vector<std::pair<int, std::vector<std::string>>>& lists,
                                                         const WantedWords& wanted);
// The same for every word of the lists.
std::map<std::string, ListPlace, std::less<>> IndexLists(const ListSyntax& syntax,
                                                         const std::vector<std::pair<int, std::vector<std::string>>>& lists);

// The words of the store that hold a hyphen, in their order.
std::vector<std::string> HyphenatedWords(WordStore& words);
// Those words and their parts: what IndexLists must find of them.
WantedWords WordsAndParts(const std::vector<std::string>& hyphenated);

// The family a compound is counted in: the place of its rarest content part,
// when each of its parts has one. False when it stays in no list.
bool CompoundPlace(const vp::WordRules& rules, const std::map<std::string, ListPlace, std::less<>>& index,
                   std::string_view word, ListPlace& place);

// The words of `hyphenated` that stand in no list of `index`, each given to
// the family CompoundPlace finds for it, in their order.
CompoundMembers FindCompounds(const std::vector<std::string>& hyphenated, const vp::WordRules& rules,
                              const std::map<std::string, ListPlace, std::less<>>& index);

}  // namespace durad
