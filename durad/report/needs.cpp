/*
 * Works out from token counts by word list how many lists a reader needs to know 95 % and 98 % of
 * a text, and puts the results into phrases and two CSV tables. CollectCoverage fills the counts
 * from the node store, CoverageOfFile and CoverageOfAll narrow them to one text or all, and
 * NeededFor raises the level list by list until the shares are reached. The tables also read word
 * types, diversity measures and teaching plans, which CollectCoverage does not fill itself. In the
 * token counts, index 0 holds the words of no list.
 */
#include "durad/report/needs.h"

#include <algorithm>
#include <cstdio>

#include "common/encoding.h"
#include "common/html.h"
#include "common/text.h"
#include "durad/report/reportrun.h"
#include "durad/report/teach.h"
#include "durad/store/wordnode.h"

namespace durad {
namespace {

// n is enough for `percent` when the tokens it covers reach it exactly: whole numbers, no rounding.
bool Reaches(long long covered, long long total, int percent) { return covered * 100 >= total * percent; }

// With `p`, the names and marginal lists too; without, lists 1 to n alone.
long long CoveredAt(const Coverage& c, int n, const ProfileData* p) {
  // Slot 0 is passed over, so words of no list are never covered. With n = 3 and list 11 always
  // known, lists 1, 2, 3 and 11 are added, each once.
  const int lists = static_cast<int>(c.tokens.size()) - 1;
  long long covered = 0;
  for (int l = 1; l <= lists; ++l) {
    if (l <= n || (p && AlwaysKnown(*p, l))) covered += c.tokens[static_cast<std::size_t>(l)];
  }
  return covered;
}

bool Holds(const std::vector<int>& lists, int list) { return std::find(lists.begin(), lists.end(), list) != lists.end(); }


}  // namespace

bool AlwaysKnown(const ProfileData& p, int list) {
  // With `namesKnown` off no list is given, and the names and marginal lists count as ordinary
  // steps.
  return p.namesKnown && (Holds(p.nameLists, list) || Holds(p.marginalLists, list));
}

std::string GivenWords(const ProfileData& p) {
  if (!p.namesKnown) return "";
  const bool names = !p.nameLists.empty(), marginal = !p.marginalLists.empty();
  if (names && marginal) return "names and marginal words";
  return names ? "names" : marginal ? "marginal words" : "";
}

std::string KnownLabel(const ProfileData& p, int n) {
  const std::string given = GivenWords(p);
  return "lists 1-" + std::to_string(n) + (given.empty() ? "" : " with " + given);
}

Coverage CoverageOfFile(const ProfileData& p, std::size_t file) {
  // `file` is not checked here: it must be an index into the profile's files.
  return {p.fileTokens[file], p.fileTotals[file]};
}

Coverage CoverageOfAll(const ProfileData& p) {
  Coverage c;
  c.tokens.assign(p.lists.size(), 0);
  // Copied from 1 up, because the words of no list are kept in `offList` and go into slot 0, the
  // same layout as the counts of a single file.
  for (std::size_t l = 1; l < p.lists.size(); ++l) c.tokens[l] = p.lists[l].tokens;
  c.tokens[0] = p.offList.tokens;
  c.total = p.totalTokens;
  return c;
}

double CoverageAt(const Coverage& c, int n, const ProfileData& p) {
  // A text without tokens has a coverage of 0. Otherwise the total includes words of no list, so
  // one such word keeps the coverage below 100 % at every level.
  if (c.total <= 0) return 0;
  return 100.0 * static_cast<double>(CoveredAt(c, n, &p)) / static_cast<double>(c.total);
}

double PlainCoverageAt(const Coverage& c, int n) {
  if (c.total <= 0) return 0;
  return 100.0 * static_cast<double>(CoveredAt(c, n, nullptr)) / static_cast<double>(c.total);
}

// Example: 200 tokens, of which list 1 has 170, list 2 has 20, list 3 has 5 and 5 are in no list.
// Lists 1-2 cover 190, and 190 × 100 equals 200 × 95, so 95 % takes 2 lists. All three cover 195,
// and 19,500 is short of 19,600, so 98 % stays at 0, not reached, and `withAll` is 97.5.
VocabularyNeeded NeededFor(const Coverage& c, const ProfileData& p) {
  VocabularyNeeded v;
  const int lists = static_cast<int>(c.tokens.size()) - 1;
  v.withAll = PlainCoverageAt(c, lists);
  if (c.total <= 0) return v;
  long long families = 0;
  for (int n = 1; n <= lists; ++n) {
    // A skipped list adds no families and is never the answer, but CoveredAt counts its tokens
    // from the first step on.
    if (AlwaysKnown(p, n)) continue;  // known at every level: not a step
    families += n < static_cast<int>(p.listFamilies.size()) ? p.listFamilies[static_cast<std::size_t>(n)] : 0;
    const long long covered = CoveredAt(c, n, &p);
    // `lists` still being 0 means not reached yet. Coverage cannot fall as n grows, so the first n
    // that passes is the smallest, and later ones must not replace it.
    if (v.supported.lists == 0 && Reaches(covered, c.total, kSupportedPercent)) v.supported = {n, families};
    if (v.unaided.lists == 0 && Reaches(covered, c.total, kUnaidedPercent)) v.unaided = {n, families};
  }
  return v;
}

// The order of `files` matters: position f is read from file slot f + 1 of each node.
ProfileData CollectCoverage(const ReportRun& run, const std::vector<std::string>& files) {
  ProfileData p;
  for (const std::string& f : files) p.files.push_back(vp::DisplayName(f));
  p.namesKnown = run.settings.namesKnown;
  p.listCount = run.place.listCount;
  // One more than the number of lists, so that list numbers serve as indexes and 0 is left for
  // words of no list.
  const std::size_t lists = static_cast<std::size_t>(p.listCount) + 1;
  p.lists.assign(lists, {});
  p.listFamilies.assign(lists, 0);
  // The second bound keeps the index within the lists that the totals cover; families of later
  // lists stay 0.
  for (std::size_t l = 1; l < lists && l <= MAX_LISTS; ++l) p.listFamilies[l] = run.totals.listHeadwords[l];
  p.fileTokens.assign(files.size(), std::vector<long long>(lists, 0));
  p.fileTotals.assign(files.size(), 0);
  const bool batch = run.settings.batchFiles;
  NodeStore& store = run.words.store;
  for (std::int32_t n = 1; n <= store.nodecount; ++n) {
    const WordNode& node = store.Node(n, "report");  // uncounted: the results file's access figures stay
    // Family nodes, the words of no text and stop words count for nothing here.
    if (node.wordLength == 0 || node.list >= 100 || node.freq <= 0 || node.list == StopListNumber) continue;
    const std::size_t list = node.list == NoListNumber ? 0 : static_cast<std::size_t>(node.list);
    // Words of a list beyond the run's lists are left out of the total too, so the shares are of
    // the words counted here.
    if (list >= lists) continue;
    (list == 0 ? p.offList : p.lists[list]).tokens += node.freq;
    p.totalTokens += node.freq;
    for (std::size_t f = 0; f < files.size(); ++f) {
      // In a batch run the count is read from slot 1 whatever the file's position; otherwise
      // CountInFile also gets the counts kept beside the nodes.
      const std::int32_t count = batch ? node.filecount(1) : CountInFile(node, static_cast<int>(f) + 1, run.words.moreFiles);
      p.fileTokens[f][list] += count;
      p.fileTotals[f] += count;
    }
  }
  NoteGivenLists(p, run.place.startDir);
  return p;
}

std::string NeededText(const VocabularyNeeded& v) {
  auto part = [&](const Needed& n, int percent, bool first) {
    const std::string share = std::to_string(percent) + " %";
    // Reached for a share that even the last list misses, so the coverage with all lists is given
    // instead of a level.
    if (n.lists == 0) return share + " not reached with all lists (" + Figure(v.withAll) + " %)";
    return std::string(first ? "lists " : "") + "1-" + std::to_string(n.lists) + " (" + vp::WithThousands(n.families) +
           " families) for " + share;
  };
  // When 95 % is out of reach, 98 % is too, so one part says it all.
  if (v.supported.lists == 0) return part(v.supported, kSupportedPercent, true);
  return "needs " + part(v.supported, kSupportedPercent, true) + ", " + part(v.unaided, kUnaidedPercent, false);
}

std::string ReachText(double coverage) {
  // Compared without rounding: 97.996 counts as readable with support, though Figure writes it as
  // 98.00.
  if (coverage >= kUnaidedPercent) return "readable unaided";
  return coverage >= kSupportedPercent ? "readable with support" : "below 95 %";
}

std::string Figure(double value) {
  char buf[32];
  // The decimal sign follows the C locale. The tables need one that uses a point, since a comma
  // would split the field in two.
  std::snprintf(buf, sizeof buf, "%.2f", value);
  return buf;
}

std::string Precise(double value) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.6f", value);
  return buf;
}

// Titles and rows are built apart, so a column added or moved in one must be changed in the other
// at the same place. A value that is missing still writes its comma, which keeps the later columns
// in line.
std::string TextsTable(const ProfileData& p, const TeachPlans* plans) {
  std::string out = "text,tokens,types,families";
  for (int l = 1; l <= p.listCount; ++l) out += ",list_" + std::to_string(l) + "_%";
  out += ",not_in_lists_%";
  for (int l = 1; l <= p.listCount; ++l) out += ",lists_1_" + std::to_string(l) + "_%";
  out += ",lists_for_95,families_for_95,lists_for_98,families_for_98,known_lists,coverage_at_known_%,mtld,mattr,ttr";
  for (int l = 1; l <= p.listCount; ++l) out += ",lfp_list_" + std::to_string(l) + "_%";
  out += ",lfp_not_in_lists_%,teach_for_95,teach_for_98\r\n";
  for (std::size_t f = 0; f < p.files.size(); ++f) {
    const Coverage c = CoverageOfFile(p, f);
    long long types = 0;
    std::vector<std::pair<int, std::string>> families;  // list, headword
    long long offListTypes = 0;
    for (const ProfileType& t : p.types) {
      // A type whose counts stop before this file does not occur in it. Stop words are left out
      // here as they are in CollectCoverage.
      if (f >= t.counts.size() || t.counts[f] <= 0 || t.list == StopListNumber) continue;
      ++types;
      if (!t.family.empty()) families.emplace_back(t.list, t.family);
      if (t.list == 0) ++offListTypes;
    }
    std::sort(families.begin(), families.end());
    // unique removes only neighbours that are equal, so the sort must come first. A family met in
    // three forms then counts once.
    families.erase(std::unique(families.begin(), families.end()), families.end());
    const auto familyCount = static_cast<long long>(families.size());
    // The lexical frequency profile: the text's families by list, the words of
    // no list each a family of its own.
    std::vector<long long> familiesByList(static_cast<std::size_t>(p.listCount) + 1, 0);
    for (const auto& family : families) {
      if (family.first >= 1 && family.first <= p.listCount) ++familiesByList[static_cast<std::size_t>(family.first)];
    }
    familiesByList[0] = offListTypes;
    // With 8 families and 2 types of no list the base is 10, and the words of no list make up
    // 20.00 %.
    const long long profiled = familyCount + offListTypes;
    // These shares are of families, those of `share` below are of tokens. Both give 0.00 for an
    // empty text.
    auto lfp = [&](long long n) { return Figure(profiled > 0 ? 100.0 * static_cast<double>(n) / static_cast<double>(profiled) : 0); };
    auto share = [&](long long n) { return Figure(c.total > 0 ? 100.0 * static_cast<double>(n) / static_cast<double>(c.total) : 0); };
    out += vp::CsvField(p.files[f]) + "," + std::to_string(c.total) + "," + std::to_string(types) + "," + std::to_string(familyCount);
    for (int l = 1; l <= p.listCount; ++l) out += "," + share(c.tokens[static_cast<std::size_t>(l)]);
    out += "," + share(c.tokens[0]);
    long long cumulative = 0;
    // The sum grows inside the call, so each column adds its list to those before. Names and
    // marginal lists get no special treatment here, unlike in the coverage at the known level.
    for (int l = 1; l <= p.listCount; ++l) out += "," + share(cumulative += c.tokens[static_cast<std::size_t>(l)]);
    const VocabularyNeeded v = NeededFor(c, p);
    auto needed = [](const Needed& n) {
      // A share that is not reached leaves both of its fields empty: the one comma here is the one
      // between them.
      return n.lists == 0 ? std::string(",") : std::to_string(n.lists) + "," + std::to_string(n.families);
    };
    out += "," + needed(v.supported) + "," + needed(v.unaided);
    if (p.knownLists > 0) {
      out += "," + std::to_string(p.knownLists) + "," + Figure(CoverageAt(c, p.knownLists, p));
    } else {
      out += ",,";
    }
    // `diversity` needs an entry for each file, even where it holds no measures; such an entry
    // gives three empty fields.
    const auto& d = p.diversity[f];
    out += d ? "," + Precise(d->mtld) + "," + Precise(d->mattr) + "," + Precise(d->ttr) : std::string(",,,");
    for (int l = 1; l <= p.listCount; ++l) out += "," + lfp(familiesByList[static_cast<std::size_t>(l)]);
    out += "," + lfp(familiesByList[0]);
    // The words to teach, only at a learners' level.
    if (p.knownLists > 0) {
      // Declared outside the call because `plan` is a reference and may point to it.
      TeachPlan scratch;
      const TeachPlan& plan = PlanOf(p, f, plans, scratch);
      // A negative number of words to teach becomes an empty field, so it cannot be read as a
      // count.
      auto count = [](int n) { return n < 0 ? std::string() : std::to_string(n); };
      out += "," + count(plan.for95) + "," + count(plan.for98) + "\r\n";
    } else {
      out += ",,\r\n";
    }
  }
  return out;
}

// Writes a row for each family of a text's plan, then rows for single words that stand outside the
// families. Rows keep the order of the plan, and a text with nothing in its plan adds none.
std::string PreteachTable(const ProfileData& p, const TeachPlans* plans) {
  std::string out = "text,headword,forms,list,tokens_in_text,decision" + std::string(p.easier ? ",easier" : "") + "\r\n";
  // The order must follow the values of TeachGroup, because the decision column uses the group as
  // an index into this array.
  const std::string groups[] = {GroupName(TeachGroup::For95), GroupName(TeachGroup::For98), GroupName(TeachGroup::Gloss)};
  // Each row is appended where it goes, no string made per cell.
  auto list = [&](int l) {
    if (l == 0) {
      out += "no list";
    } else {
      out += "list ";
      vp::AppendNumber(out, l);
    }
  };
  for (std::size_t f = 0; f < p.files.size(); ++f) {
    TeachPlan scratch;
    const TeachPlan& plan = PlanOf(p, f, plans, scratch);
    std::string text;
    // The text's name is quoted once and its field then starts each row of that text.
    vp::AppendCsvField(text, p.files[f]);
    text += ',';
    std::string forms;
    for (std::size_t i = 0; i < plan.families.size(); ++i) {
      const TeachFamily& family = plan.families[i];
      out += text;
      vp::AppendCsvField(out, family.headword);
      out += ',';
      forms.clear();
      for (const ProfileType* t : family.forms) {
        // The forms share one field with a blank between them, in the order the plan gives them.
        if (!forms.empty()) forms += ' ';
        forms += t->word;
      }
      vp::AppendCsvField(out, forms);
      out += ',';
      list(family.list);
      out += ',';
      vp::AppendNumber(out, family.tokens);
      out += ',';
      out += groups[static_cast<int>(plan.GroupOf(i))];
      if (p.easier) {
        out += ',';
        vp::AppendCsvField(out, EasierText(family));
      }
      out += "\r\n";
    }
    // The names, known, and the words to check, when they are not taught: apart, after the families.
    auto apart = [&](const std::vector<const ProfileType*>& words, const char* decision) {
      for (const ProfileType* t : words) {
        out += text;
        // The word fills both the headword and the forms column. A name found three times in the
        // text gives WORD,WORD,no list,3,name after the text's name.
        vp::AppendCsvField(out, t->word);
        out += ',';
        vp::AppendCsvField(out, t->word);
        out += ",no list,";
        vp::AppendNumber(out, TokensIn(*t, f));
        out += ',';
        out += decision;
        // These words get no easier ones, but the empty field keeps the row as long as the title
        // line.
        if (p.easier) out += ',';
        out += "\r\n";
      }
    };
    // Names get rows only while they count as known.
    if (p.namesKnown) apart(plan.nameWords, "name");
    if (!p.teachAll) apart(plan.checkWords, "check");
  }
  return out;
}

}  // namespace durad
