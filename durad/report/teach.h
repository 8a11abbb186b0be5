// The words to teach before a text: for readers who know lists 1 to N, the
// fewest word families whose teaching lifts the text to 95 % and to 98 % of
// its running words ("teach 14 words for 95 %, 61 for 98 %").
//
// Known at the start: the tokens of lists 1 to N, and, unless the names are
// counted as unknown, those of the names and marginal lists and of the words
// the text writes as names (see durad/scan/capitals.h). Stop words count for
// nothing. The families beyond N - of the later lists, and each word of no
// list as a family of its own - are taken by their tokens in the text,
// largest first; of families with as many tokens, the one of the lower list
// first (no list last), then by headword in alphabetical order. A word of no
// list that no dictionary of the lists knows (a typo, a chat spelling, a
// foreign word) is one to check, not to teach, unless the teacher asks for
// them all: its tokens stay unknown.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "durad/report/profiledata.h"

namespace durad {

// PlanTeaching's `file` for all the texts together.
constexpr std::size_t kAllTexts = static_cast<std::size_t>(-1);

struct TeachFamily {
  std::string headword;  // a word of no list is its own headword
  int list = 0;          // 0: no list
  long long tokens = 0;  // in the text
  std::span<const ProfileType* const> forms;  // those in the text, most tokens first (in the plan's own store)
  std::vector<std::string> easier;  // words of lists 1 to N to use instead, most frequent first (when the lists offer them)
};

enum class TeachGroup { For95, For98, Gloss };

// Move-only: its families point into its own store of forms.
struct TeachPlan {
  TeachPlan() = default;
  TeachPlan(TeachPlan&&) = default;
  TeachPlan& operator=(TeachPlan&&) = default;
  TeachPlan(const TeachPlan&) = delete;
  TeachPlan& operator=(const TeachPlan&) = delete;

  long long total = 0;   // the text's tokens
  long long listed = 0;  // of lists 1 to N
  long long given = 0;   // of the names and marginal lists, when known
  long long names = 0;   // of the text's names, when known
  long long check = 0;   // of the words to check, when they are not taught
  std::vector<TeachFamily> families;  // beyond N, in the order to teach them
  int for95 = -1, for98 = -1;  // how many of them reach the share; -1: not even all of them
  std::vector<const ProfileType*> nameWords;   // the text's names, most tokens first
  std::vector<const ProfileType*> checkWords;  // the words to check, most tokens first
  std::vector<const ProfileType*> forms;  // of every family, family by family
  long long Known() const { return listed + given + names; }
  TeachGroup GroupOf(std::size_t family) const;
};

// The plan for input `file` (or kAllTexts) at level `known`.
TeachPlan PlanTeaching(const ProfileData& p, std::size_t file, int known, bool teachAll);

// The plans of every text of `p` and of all together, at the profile's own
// level, worked out once for the files a report writes. They point into p.types.
struct TeachPlans {
  std::vector<TeachPlan> texts;
  TeachPlan all;
};
TeachPlans PlanEveryText(const ProfileData& p);
// The plan of `file` (or kAllTexts) at the profile's level: out of `plans`
// when given, else worked out into `scratch`.
const TeachPlan& PlanOf(const ProfileData& p, std::size_t file, const TeachPlans* plans, TeachPlan& scratch);

// The tokens of `type` in `file` (or in all the texts).
long long TokensIn(const ProfileType& type, std::size_t file);

// "teach 14 words for 95 %, 61 for 98 %"; "98 % not reached" where even all are too few.
std::string TeachText(const TeachPlan& plan);
// The coverage at the level, saying what each figure counts, and what it
// means for reading: "lists 1-3: 85.78 %, with names and marginal words:
// 92.05 %, with the text's names: 92.40 %, below 95 %".
std::string LevelText(const ProfileData& p, const TeachPlan& plan, int known);
// The share of the tokens known at the start of the plan, in per cent.
double KnownShare(const TeachPlan& plan);
// "teach for 95 %", "teach for 98 %", "gloss or leave".
std::string GroupName(TeachGroup group);
// A family's list as a teacher reads it: "list 4" or "no list".
std::string ListOfFamily(int list);
// The forms of a family as one text: "COMPLIMENTS COMPLIMENT".
std::string FormsText(const TeachFamily& family);
// The easier words of a family as one text: "BEGIN START"; "" none.
std::string EasierText(const TeachFamily& family);
// The family's forms in the text, most tokens first.
std::vector<std::string> FormWords(const TeachFamily& family);

}  // namespace durad
