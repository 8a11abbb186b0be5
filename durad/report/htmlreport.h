// The HTML report and the tidy table beside a results file: the same profile
// for a teacher (coverage charts, the texts coloured by list, sortable list
// tables) and for a researcher (one CSV row per type).
#pragma once

#include <string>
#include <vector>

#include "common/charclass.h"
#include "common/encoding.h"
#include "durad/report/profiledata.h"

namespace durad {

// How much of each text the report shows coloured.
constexpr std::size_t kColouredTextBytes = 200 * 1024;
// The texts shown coloured take at most this much of the page together, the
// first texts first, and never so much that the page reaches kMostPageBytes;
// each text after them is a link to its marked copy (or to itself).
constexpr std::size_t kColouredPageBytes = 6 * 1024 * 1024;
constexpr std::size_t kMostPageBytes = 10 * 1000 * 1000;
// How many rows a list table shows at most.
constexpr std::size_t kTableRows = 5000;
// Of a text's families to gloss or leave, how many its table shows; of its
// names and words to check, how many are named.
constexpr std::size_t kGlossRows = 100;
// The tables of families to teach show this many rows together at most, and
// each at least kFewestTeachRows (or all it has).
constexpr std::size_t kTeachRows = 20000;
constexpr std::size_t kFewestTeachRows = 200;
constexpr std::size_t kWordsInARun = 200;

// The report as one self-contained UTF-8 page; the texts' heads are scanned
// with `classes` for their coloured copies.
// `plans`, when given, are those of PlanEveryText(profile).
struct TeachPlans;
std::string HtmlReport(const ProfileData& profile, const vp::CharClassTable& classes, const TeachPlans* plans = nullptr);

// The tidy table: RFC 4180, UTF-8, CR LF; one row per type with its family,
// list (a number, "stop" or empty), range, frequency and a count per input
// file; then, for the words of no list, the texts that write it as a name
// (their numbers, 1 for the first, separated by blanks) and "yes" when no
// dictionary of the lists knows it.
std::string TidyTable(const ProfileData& profile);

// The colour of a list's words, its name ("list 2", "not in the lists", "stop
// list"), and the style sheet of the classes ColouredText gives words.
std::string ListColour(int list);
std::string ListName(int list);
std::string ColouredTextStyle(const ProfileData& profile);
// The names of the lists in their colours, as one line of HTML.
std::string Legend(const ProfileData& profile);
// ... for learners who know lists 1 to `known` (0: no level), whatever level the run had.
std::string Legend(const ProfileData& profile, int known);
// The kept head of input `file` (its first kColouredTextBytes at most) as
// HTML, each word in a span of its list's class, titled with its family, list
// and frequency.
std::string ColouredText(const ProfileData& profile, std::size_t file, const vp::CharClassTable& classes);
// ... with the words of lists 1 to `known` plain (0: no level), whatever level the run had.
std::string ColouredText(const ProfileData& profile, std::size_t file, const vp::CharClassTable& classes, int known);

// NAME_durad.html and NAME_durad.csv beside NAME_durad.txt.
std::string ReportName(const std::string& resultsName, const std::string& extension);

}  // namespace durad
