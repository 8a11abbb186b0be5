/*
 * Turns a finished profile into a page of HTML and into a CSV table; the counts come ready in
 * ProfileData, and the needs and teaching plans from their own headers. A list number of 0 means a
 * word of no list and StopListNumber the stop list, so both are told apart before a number is used
 * as a list. The style sheet, the legend and the coloured words share their class names and have
 * to change together. HtmlReport joins the sections in page order but makes the closing tables
 * before the coloured texts, which get only the room that is left under the page's limit.
 */
#include "durad/report/htmlreport.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "common/encoding.h"
#include "common/files.h"
#include "common/html.h"
#include "common/text.h"
#include "common/unicode.h"
#include "common/textio.h"
#include "durad/report/needs.h"
#include "durad/report/teach.h"
#include "durad/scan/nextword.h"
#include "durad/store/wordnode.h"

namespace durad {
namespace {

// One colour per list, from the most frequent (green) to the rarest (purple).
const char* const kListColours[] = {"#2e7d32", "#558b2f", "#9e9d24", "#f9a825", "#ef6c00",
                                    "#d84315", "#ad1457", "#6a1b9a", "#4527a0", "#283593"};
constexpr const char* kOffListColour = "#c62828";
constexpr const char* kStopColour = "#9e9e9e";
// For the lists after the tenth, which have no colour of their own in the array.
constexpr const char* kMoreListsColour = "#00838f";

}  // namespace

// The two special numbers go first because the last line indexes the array by the list less one:
// list 10 takes entry 9, and list 11 the colour for further lists.
std::string ListColour(int list) {
  if (list == 0) return kOffListColour;
  if (list == StopListNumber) return kStopColour;
  return list <= 10 ? kListColours[list - 1] : kMoreListsColour;
}

std::string ListName(int list) {
  if (list == 0) return "not in the lists";
  if (list == StopListNumber) return "stop list";
  return "list " + std::to_string(list);
}

// The classes here are those AppendColouredWord writes. List 2, for example, becomes
// ".l2{color:#558b2f;font-weight:600}".
std::string ColouredTextStyle(const ProfileData& p) {
  std::string css = ".off{background:#ffcdd2;color:#b71c1c;font-weight:600}.stop{color:#9e9e9e;text-decoration:line-through}"
                    ".known{color:#333}.name{color:#333;font-style:italic}.check{background:#fff3e0;color:#8d6e63}";
  for (int l = 1; l <= p.listCount; ++l) {
    // List 1 as plain text, the next lists coloured and bold: the eye goes to the rarer words.
    css += ".l" + std::to_string(l) + "{color:" + (l == 1 ? std::string("#333") : ListColour(l)) +
           (l == 1 ? "" : ";font-weight:600") + "}";
  }
  return css;
}

namespace {

// The pre-wrap keeps the line breaks and blanks of the text, which is written with plain '\n' and
// no tags for lines.
std::string Style(const ProfileData& p) {
  return ".w{border-radius:2px}"
         ".text{white-space:pre-wrap;font-family:Georgia,serif;font-size:1.02em;line-height:1.7;"
         "border:1px solid #ddd;padding:.8em;max-height:36em;overflow:auto}\n" +
         ColouredTextStyle(p) + "\n";
}

}  // namespace

std::string Legend(const ProfileData& p) { return Legend(p, p.knownLists); }

// `known` is the learners' level, the lists from 1 they are taken to know; at 0 the entry for
// known words is left out, as no word then gets that class.
std::string Legend(const ProfileData& p, int known) {
  std::string out = "<p class=\"legend\">";
  for (int l = 1; l <= p.listCount; ++l) {
    out += "<span class=\"l" + std::to_string(l) + "\">" + ListName(l) + "</span>";
  }
  out += "<span class=\"off\">not in the lists</span>";
  if (known > 0) out += "<span class=\"known\">known at lists 1&ndash;" + std::to_string(known) + "</span>";
  out += "<span class=\"name\">a name in the text</span>";
  // Without a dictionary no word can be said to be unknown to one, so the entry would explain
  // nothing.
  if (!p.dictionary.empty()) out += "<span class=\"check\">no dictionary knows it</span>";
  return out + "<span class=\"stop\">stop list</span></p>\n";
}

namespace {

// The share of each list in each text, as stacked horizontal bars.
std::string StackedBars(const ProfileData& p) {
  // The bars start at 300 and are 540 wide at full length, so they end at 840 of the 860 units.
  // Three texts make four rows with the one for all texts, and a height of 4 * 26 + 10 = 114.
  constexpr double kLabel = 300, kWidth = 540, kRow = 26;
  const std::size_t rows = p.files.size() + 1;
  char buf[256];
  std::snprintf(buf, sizeof buf, "<svg viewBox=\"0 0 860 %g\" width=\"860\" height=\"%g\" role=\"img\" id=\"bars\">\n",
                kRow * static_cast<double>(rows) + 10, kRow * static_cast<double>(rows) + 10);
  std::string out = buf;
  out += "<title>Share of the tokens of each text in each list</title>\n";
  for (std::size_t r = 0; r < rows; ++r) {
    const bool all = r == p.files.size();
    const std::string name = all ? "all texts" : vp::Html(vp::NamePart(p.files[r]));
    const double y = 5 + kRow * static_cast<double>(r);
    std::snprintf(buf, sizeof buf, "<text x=\"%g\" y=\"%g\" text-anchor=\"end\">", kLabel - 8, y + 15);
    // The name is added outside `buf`, so a long one is not cut to the buffer's size.
    out += buf + name + "</text>\n";
    double total = 0;
    std::vector<double> parts;
    // `parts` is indexed by list number, with the words of no list at 0. The total is the sum of
    // these parts, so the stop list has no share in a bar.
    for (int l = 0; l <= p.listCount; ++l) {
      double tokens = 0;
      if (all) {
        tokens = l == 0 ? static_cast<double>(p.offList.tokens) : static_cast<double>(p.lists[static_cast<std::size_t>(l)].tokens);
      } else {
        tokens = static_cast<double>(p.fileTokens[r][static_cast<std::size_t>(l)]);
      }
      parts.push_back(tokens);
      total += tokens;
    }
    double x = kLabel;
    // One step past the last list stands for list 0: with three lists the order is 1, 2, 3, 0.
    for (int l = 1; l <= p.listCount + 1; ++l) {  // the lists, then the off-list words last
      const int list = l <= p.listCount ? l : 0;
      // A text without tokens has a total of 0; its row keeps its name and gets no bar.
      const double share = total > 0 ? parts[static_cast<std::size_t>(list)] / total : 0;
      if (share <= 0) continue;
      std::snprintf(buf, sizeof buf,
                    "<rect x=\"%.2f\" y=\"%g\" width=\"%.2f\" height=\"18\" fill=\"%s\" data-list=\"%d\" "
                    "data-share=\"%s\"><title>",
                    x, y, share * kWidth, ListColour(list).c_str(), list,
                    vp::Percent(parts[static_cast<std::size_t>(list)], total).c_str());
      out += buf + ListName(list) + ": " + vp::Percent(parts[static_cast<std::size_t>(list)], total) +
             " % of the tokens</title></rect>\n";
      // Each piece begins where the last one ended: a first share of 25 % is 135 wide, and the
      // next piece starts at 435.
      x += share * kWidth;
    }
  }
  return out + "</svg>\n";
}

std::string CoverageTable(const ProfileData& p) {
  std::string out =
      "<table id=\"coverage\"><thead><tr><th>list</th><th class=\"n\">tokens</th><th class=\"n\">% of tokens</th>"
      "<th class=\"n\">lists 1 to this one</th><th class=\"n\">types</th><th class=\"n\">families</th></tr></thead><tbody>\n";
  const double total = static_cast<double>(p.totalTokens);
  // Grows row by row, so the third row shows what lists 1 to 3 cover together. The off-list words
  // are not added to it.
  long long cumulative = 0;
  for (int l = 1; l <= p.listCount; ++l) {
    const ListFigures& f = p.lists[static_cast<std::size_t>(l)];
    cumulative += f.tokens;
    out += "<tr data-list=\"" + std::to_string(l) + "\"><td class=\"l" + std::to_string(l) + "\">" + ListName(l) +
           "</td><td class=\"n\">" + vp::WithThousands(f.tokens) + "</td><td class=\"n share\">" +
           vp::Percent(static_cast<double>(f.tokens), total) + "</td><td class=\"n cumulative\">" +
           vp::Percent(static_cast<double>(cumulative), total) + "</td><td class=\"n\">" + vp::WithThousands(f.types) +
           "</td><td class=\"n\">" + vp::WithThousands(f.families) + "</td></tr>\n";
  }
  // The running share and the families mean nothing for words of no list; the empty cells keep the
  // six columns in line.
  out += "<tr data-list=\"0\"><td class=\"off\">not in the lists</td><td class=\"n\">" +
         vp::WithThousands(p.offList.tokens) + "</td><td class=\"n share\">" +
         vp::Percent(static_cast<double>(p.offList.tokens), total) + "</td><td></td><td class=\"n\">" +
         vp::WithThousands(p.offList.types) + "</td><td></td></tr>\n";
  // The stop list gets a row only when it took some types, and no share, since its words are left
  // out of the profile.
  if (p.stopList.types > 0) {
    out += "<tr><td class=\"stop\">stop list (left out)</td><td class=\"n\">" + vp::WithThousands(p.stopList.tokens) +
           "</td><td></td><td></td><td class=\"n\">" + vp::WithThousands(p.stopList.types) + "</td><td></td></tr>\n";
  }
  out += "<tr><th>total</th><th class=\"n\" id=\"total-tokens\">" + vp::WithThousands(p.totalTokens) +
         "</th><th></th><th></th><th></th><th></th></tr>\n";
  return out + "</tbody></table>\n";
}

// Headers, numeric flags and the cells of each row are filled separately and must stay in the same
// order and number: with ten lists, 2 + 10 + 2 = 14 columns.
std::string PerFileTable(const ProfileData& p) {
  vp::SortableTable t;
  t.id = "per-file";
  t.headers = {"text", "tokens"};
  t.numeric = {false, true};
  for (int l = 1; l <= p.listCount; ++l) {
    t.headers.push_back("% " + ListName(l));
    t.numeric.push_back(true);
  }
  t.headers.push_back("% lists 1&ndash;3");
  t.headers.push_back("% not in the lists");
  t.numeric.push_back(true);
  t.numeric.push_back(true);
  for (std::size_t f = 0; f < p.files.size(); ++f) {
    const double total = static_cast<double>(p.fileTotals[f]);
    std::vector<std::string> row = {vp::Html(p.files[f]), vp::WithThousands(p.fileTotals[f])};
    long long firstThree = 0;
    for (int l = 1; l <= p.listCount; ++l) {
      const long long tokens = p.fileTokens[f][static_cast<std::size_t>(l)];
      // With fewer than three lists this is simply the sum of those there are.
      if (l <= 3) firstThree += tokens;
      row.push_back(vp::Percent(static_cast<double>(tokens), total));
    }
    row.push_back(vp::Percent(static_cast<double>(firstThree), total));
    // Entry 0 of a text's counts is the words of no list.
    row.push_back(vp::Percent(static_cast<double>(p.fileTokens[f][0]), total));
    t.rows.push_back(std::move(row));
  }
  return vp::Render(t);
}

}  // namespace

namespace {

// Of the words a form reads as, the one in the highest list (a word of no list highest of all).
std::string HighestListWord(const ProfileData& p, const vp::ReadWords& words) {
  // `words` must not be empty, as the word at `best` is returned in any case; AppendColouredText
  // checks that before it calls.
  std::size_t best = 0;
  int bestRank = -1;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const auto found = p.typeIndex.find(std::string(words[i]));
    // A word the profile has no type for is treated like one of no list.
    const int list = found == p.typeIndex.end() ? 0 : p.types[found->second].list;
    // The rank 1 << 20 lies above the number of any ordinary list, so a word of no list beats a
    // word of list 5 or 10. On equal ranks the earlier word stays, because only a higher rank
    // replaces it.
    const int rank = list == 0 ? 1 << 20 : list;
    if (rank > bestRank) {
      bestRank = rank;
      best = i;
    }
  }
  return std::string(words[best]);
}

}  // namespace

namespace {

// ListName's words, appended.
void AppendListName(std::string& out, int list) {
  // Appends in place where ListName would make a string for each word; the two must give the same
  // wording.
  if (list == 0) {
    out += "not in the lists";
  } else if (list == StopListNumber) {
    out += "stop list";
  } else {
    out += "list ";
    out += std::to_string(list);
  }
}

// One word of a coloured text: its span, with the class and the title that
// say what it is. Written straight into `out`: a text of 200 KB has some
// 30,000 of them.
void AppendColouredWord(std::string& out, const ProfileData& p, int known, std::size_t file, const ProfileType* type,
                        std::string_view shown) {
  out += "<span class=\"w ";
  // No type was found for the word, so there is no family and no count to show in the title.
  if (!type) {
    out += "off\" title=\"not in the lists";
  } else {
    const ProfileType& t = *type;
    // A name belongs to one text: the same word can be a name in one and an ordinary off-list word
    // in another. The size test covers a type whose marks do not reach this text.
    const bool name = t.list == 0 && file < t.nameIn.size() && t.nameIn[file];
    // A word that is a name here is not also offered for checking.
    const bool check = !name && t.list == 0 && t.unknown;
    // At the learners' level, the words they know are plain: only the rest stand out.
    const bool plain = t.list != 0 && t.list != StopListNumber && known > 0 &&
                       (t.list <= known || AlwaysKnown(p, t.list));
    // The first case that holds decides the class. With the lists 1 to 3 known, a word of list 2
    // becomes "known" and one of list 5 "l5", unless AlwaysKnown takes its list as known at any
    // level above 0.
    if (name) {
      out += "name";
    } else if (check) {
      out += "check";
    } else if (plain) {
      out += "known";
    } else if (t.list == 0) {
      out += "off";
    } else if (t.list == StopListNumber) {
      out += "stop";
    } else {
      out += 'l';
      out += std::to_string(t.list);
    }
    // Closes the class and opens the title, which is built up from here to the "> below; the
    // family is escaped because it stands inside the attribute.
    out += "\" title=\"";
    if (!t.family.empty()) {
      out += "family ";
      vp::AppendHtml(out, t.family);
      out += " \xC2\xB7 ";
    }
    AppendListName(out, t.list);
    if (name) {
      out += " \xC2\xB7 a name in this text";
    } else if (check) {
      out += " \xC2\xB7 no dictionary knows it";
    }
    out += " \xC2\xB7 ";
    // A type with no count for this text shows 0 instead of reading past the end of its counts.
    vp::AppendWithThousands(out, file < t.counts.size() ? t.counts[file] : 0);
    out += " in this text \xC2\xB7 ";
    vp::AppendWithThousands(out, t.freq);
    out += " in all texts";
  }
  out += "\">";
  // The word as the text writes it, not the upper-case form it was looked up by.
  vp::AppendHtml(out, shown);
  out += "</span>";
}

}  // namespace

namespace {

// ColouredText appended to `out`, where the page holds it: the text is not
// built apart and then copied in.
void AppendColouredText(std::string& out, const ProfileData& p, int known, std::size_t file, const vp::CharClassTable& classes) {
  // A text whose beginning was not kept adds nothing to the page.
  if (file >= p.heads.size()) return;
  const std::string& text = p.heads[file].text;
  std::string_view word;
  // For each byte of the upper-case line, its offset in the trimmed line. The offset just after a
  // word is looked up too, so the end of the line needs an entry as well.
  std::vector<std::uint32_t> origins;  // upper-casing may change a character's length
  std::string counted;
  // Null when the run had no word rules; the plain upper-casing and the caller's character classes
  // are used then.
  const vp::WordReader* rules = p.rules.get();
  for (std::size_t begin = 0; begin < text.size();) {
    std::size_t stop = text.find('\n', begin);
    // The last line may lack its '\n'; it is still written out with one.
    if (stop == std::string::npos) stop = text.size();
    const std::string_view line(text.data() + begin, stop - begin);
    begin = stop + 1;
    // Blanks and control bytes at both ends are kept out of the word search but stay in the
    // output: `at` starts from 0, and the rest after the last word is written at the end.
    std::size_t lead = 0, end = line.size();
    while (lead < end && static_cast<unsigned char>(line[lead]) <= 32) ++lead;
    while (end > lead && static_cast<unsigned char>(line[end - 1]) <= 32) --end;
    const std::string upper = rules ? rules->UpperWithOrigins(line.substr(lead, end - lead), origins)
                                    : vp::UpperWithOrigins(line.substr(lead, end - lead), origins);
    // `at` is how far the line has been written out, `pos` the place NextWordView goes on from.
    std::size_t at = 0, pos = 1;
    // A line that starts with # after its blanks is not cut into words; it goes out whole and
    // uncoloured.
    if (!upper.empty() && upper[0] != '#') {
      while (NextWordView(upper, pos, word, rules ? rules->scanClasses() : classes, p.ignoreAngle)) {
        // `word` is a view into `upper`, so the difference of the pointers is its offset there.
        // With two leading blanks and equal lengths, a word of five bytes at offset 4 stands in
        // the line at 6 and is 5 long.
        const auto offset = static_cast<std::size_t>(word.data() - upper.data());
        const std::size_t from = lead + origins[offset];
        const std::size_t length = origins[offset + word.size()] - origins[offset];
        // A form the word rules read as other words (WON'T as WILL and NOT)
        // is shown as the word of theirs that stands out most, as its marked
        // text marks it; a form that reads as no word (21ST) stays plain.
        counted.assign(word);
        // The lookup may use another word than the one shown: the span shows WON'T, but its list
        // and counts are those of WILL or NOT.
        if (rules && !rules->Plain(word)) {
          vp::ReadWords words;
          rules->Read(word, words);
          // `at` is not moved, so the form goes out as plain text together with what comes before
          // the next word.
          if (words.size() == 0) continue;
          counted = HighestListWord(p, words);
        }
        // The text between the last word and this one, escaped but without a span.
        vp::AppendHtml(out, line.substr(at, from - at));
        const auto found = p.typeIndex.find(counted);
        AppendColouredWord(out, p, known, file, found == p.typeIndex.end() ? nullptr : &p.types[found->second],
                           line.substr(from, length));
        at = from + length;
      }
    }
    vp::AppendHtml(out, line.substr(at));
    out += '\n';
  }
}

}  // namespace

// A text with each word coloured by its list, as the run cut and matched it.
std::string ColouredText(const ProfileData& p, std::size_t file, const vp::CharClassTable& classes) {
  // Without a level of its own the text is coloured for the lists the profile takes as known.
  return ColouredText(p, file, classes, p.knownLists);
}

std::string ColouredText(const ProfileData& p, std::size_t file, const vp::CharClassTable& classes, int known) {
  std::string out;
  AppendColouredText(out, p, known, file, classes);
  return out;
}

namespace {

std::string ListTables(const ProfileData& p) {
  std::string out;
  for (int l = 0; l <= p.listCount; ++l) {
    const int list = l == p.listCount ? 0 : l + 1;  // the lists, then the words of no list
    vp::SortableTable t;
    t.id = "types-" + std::to_string(list);
    t.headers = {"type", "family", "range", "frequency"};
    t.numeric = {false, false, true, true};
    long long count = 0;
    for (const ProfileType& type : p.types) {
      if (type.list != list) continue;
      // Counting goes on after the table is full, so that the summary gives the true number of
      // types.
      if (++count > static_cast<long long>(kTableRows)) continue;
      t.rows.push_back({vp::Html(type.word), vp::Html(type.family), std::to_string(type.range),
                        vp::WithThousands(type.freq)});
    }
    // A list that the texts use no word of gets no section.
    if (count == 0) continue;
    out += "<details><summary><span class=\"" + std::string(list == 0 ? "off" : "l" + std::to_string(list)) + "\">" +
           ListName(list) + "</span>: " + vp::WithThousands(count) + " types</summary>\n";
    // The note's alphabetical order is that of p.types, which this loop keeps and does not make;
    // another order there would make the note wrong.
    if (count > static_cast<long long>(kTableRows)) {
      out += "<p class=\"note\">The first " + vp::WithThousands(static_cast<long long>(kTableRows)) +
             " types in alphabetical order; the tidy table (--csv) has them all.</p>\n";
    }
    out += vp::Render(t) + "</details>\n";
  }
  return out;
}

// ", with names and marginal words (lists 11 and 12) counted as known", or "".
std::string GivenNote(const ProfileData& p) {
  const std::string given = GivenWords(p);
  if (given.empty()) return "";
  std::vector<int> lists = p.nameLists;
  lists.insert(lists.end(), p.marginalLists.begin(), p.marginalLists.end());
  // The numbers come from two lists joined end to end, so they are sorted before they are written.
  std::sort(lists.begin(), lists.end());
  std::string numbers;
  for (std::size_t i = 0; i < lists.size(); ++i) {
    // The last number gets " and ", those in between a comma: 11 and 12 give "11 and 12", and 11,
    // 12 and 13 give "11, 12 and 13".
    numbers += (i == 0 ? "" : i + 1 == lists.size() ? " and " : ", ") + std::to_string(lists[i]);
  }
  return ", with " + given + " (list" + (lists.size() == 1 ? " " : "s ") + numbers + ") counted as known";
}

// A negative count stands for a share that no amount of teaching reaches, while 0 means that
// nothing need be taught.
std::string TeachCount(int n) { return n < 0 ? "not reached" : std::to_string(n); }

// Lists of 0 mean that even all the lists together fall short. Otherwise 4 gives "1&ndash;4",
// followed by the number of families in them.
std::string NeededCell(const Needed& n) {
  return n.lists == 0 ? "not reached" : "1&ndash;" + std::to_string(n.lists) + " (" + vp::WithThousands(n.families) + ")";
}

// `field` picks which of the figures to show, so one function serves all three columns; a text too
// short to be measured gets a dash.
std::string Optional(const std::optional<vp::Diversity>& d, double vp::Diversity::*field) {
  return d ? Figure((*d).*field) : "&mdash;";
}

// One row per text. The columns about the learners exist only when a level is set, and the one
// with the given words only when there are such words; headers and cells test the same conditions
// and must go on doing so.
std::string VocabularyNeededSection(const ProfileData& p, const TeachPlans* plans) {
  const VocabularyNeeded all = NeededFor(CoverageOfAll(p), p);
  std::string out = "<h2 id=\"needed\">Vocabulary needed</h2>\n<p class=\"note\">The lists a reader must know for 95&nbsp;% of "
                    "the running words (reading with support) and for 98&nbsp;% (reading unaided)" + GivenNote(p) +
                    ". Click a column's header to sort the texts by it.</p>\n";
  out += "<p><b>All the texts together " + vp::Html(NeededText(all)) + ".</b></p>\n";
  vp::SortableTable t;
  t.id = "texts";
  t.headers = {"text", "tokens", "types", "lists for 95 %", "lists for 98 %", "with all lists %"};
  t.numeric = {false, true, true, true, true, true};
  const std::string given = GivenWords(p);
  if (p.knownLists > 0) {
    t.headers.push_back("lists 1&ndash;" + std::to_string(p.knownLists) + " %");
    t.numeric.push_back(true);
    if (!given.empty()) {
      t.headers.push_back("lists 1&ndash;" + std::to_string(p.knownLists) + " with " + given + " %");
      t.numeric.push_back(true);
    }
    t.headers.push_back("with the text's names %");
    t.headers.push_back("reading");
    t.headers.push_back("words to teach for 95 %");
    t.headers.push_back("for 98 %");
    // The four flags belong to the four headers just above; "reading" alone is text and sorts as
    // such.
    for (bool n : {true, false, true, true}) t.numeric.push_back(n);
  }
  for (const char* h : {"MTLD", "MATTR", "TTR"}) {
    t.headers.push_back(h);
    t.numeric.push_back(true);
  }
  for (std::size_t f = 0; f < p.files.size(); ++f) {
    const Coverage c = CoverageOfFile(p, f);
    const VocabularyNeeded v = NeededFor(c, p);
    long long types = 0;
    // Each type with at least one token in this text adds one, except those of the stop list.
    for (const ProfileType& type : p.types) types += f < type.counts.size() && type.counts[f] > 0 && type.list != StopListNumber;
    std::vector<std::string> row = {vp::Html(p.files[f]), vp::WithThousands(c.total), vp::WithThousands(types),
                                    NeededCell(v.supported), NeededCell(v.unaided), Figure(v.withAll)};
    if (p.knownLists > 0) {
      TeachPlan scratch;
      // `plan` may refer to a ready plan or to `scratch`, so `scratch` has to live as long as
      // `plan` is used.
      const TeachPlan& plan = PlanOf(p, f, plans, scratch);
      // The share of the lists alone; the next column, when there is one, adds the names and
      // marginal words counted as known.
      row.push_back(Figure(PlainCoverageAt(c, p.knownLists)));
      if (!given.empty()) row.push_back(Figure(CoverageAt(c, p.knownLists, p)));
      row.push_back(Figure(KnownShare(plan)));
      // Judged by the share that includes the names, the same figure as in the column before it.
      row.push_back(ReachText(KnownShare(plan)));
      row.push_back(TeachCount(plan.for95));
      row.push_back(TeachCount(plan.for98));
    }
    const auto& d = p.diversity[f];
    row.push_back(Optional(d, &vp::Diversity::mtld));
    row.push_back(Optional(d, &vp::Diversity::mattr));
    row.push_back(Optional(d, &vp::Diversity::ttr));
    t.rows.push_back(std::move(row));
  }
  out += vp::Render(t);
  out += "<p class=\"note\"><b>MTLD</b>: the mean length of the stretches of text over which the type-token ratio stays "
         "above 0.72 (McCarthy &amp; Jarvis 2010). <b>MATTR</b>: the mean type-token ratio of every window of 50 words "
         "(Covington &amp; McFall 2010). <b>TTR</b>: types / tokens, which falls as a text grows. A text of fewer than "
         "100 words has none of the three.</p>\n";
  return out;
}

// "teach for 95&nbsp;%": a share is not broken from its sign.
std::string NoBreakBeforePercent(std::string text) {
  // Each replacement leaves no blank before its sign, so the search runs out and the loop ends. It
  // has to run on text already escaped, or the & of the entity would itself be escaped.
  for (std::size_t at; (at = text.find(" %")) != std::string::npos;) text.replace(at, 2, "&nbsp;%");
  return text;
}

// The words of one plan beside one another, most tokens first: "KHALED (4), FARIDPUR (2)".
std::string WordRun(const std::vector<const ProfileType*>& words, std::size_t file) {
  std::string out;
  // Names the first words only, in the order given; the number of those left out follows.
  for (std::size_t i = 0; i < words.size() && i < kWordsInARun; ++i) {
    out += (i == 0 ? "" : ", ") + vp::Html(words[i]->word) + " (" + vp::WithThousands(TokensIn(*words[i], file)) + ")";
  }
  if (words.size() > kWordsInARun) out += " &hellip; and " + vp::WithThousands(static_cast<long long>(words.size() - kWordsInARun)) + " more";
  return out;
}

// One folding section for one text, or for all of them when `file` is kAllTexts: the table of
// families, then the names and the words to check, which are not in the table's note.
std::string PlanSection(const ProfileData& p, const TeachPlans* plans, std::size_t file, const std::string& name,
                        const std::string& id, bool open) {
  TeachPlan scratch;
  const TeachPlan& plan = PlanOf(p, file, plans, scratch);
  vp::SortableTable t;
  t.id = id;
  t.headers = {"headword", "forms in the text", "list", "tokens in the text", "decision"};
  t.numeric = {false, false, false, true, false};
  if (p.easier) {  // only where the lists offer easier words
    t.headers.push_back("easier words");
    t.numeric.push_back(false);
  }
  std::size_t glossed = 0;
  // The texts, and one section more for all of them together when there are several.
  const std::size_t sections = p.files.size() + (p.files.size() > 1 ? 1 : 0);
  // The rows are shared among the sections to keep the page small: three texts make four sections,
  // each with a quarter of kTeachRows, but no fewer than kFewestTeachRows and no more than
  // kTableRows.
  const std::size_t rows = std::min(kTableRows, std::max(kFewestTeachRows, kTeachRows / sections));
  for (std::size_t i = 0; i < plan.families.size(); ++i) {
    const TeachGroup group = plan.GroupOf(i);
    // Families to gloss beyond their limit are skipped and the loop goes on, so they do not keep
    // out a family of another group.
    if (group == TeachGroup::Gloss && ++glossed > kGlossRows) continue;
    if (t.rows.size() >= rows) break;
    const TeachFamily& f = plan.families[i];
    // The sign is bound to its number only after the group's name is escaped, as
    // NoBreakBeforePercent writes an entity.
    t.rows.push_back({vp::Html(f.headword), vp::Html(FormsText(f)), ListOfFamily(f.list), vp::WithThousands(f.tokens),
                      NoBreakBeforePercent(vp::Html(GroupName(group)))});
    if (p.easier) t.rows.back().push_back(vp::Html(EasierText(f)));
  }
  std::string out = std::string("<details") + (open ? " open" : "") + "><summary>" + vp::Html(name) + ": " +
                    vp::Html(TeachText(plan)) + "</summary>\n<p>" + vp::Html(LevelText(p, plan, p.knownLists)) + ".</p>\n";
  out += vp::Render(t);
  // Fewer rows than families means that one of the two limits has cut the table.
  if (t.rows.size() < plan.families.size()) {
    out += "<p class=\"note\">The first " + vp::WithThousands(static_cast<long long>(t.rows.size())) + " of the " +
           vp::WithThousands(static_cast<long long>(plan.families.size())) + " families (at most " + std::to_string(kGlossRows) +
           " to gloss or leave); NAME_durad_preteach.csv has them all.</p>\n";
  }
  if (!plan.nameWords.empty()) {
    out += "<p class=\"names\"><b>Names in this text</b> (" + std::string(p.namesKnown ? "known, not taught" : "taught: --names-unknown") +
           "): " + WordRun(plan.nameWords, file) + "</p>\n";
  }
  if (!plan.checkWords.empty()) {
    out += "<p class=\"check\"><b>Check these</b> (no dictionary knows them; " +
           std::string(p.teachAll ? "taught, as asked" : "not taught unless asked, --teach-all") + "): " +
           WordRun(plan.checkWords, file) + "</p>\n";
  }
  return out + "</details>\n";
}

std::string PreteachSection(const ProfileData& p, const TeachPlans* plans) {
  const std::string given = GivenWords(p);
  std::string out = "<h2 id=\"preteach\">Words to teach</h2>\n<p class=\"note\">For learners who know lists 1 to " +
                    std::to_string(p.knownLists) + (given.empty() ? std::string() : ", with the " + given) +
                    (p.namesKnown ? " and the names of each text" : "") +
                    ": the fewest word families whose teaching lifts the text to 95&nbsp;% and to 98&nbsp;% of its running "
                    "words, those with the most tokens in the text first (of as many tokens, the lower list first, then by "
                    "headword); then the rest, to gloss or leave. A word of no list is a family of its own. A name is a word "
                    "of no list that the text writes only with a capital, not just at the start of a sentence or in a "
                    "heading." +
                    (p.dictionary.empty() ? std::string(" No dictionary of the lists was at hand, so no word is set apart to check.")
                                          : std::string(" Words no dictionary knows are set apart to check.")) +
                    " NAME_durad_preteach.csv has every family.</p>\n";
  // With a single text this section would repeat that text's own; the text's section is then the
  // one that stands open.
  if (p.files.size() > 1) out += PlanSection(p, plans, kAllTexts, "All the texts", "preteach-all", true);
  for (std::size_t f = 0; f < p.files.size(); ++f) {
    // The ids count from 1 in the order of the texts, so they can be linked to from elsewhere in
    // the page.
    out += PlanSection(p, plans, f, p.files[f], "preteach-" + std::to_string(f + 1), f == 0 && p.files.size() == 1);
  }
  return out;
}

// A file's path as a link.
std::string FileUrl(const std::string& path) {
  static const char* const kHex = "0123456789ABCDEF";
  std::string url = "file://";
  // Taken as unsigned so that a byte of 128 or more is a legal argument of isalnum and gives an
  // index from 0 to 15 when shifted. A blank, 0x20, becomes %20; the two bytes of a UTF-8 é become
  // %C3%A9. The slash is kept, as it parts the folders.
  for (const unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_' || c == '~') {
      url += static_cast<char>(c);
    } else {
      url += '%';
      url += kHex[c >> 4];
      url += kHex[c & 15];
    }
  }
  return url;
}

// Where a text not shown coloured can be read.
std::string NotShownNote(const ProfileData& p, std::size_t file) {
  std::string out = "<p class=\"note\">Not shown here, to keep this page small: the texts shown coloured take at most " +
                    std::to_string(kColouredPageBytes / (1024 * 1024)) + " MB of it, the first texts first.";
  // There may be no file to link to for this text; the note then only says why the text is not
  // shown.
  if (file < p.textLinks.size()) {
    const std::string& link = p.textLinks[file];
    out += " Read it <a href=\"" + vp::Html(FileUrl(link)) + "\">" + vp::Html(link) + "</a>";
    out += link.size() > 4 && link.compare(link.size() - 4, 4, ".mrk") == 0 ? ", marked by list" : "";
    out += ", open it in durad's window, or profile it on its own with --html.";
  }
  return out + "</p>\n";
}

}  // namespace

std::string ReportName(const std::string& resultsName, const std::string& extension) {
  return vp::ChangeExtension(resultsName, extension);
}

// `plans` may be null, in which case PlanOf works with the scratch plan its callers hand it. The
// order of the calls below is the order of the sections on the page.
std::string HtmlReport(const ProfileData& p, const vp::CharClassTable& classes, const TeachPlans* plans) {
  std::string out = vp::PageStart("Vocabulary profile", Style(p));
  out += "<h1>Vocabulary profile</h1>\n<p>" + std::to_string(p.files.size()) +
         (p.files.size() == 1 ? " text, " : " texts, ") + vp::WithThousands(p.totalTokens) + " tokens, against " +
         std::to_string(p.listCount) + " word-family lists.</p>\n";
  out += "<h2>Coverage</h2>\n<p class=\"note\">How much of the running words (tokens) each list covers, and all "
         "lists down to it together. Readers need to know about 95&nbsp;% of the tokens to read with ease, 98&nbsp;% "
         "to read unaided.</p>\n";
  out += CoverageTable(p);
  vp::LineChart curve;
  curve.id = "cumulative";
  curve.title = "Cumulative coverage of the tokens by lists 1 to n";
  curve.xLabel = "lists 1 to n";
  curve.yLabel = "% of tokens";
  curve.yMax = 100;
  curve.integerX = true;
  long long cumulative = 0;
  for (int l = 1; l <= p.listCount; ++l) {
    cumulative += p.lists[static_cast<std::size_t>(l)].tokens;
    curve.x.push_back(l);
    // Without tokens the curve lies at 0 instead of dividing by nothing.
    curve.y.push_back(p.totalTokens > 0 ? 100.0 * static_cast<double>(cumulative) / static_cast<double>(p.totalTokens) : 0);
  }
  out += vp::Render(curve);
  out += VocabularyNeededSection(p, plans);
  out += "<h2>Each text</h2>\n" + Legend(p) + StackedBars(p) + PerFileTable(p);
  if (p.knownLists > 0) out += PreteachSection(p, plans);
  out += "<h2>The texts, coloured by list</h2>\n" + Legend(p) +
         "<p class=\"note\">Hover over a word for its family, list and frequency.</p>\n";
  // Made now but appended last: their size must be known before the room for the coloured texts
  // can be worked out.
  std::string tables = "<h2>The types of each list</h2>\n<p class=\"note\">Click a column's header to sort by it. "
                       "<b>Type</b>: a word form. <b>Family</b>: the headword of the family it belongs to in the lists. "
                       "<b>Range</b>: the number of texts that use it. <b>Frequency</b>: how often it occurs in all the texts.</p>\n";
  tables += ListTables(p) + vp::PageEnd();
  // The tables are whole; the coloured texts take what room is left, the first texts first.
  constexpr std::size_t kNotes = 64 * 1024;  // the links to the texts not shown, at most
  // What the page takes in any case: the part written so far, the tables, the links, and 256 bytes
  // of markup for each text.
  const std::size_t rest = out.size() + tables.size() + kNotes + 256 * p.files.size();
  // Compared before subtracting, since the sizes are unsigned and would wrap round. At or above
  // the limit the room is 0, and only an empty text still fits.
  std::size_t room = rest < kMostPageBytes ? std::min(kColouredPageBytes, kMostPageBytes - rest) : 0;
  bool full = false;
  std::string before;  // what comes before a coloured text, once its size is known
  for (std::size_t f = 0; f < p.files.size(); ++f) {
    // The coloured text is made at the page's end, where it goes, and taken
    // back when it does not fit; what stands before it then goes in between.
    const std::size_t at = out.size();
    std::size_t size = 0;
    if (!full) {
      AppendColouredText(out, p, p.knownLists, f, classes);
      size = out.size() - at;
      // Once one text does not fit, no later one is tried, even a shorter one; the texts shown are
      // thus the first ones without a gap.
      full = size > room;
    }
    before = std::string("<details") + (f == 0 && !full ? " open" : "") + "><summary>" + vp::Html(p.files[f]) + "</summary>\n";
    if (full) {
      // Takes back the text just appended, or nothing when it was not tried.
      out.resize(at);
      out += before;
      out += NotShownNote(p, f);
      out += "</details>\n";
      continue;
    }
    // Cannot go below 0: a text larger than the room has already left through the branch above.
    room -= size;
    // Only the beginning of a long text is kept for colouring, which the reader is told here.
    if (p.heads[f].cut) {
      before += "<p class=\"note\">The first " + std::to_string(kColouredTextBytes / 1024) +
                " KB of the text; the figures above count all of it.</p>\n";
    }
    before += "<div class=\"text\">";
    // Puts the heading in front of the text already at the end. The text is moved once, but no
    // second copy of it is built.
    out.insert(at, before);
    out += "</div></details>\n";
  }
  out += tables;
  return out;
}

// Five fixed columns, one for each text in the order of p.files, then the names and the dictionary
// mark. The lines end in a carriage return and a line feed.
std::string TidyTable(const ProfileData& p) {
  std::string out = "type,family,list,range,frequency";
  for (const std::string& f : p.files) {
    out += ',';
    vp::AppendCsvField(out, f);
  }
  out += ",name_in,not_in_dictionary\r\n";
  // Each row is appended where it goes, no string made per cell: the table has a row for every type.
  for (const ProfileType& t : p.types) {
    vp::AppendCsvField(out, t.word);
    out += ',';
    vp::AppendCsvField(out, t.family);
    out += ',';
    // The stop list is written as a word and no list as an empty field, so a number in this column
    // is a real list.
    if (t.list == StopListNumber) {
      out += "stop";
    } else if (t.list != 0) {
      vp::AppendNumber(out, t.list);
    }
    out += ',';
    vp::AppendNumber(out, t.range);
    out += ',';
    vp::AppendNumber(out, t.freq);
    // The cells line up with the header only if each type has as many counts as there are texts.
    for (std::int32_t c : t.counts) {
      out += ',';
      vp::AppendNumber(out, c);
    }
    out += ',';
    // The texts, by their number among the columns, that write the word as a name.
    bool first = true;
    // Texts are numbered from 1 here: a word that is a name in the first and third text gives "1
    // 3", and one that is a name nowhere an empty field.
    for (std::size_t f = 0; f < t.nameIn.size(); ++f) {
      if (!t.nameIn[f]) continue;
      if (!first) out += ' ';
      first = false;
      vp::AppendNumber(out, static_cast<long long>(f + 1));
    }
    out += ',';
    if (t.unknown) out += "yes";
    out += "\r\n";
  }
  return out;
}

}  // namespace durad
