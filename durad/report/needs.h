// What a text asks of its readers: the lists they must know for 95 % and
// 98 % of its running words, its coverage at the learners' level, the words
// beyond that level to teach first, and the per-text table of all of it.
#pragma once

#include <string>
#include <vector>

#include "durad/report/profiledata.h"

namespace durad {

struct ReportRun;

// Reading with support takes about 95 % of the running words known, reading
// unaided 98 % (Hu & Nation 2000; Laufer & Ravenhorst-Kalovski 2010).
constexpr int kSupportedPercent = 95;
constexpr int kUnaidedPercent = 98;

// The names and marginal lists (as the lists folder names them) count as
// known at every level unless the user says otherwise: readers know names
// when they read them.
bool AlwaysKnown(const ProfileData& p, int list);
// What they are, as a label says it: "names and marginal words", "names",
// "marginal words", or "" when the lists have none or they count as unknown.
std::string GivenWords(const ProfileData& p);
// What the coverage at level n counts: "lists 1-3 with names and marginal
// words", or "lists 1-3".
std::string KnownLabel(const ProfileData& p, int n);

// The tokens of one text (or of all) by list: [0] in no list, [l] list l.
struct Coverage {
  std::vector<long long> tokens;
  long long total = 0;
};
Coverage CoverageOfFile(const ProfileData& p, std::size_t file);
Coverage CoverageOfAll(const ProfileData& p);

// The share of the tokens, in per cent, known to a reader of lists 1 to n
// (with the names and marginal lists, when they count as known) ...
double CoverageAt(const Coverage& c, int n, const ProfileData& p);
// ... and of lists 1 to n alone.
double PlainCoverageAt(const Coverage& c, int n);

struct Needed {
  int lists = 0;           // the smallest n that reaches the share; 0: not reached
  long long families = 0;  // the families lists 1 to n hold
};
struct VocabularyNeeded {
  Needed supported, unaided;  // 95 % and 98 %
  double withAll = 0;         // the coverage with every list, in per cent
};
VocabularyNeeded NeededFor(const Coverage& c, const ProfileData& p);

// The part of the run's profile that the vocabulary needed is worked out
// from, and nothing else: the tokens of each of `files` (the run's inputs in
// slot order) and of all by list, and the families each list holds. One pass
// over the store with no copy of a word, so a run without reports can afford
// it; like CollectProfile it leaves the store's access counters as they were.
ProfileData CollectCoverage(const ReportRun& run, const std::vector<std::string>& files);

// "needs lists 1-4 (4,000 families) for 95 %, 1-9 (9,000 families) for 98 %",
// or "... 98 % not reached with all lists (96.70 %)".
std::string NeededText(const VocabularyNeeded& needed);

// The per-text table (NAME_durad_texts.csv) and the pre-teach list by family
// (NAME_durad_preteach.csv): RFC 4180, UTF-8, CR LF.
// `plans`, when given, are those of PlanEveryText(p).
struct TeachPlans;
std::string TextsTable(const ProfileData& p, const TeachPlans* plans = nullptr);
std::string PreteachTable(const ProfileData& p, const TeachPlans* plans = nullptr);

// "readable unaided" (98 %), "readable with support" (95 %) or "below 95 %".
std::string ReachText(double coverage);

// A figure as the tables give it: two decimals ("" when there is none).
std::string Figure(double value);
// A measure for research: six decimals.
std::string Precise(double value);

}  // namespace durad
