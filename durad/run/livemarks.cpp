/*
 * Looks up the words of one line in a profile already built and turns the type found into a mark
 * or a short description. The scan runs on a trimmed, upper-cased copy, so what it finds there is
 * mapped back to bytes of the line as typed. The marks point into the profile's own types: the
 * profile must outlive them, and its types must stay where they are meanwhile.
 */
#include "durad/run/livemarks.h"

#include <cstdint>

#include "common/html.h"
#include "common/unicode.h"
#include "durad/report/htmlreport.h"
#include "durad/report/needs.h"
#include "durad/scan/nextword.h"
#include "durad/store/wordnode.h"

namespace durad {
namespace {

// nameIn stays empty for a word the text does not write as a name, hence the size test before the
// index.
bool NameIn(const ProfileType& t, std::size_t file) { return t.list == 0 && file < t.nameIn.size() && t.nameIn[file]; }

}  // namespace

std::vector<MarkedWord> MarkLine(const ProfileData& p, std::size_t file, std::string_view line,
                                 const vp::CharClassTable& classes) {
  std::vector<MarkedWord> marked;
  // Scanned as ColouredText scans the lines of a text's head: trimmed,
  // upper-cased, a comment line left out.
  std::size_t lead = 0, end = line.size();
  while (lead < end && static_cast<unsigned char>(line[lead]) <= 32) ++lead;
  while (end > lead && static_cast<unsigned char>(line[end - 1]) <= 32) --end;
  std::vector<std::uint32_t> origins;  // upper-casing may change a character's length
  const std::string upper = vp::UpperWithOrigins(line.substr(lead, end - lead), origins);
  if (upper.empty() || upper[0] == '#') return marked;
  std::string_view word;
  for (std::size_t pos = 1; NextWordView(upper, pos, word, classes, p.ignoreAngle);) {
    const auto found = p.typeIndex.find(std::string(word));
    if (found == p.typeIndex.end()) continue;
    // word is a view into upper, so the pointer difference is its offset there; upper must not
    // change during the loop.
    const auto offset = static_cast<std::size_t>(word.data() - upper.data());
    MarkedWord m;
    // For "  go on", lead is 2 and ON stands at 3 in "GO ON": from is 2 + 3 = 5, length is 5 - 3 =
    // 2. A word at the very end reads the entry of origins one past the last character.
    m.from = lead + origins[offset];
    m.length = origins[offset + word.size()] - origins[offset];
    m.type = &p.types[found->second];
    const ProfileType& t = *m.type;
    m.mark = t.list == 0 ? "off" : t.list == StopListNumber ? "stop" : "l" + std::to_string(t.list);
    // At the learners' level, the words they know are plain: only the rest stand out.
    if (t.list != 0 && t.list != StopListNumber && p.knownLists > 0 && (t.list <= p.knownLists || AlwaysKnown(p, t.list))) {
      m.mark = "known";
    }
    // The later tests override the earlier ones, but NameIn holds only for list 0, so "name"
    // replaces nothing but "off".
    if (NameIn(t, file)) m.mark = "name";
    if (!NameIn(t, file) && t.list == 0 && t.unknown) m.mark = "check";
    marked.push_back(std::move(m));
  }
  return marked;
}

std::string WordTitle(const ProfileType& t, std::size_t file) {
  const bool name = NameIn(t, file);
  // A file index past the counts gives 0, not an error.
  const long long here = file < t.counts.size() ? t.counts[file] : 0;
  return (t.family.empty() ? "" : "family " + t.family + " \xC2\xB7 ") + ListName(t.list) +
         (name ? " \xC2\xB7 a name in this text" : t.list == 0 && t.unknown ? " \xC2\xB7 no dictionary knows it" : "") +
         " \xC2\xB7 " + vp::WithThousands(here) + " in this text \xC2\xB7 " + vp::WithThousands(t.freq) + " in all texts";
}

}  // namespace durad
