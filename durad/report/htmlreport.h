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
// How many rows a list table shows at most.
constexpr std::size_t kTableRows = 5000;

// The report as one self-contained UTF-8 page; the texts' heads are scanned
// with `classes` for their coloured copies.
std::string HtmlReport(const ProfileData& profile, const vp::CharClassTable& classes);

// The tidy table: RFC 4180, UTF-8, CR LF; one row per type with its family,
// list (a number, "stop" or empty), range, frequency and a count per input file.
std::string TidyTable(const ProfileData& profile);

// The colour of a list's words, its name ("list 2", "not in the lists", "stop
// list"), and the style sheet of the classes ColouredText gives words.
std::string ListColour(int list);
std::string ListName(int list);
std::string ColouredTextStyle(const ProfileData& profile);
// The names of the lists in their colours, as one line of HTML.
std::string Legend(const ProfileData& profile);
// The kept head of input `file` (its first kColouredTextBytes at most) as
// HTML, each word in a span of its list's class, titled with its family, list
// and frequency.
std::string ColouredText(const ProfileData& profile, std::size_t file, const vp::CharClassTable& classes);

// NAME_durad.html and NAME_durad.csv beside NAME_durad.txt.
std::string ReportName(const std::string& resultsName, const std::string& extension);

}  // namespace durad
