// The words of a line of a profiled text as the coloured text marks them
// (ColouredText in durad/report/htmlreport.h): where each stands in the line
// and the class of its mark, for a view that colours the text in place.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/charclass.h"
#include "durad/report/profiledata.h"

namespace durad {

struct MarkedWord {
  std::size_t from = 0, length = 0;   // bytes of the line
  const ProfileType* type = nullptr;  // the profile's type
  // "l3" (its list), "known" (at the learners' level), "name" (a name in the
  // text), "check" (no dictionary knows it), "off" (no list), "stop".
  std::string mark;
};

// The words of `line` (UTF-8, one line of input `file` as typed) that the
// profile holds, each with its mark. A form that the word rules read as
// other words (DON'T) is no type of the profile and is left unmarked.
std::vector<MarkedWord> MarkLine(const ProfileData& p, std::size_t file, std::string_view line,
                                 const vp::CharClassTable& classes);

// What the coloured text says of a word: "family GO · list 1 · 3 in this
// text · 3 in all texts".
std::string WordTitle(const ProfileType& t, std::size_t file);

}  // namespace durad
