// The word families make-lists writes: each type of a corpus placed in one
// family by a lemma table or a lemma source (a spelling dictionary), and the
// forms of each family's lemma that the corpus lacks. The lists must load with
// no report (a headword used twice, a form in two families), so the plan keeps
// two invariants: every word stands in at most one family, and no headword is
// a form of another family.
#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "common/charclass.h"
#include "common/encoding.h"
#include "common/wordrules.h"
#include "durad/basewords/lemmasource.h"

namespace durad {

// The word a list line holding `text` reads (NFC, upper case, at most 30
// characters), when `text` is one word whole under `classes`; "" when it is
// none, or more than one, or begins with what no word begins with ("3D").
// With word rules (`classes` their list classes) it is upper-cased by their
// casing and folded by their folds, as the list readers read it.
std::string ListWord(std::string text, const vp::CharClassTable& classes, const vp::WordReader* rules = nullptr);

// A "form<TAB>lemma" table: a form may have several lines, one per lemma.
struct LemmaTable {
  std::unordered_map<std::string, std::vector<std::string>> lemmasOf;  // form -> lemmas, as ListWord reads them
  long long unreadable = 0;                                            // lines whose form or lemma is not one word
};
LemmaTable ReadLemmaTable(const std::string& path, vp::ReadEncoding how, const vp::CharClassTable& classes,
                          const vp::WordReader* rules = nullptr);

struct FamilyPlan {
  std::unordered_map<std::string, std::string> headOf;  // every corpus type -> its family's headword
  std::unordered_set<std::string> headwords;
  // What the lemma sources give for each headword's lemma: the table's forms,
  // and the source's stems (in its own case) whose forms to ask for.
  std::unordered_map<std::string, std::vector<std::string>> tableForms;
  std::unordered_map<std::string, std::vector<std::string>> sourceStems;
  long long typesWithLemma = 0, tokensWithLemma = 0;  // types the table or the source knows
  long long typesUnknown = 0, tokensUnknown = 0;      // types the source was asked and had no stem for
  long long chained = 0;  // types whose lemma is a form of another lemma: put under the chain's end
  long long cycles = 0;   // cycles of lemmas, each made one family
  long long several = 0;  // types with more than one lemma, placed in one by the rule
};

// The rule: a type the table names takes the table's lemmas, any other the
// source's stems. Of several, a lemma that is itself a type of the corpus;
// of several such (or of none), the one the most tokens of the corpus name as
// a lemma (its own tokens included when it names itself): the family likely
// to be the most frequent; then the more frequent type; else the first given. Lemmas are then followed to the
// end of their chain (a lemma with no lemma of its own, or its own); a cycle
// ends at its least word in word order, whichever word it is entered by.
FamilyPlan PlanFamilies(const std::unordered_map<std::string, long long>& typeCount, const LemmaTable& table,
                        LemmaSource* source, const vp::CharClassTable& classes, const vp::WordReader* rules = nullptr);

// The forms the corpus lacks of each family of `ranked` (headwords, the most
// frequent family first): the table's and the source's forms of its lemma,
// each word given to the first (most frequent) family that asks for it, and
// none that is a type of the corpus or a headword of `plan`.
struct UnseenForms {
  std::vector<std::vector<std::string>> of;  // parallel to `ranked`
  long long added = 0;
  long long contested = 0;  // forms more than one family asked for
};
UnseenForms FindUnseenForms(const std::vector<std::string>& ranked, const FamilyPlan& plan,
                            const std::unordered_map<std::string, long long>& typeCount, LemmaSource* source,
                            const vp::CharClassTable& classes, const vp::WordReader* rules = nullptr);

}  // namespace durad
