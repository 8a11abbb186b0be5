/*
 * Splits a profile's running words into known tokens, tokens set aside and word families to teach,
 * then counts how many families, largest first, lift the known share to each of two percentages.
 * PlanTeaching does this in one pass over the types followed by two groupings, and the other plan
 * functions call it or hand out its result. The text functions only format a finished plan. Plans
 * keep pointers to the profile's types, so the profile must outlive them unchanged.
 */
#include "durad/report/teach.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "durad/report/needs.h"
#include "durad/store/wordnode.h"

namespace durad {
namespace {

// Cross-multiplied in whole numbers, so an exact hit is not lost to rounding: 19 of 20 at 95 gives
// 1900 >= 1900.
bool Reaches(long long covered, long long total, int percent) { return covered * 100 >= total * percent; }

// The tie on the word gives equal counts a fixed order, which std::sort alone would not.
bool MoreTokens(const ProfileType* a, const ProfileType* b, std::size_t file) {
  const long long x = TokensIn(*a, file), y = TokensIn(*b, file);
  return x != y ? x > y : CompareWords(a->word, b->word) < 0;
}

// How many of `families`, from the first, bring `known` to `percent` of `total`; -1: not all of them.
int FamiliesFor(const std::vector<TeachFamily>& families, long long known, long long total, int percent) {
  if (total <= 0) return 0;
  long long covered = known;
  for (std::size_t i = 0;; ++i) {
    // Tested before a family is added, so i is the number already taken: 90 known of 100 with
    // families of 3, 2 and 1 tokens passes 95 at i = 2. The test also runs once more after the
    // last family, before -1 is returned.
    if (Reaches(covered, total, percent)) return static_cast<int>(i);
    if (i == families.size()) return -1;
    covered += families[i].tokens;
  }
}

}  // namespace

long long TokensIn(const ProfileType& type, std::size_t file) {
  if (file == kAllTexts) return type.freq;
  return file < type.counts.size() ? type.counts[file] : 0;
}

TeachGroup TeachPlan::GroupOf(std::size_t family) const {
  // A negative count means the share is never reached, so every family falls under it. With for95
  // = 2 and for98 = 5, families 0 and 1 are For95, 2 to 4 For98, the rest Gloss.
  const auto under = [&](int n) { return n < 0 || family < static_cast<std::size_t>(n); };
  if (under(for95)) return TeachGroup::For95;
  return under(for98) ? TeachGroup::For98 : TeachGroup::Gloss;
}

TeachPlan PlanTeaching(const ProfileData& p, std::size_t file, int known, bool teachAll) {
  TeachPlan plan;
  struct Form {
    int list;
    std::string_view head;
    const ProfileType* type;
    long long tokens;
  };
  std::vector<Form> forms;  // of the families to teach
  for (const ProfileType& t : p.types) {
    const long long n = TokensIn(t, file);
    if (n <= 0 || t.list == StopListNumber) continue;
    // Added before the cases below part, so total equals listed + given + names + check plus the
    // tokens of all families. Only check tokens can therefore keep the full set of families short
    // of a share.
    plan.total += n;
    if (t.list >= 1 && t.list <= known) {
      plan.listed += n;
      continue;
    }
    if (t.list != 0 && AlwaysKnown(p, t.list)) {
      plan.given += n;
      continue;
    }
    if (t.list == 0) {
      // A word can be a name in one text and a word to teach in another; a text past the end of
      // nameIn counts as having no name there.
      const bool name = file == kAllTexts ? t.name : file < t.nameIn.size() && t.nameIn[file];
      if (name) {
        // Recorded even when names count as unknown; the word then goes on to the forms and is
        // also a family to teach.
        plan.nameWords.push_back(&t);
        if (p.namesKnown) {
          plan.names += n;
          continue;
        }
      } else if (t.unknown) {
        plan.checkWords.push_back(&t);
        if (!teachAll) {
          plan.check += n;
          continue;
        }
      }
    }
    // The head is a view into the profile's own strings, and a listed type without a family stands
    // as its own head.
    forms.push_back({t.list, t.list == 0 || t.family.empty() ? std::string_view(t.word) : std::string_view(t.family), &t, n});
  }
  // The forms of a family side by side, most tokens first. A word of no list
  // is a family of its own, and the types are in alphabetical order already.
  const auto formOrder = [](const Form& a, const Form& b) {
    if (a.list != b.list) return a.list < b.list;
    if (a.list == 0) return false;
    if (a.head != b.head) return a.head < b.head;
    return a.tokens > b.tokens;
  };
  // Often in order already (the words of no list, at most levels nearly all of them): then a stable sort leaves it as it is.
  if (!std::is_sorted(forms.begin(), forms.end(), formOrder)) std::stable_sort(forms.begin(), forms.end(), formOrder);
  // The families as runs of those forms, put in order before they are made.
  struct Run {
    long long tokens;
    int list;  // NoListNumber for none, so that it sorts last
    std::string_view head;
    std::size_t begin, end;
  };
  std::vector<Run> runs;
  for (std::size_t i = 0; i < forms.size(); ++i) {
    // Relies on the sort having put a family's forms side by side. The list is compared too, so
    // the same head in two lists makes two families.
    if (i == 0 || forms[i].list == 0 || forms[i].list != forms[i - 1].list || forms[i].head != forms[i - 1].head) {
      runs.push_back({0, forms[i].list == 0 ? NoListNumber : forms[i].list, forms[i].head, i, i});
    }
    runs.back().tokens += forms[i].tokens;
    runs.back().end = i + 1;
  }
  // Most tokens first; then the lower list (no list last); then by headword,
  // which the words of no list already are in.
  std::stable_sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) {
    if (a.tokens != b.tokens) return a.tokens > b.tokens;
    if (a.list != b.list) return a.list < b.list;
    return a.list != NoListNumber && CompareWords(a.head, b.head) < 0;
  });
  plan.forms.reserve(forms.size());
  for (const Run& run : runs) {
    for (std::size_t i = run.begin; i < run.end; ++i) plan.forms.push_back(forms[i].type);
  }
  plan.families.resize(runs.size());
  for (std::size_t r = 0, at = 0; r < runs.size(); ++r) {
    TeachFamily& f = plan.families[r];
    f.headword = runs[r].head;
    f.list = runs[r].list == NoListNumber ? 0 : runs[r].list;
    f.tokens = runs[r].tokens;
    // Taken only once plan.forms is full, since a later push_back could move the store and leave
    // the spans dangling. Moving the plan keeps them good, as a moved vector hands over its
    // buffer.
    f.forms = std::span<const ProfileType* const>(plan.forms.data() + at, runs[r].end - runs[r].begin);
    at += runs[r].end - runs[r].begin;
    // Needs f.forms set first, because FormWords reads it.
    if (p.easier) f.easier = p.easier->ForFamily(f.headword, FormWords(f), known);
  }
  for (auto* words : {&plan.nameWords, &plan.checkWords}) {
    std::sort(words->begin(), words->end(), [&](const ProfileType* a, const ProfileType* b) { return MoreTokens(a, b, file); });
  }
  // Needs the families in their final order and the sums complete; check tokens are in total but
  // not in Known().
  plan.for95 = FamiliesFor(plan.families, plan.Known(), plan.total, kSupportedPercent);
  plan.for98 = FamiliesFor(plan.families, plan.Known(), plan.total, kUnaidedPercent);
  return plan;
}

TeachPlans PlanEveryText(const ProfileData& p) {
  TeachPlans plans;
  for (std::size_t f = 0; f < p.files.size(); ++f) plans.texts.push_back(PlanTeaching(p, f, p.knownLists, p.teachAll));
  // With a single text, all stays empty and PlanOf answers from texts[0] instead.
  if (p.files.size() > 1) plans.all = PlanTeaching(p, kAllTexts, p.knownLists, p.teachAll);
  return plans;
}

// The result refers into `plans` or `scratch`, so it lasts only as long as they do, and a later
// call with the same scratch may overwrite it. kAllTexts is the largest size_t, so it cannot pass
// the last range test as a text number.
const TeachPlan& PlanOf(const ProfileData& p, std::size_t file, const TeachPlans* plans, TeachPlan& scratch) {
  if (plans && file == kAllTexts && p.files.size() > 1) return plans->all;
  if (plans && file == kAllTexts && plans->texts.size() == 1) return plans->texts[0];
  if (plans && file < plans->texts.size()) return plans->texts[file];
  scratch = PlanTeaching(p, file, p.knownLists, p.teachAll);
  return scratch;
}

std::string TeachText(const TeachPlan& plan) {
  if (plan.for95 < 0) return "95 % not reached by teaching";
  std::string out = "teach " + std::to_string(plan.for95) + (plan.for95 == 1 ? " word" : " words") + " for 95 %, ";
  return out + (plan.for98 < 0 ? "98 % not reached by teaching" : std::to_string(plan.for98) + " for 98 %");
}

double KnownShare(const TeachPlan& plan) {
  return plan.total > 0 ? 100.0 * static_cast<double>(plan.Known()) / static_cast<double>(plan.total) : 0;
}

std::string LevelText(const ProfileData& p, const TeachPlan& plan, int known) {
  auto share = [&](long long n) {
    return Figure(plan.total > 0 ? 100.0 * static_cast<double>(n) / static_cast<double>(plan.total) : 0) + " %";
  };
  std::string out = "lists 1-" + std::to_string(known) + ": " + share(plan.listed);
  const std::string given = GivenWords(p);
  if (!given.empty()) out += ", with " + given + ": " + share(plan.listed + plan.given);
  if (plan.names > 0) out += ", with the text's names: " + share(plan.Known());
  return out + ", " + ReachText(KnownShare(plan));
}

std::string GroupName(TeachGroup group) {
  switch (group) {
    case TeachGroup::For95:
      return "teach for 95 %";
    case TeachGroup::For98:
      return "teach for 98 %";
    case TeachGroup::Gloss:
      break;
  }
  return "gloss or leave";
}

std::string ListOfFamily(int list) { return list == 0 ? "no list" : "list " + std::to_string(list); }

std::string FormsText(const TeachFamily& family) {
  std::string out;
  for (const ProfileType* t : family.forms) out += (out.empty() ? "" : " ") + t->word;
  return out;
}

// Copies the words, so the result does not depend on the plan or the profile afterwards.
std::vector<std::string> FormWords(const TeachFamily& family) {
  std::vector<std::string> out;
  out.reserve(family.forms.size());
  for (const ProfileType* t : family.forms) out.push_back(t->word);
  return out;
}

std::string EasierText(const TeachFamily& family) {
  std::string out;
  for (const std::string& w : family.easier) out += (out.empty() ? "" : " ") + w;
  return out;
}

}  // namespace durad
