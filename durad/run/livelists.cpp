/*
 * Works out in memory where loading the lists would put a text's words, without building the run's
 * word tree. Read fills an object through ReadFrom, and ReadEntries numbers the headwords and
 * members in loading order. Place then replays the claiming of words from those numbers, so that
 * order decides which family wins a word. Changed compares a request and the files on disk with
 * what was noted while reading, and tells the caller when to call Read again.
 */
#include "durad/run/livelists.h"

#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <unordered_set>

#include "common/files.h"
#include "common/text.h"
#include "durad/basewords/entry.h"
#include "durad/basewords/lists.h"
#include "durad/run/context.h"
#include "durad/run/runrules.h"
#include "durad/store/wordnode.h"
#include "durad/store/wordorder.h"

namespace durad {
namespace {

// The run layer's messages while the lists are read: kept, never shown; it
// is asked nothing (a mis-named list is not renamed for a text being written).
class QuietView : public vp::KeptLines<RunView> {
 public:
  bool Ask(const std::string&) override { return false; }
  // Kept because ReadFrom turns these texts into notes when the stop list cannot be loaded.
  void Tell(const std::string& text) override { told.push_back(text); }
  std::vector<std::string> told;
};

// The ERROR lines of the log from `from` on, as the message bar shows them.
std::vector<std::string> Errors(const QuietView& view, std::size_t from) {
  std::vector<std::string> errors;
  for (std::size_t i = from; i < view.lines.size(); ++i) {
    if (view.lines[i].rfind("ERROR", 0) == 0) errors.push_back(vp::Trim(view.lines[i].substr(5)));
  }
  return errors;
}


}  // namespace

LiveLists::Stamp LiveLists::StampOf(const std::string& dir, const std::string& name) {
  Stamp s;
  s.dir = dir;
  s.name = name;
  s.path = dir.empty() ? name : vp::FindInDir(dir, name);
  struct stat st;
  // A file that is not found still gives a stamp, with exists false and zero figures, so its later
  // arrival compares as a change.
  if (s.path.empty() || ::stat(s.path.c_str(), &st) != 0) return s;
  s.exists = true;
  s.device = st.st_dev;
  s.inode = st.st_ino;
  s.size = st.st_size;
  // Seconds and nanoseconds become one number: 2 s and 5 ns give 2000000005, so two writes within
  // one second can still differ.
  s.modified = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return s;
}

// A vp::IoError does not reach the caller: it becomes the one entry of problems(), and failed_
// makes Changed answer true from then on.
std::shared_ptr<const LiveLists> LiveLists::Read(const RunRequest& request) {
  auto lists = std::make_shared<LiveLists>();
  try {
    lists->ReadFrom(request);
  } catch (const vp::IoError& e) {
    // A file that cannot be read: said as a run says it, and tried again at the next look.
    lists->problems_ = {vp::DisplayName(e.what())};
    lists->failed_ = true;
    lists->families_.clear();
    lists->entriesOf_.clear();
  }
  return lists;
}

void LiveLists::ReadFrom(const RunRequest& request) {
  LiveLists& l = *this;
  QuietView view;
  RunContext run(view);
  run.settings = request.settings;
  // Switched on whatever the request says; Changed does not compare this switch, so the difference
  // does not count as a change.
  run.settings.keepFamilies = true;
  run.state.startDir = vp::WithTrailingSlash(request.listsFolder.empty() ? vp::CurrentDirWithSlash() : request.listsFolder);
  run.state.listCount = request.listCount;
  l.settings_ = run.settings;
  l.folder_ = run.state.startDir;
  l.listCount_ = request.listCount;
  // The name is kept only while the stop list is in use, so choosing another unused one does not
  // force a new reading.
  l.stopList_ = request.settings.useStopList ? request.stopList : std::string();
  const RunSettings& s = run.settings;
  const std::string& dir = run.state.startDir;

  // The checks of a run's start, in its order and words (startrun.cpp).
  if (l.listCount_ > MAX_LISTS) {
    l.problems_.push_back("Number of Baseword Files " + std::to_string(l.listCount_) + " is above 64, cannot run");
    return;
  }
  // With anyBaseOn off the numbered lists are neither looked for nor read, and no families result.
  if (s.anyBaseOn) {
    // The loop goes on past a bad list so that all of them are reported together. Look stamps the
    // absent ones too, which lets Changed notice when they appear. Lists that are switched off are
    // checked here as well, though they are not read below.
    for (int n = 1; n <= l.listCount_; ++n) {
      const std::string found = l.Look(dir, "BASEWRD" + std::to_string(n) + ".txt");
      if (found.empty()) {
        l.problems_.push_back(vp::DisplayName(BasewordFileName(run.state.startDir, n)) + " not found, cannot run");
      } else if (!vp::IsFile(found)) {
        l.problems_.push_back(vp::DisplayName(found) + " is not a regular file, cannot run");
      }
    }
    if (!l.problems_.empty()) return;
  }
  const std::string classFile = l.Look(dir, "durad.txt");
  // The paths returned by these two calls are not used; the calls are made for their stamps, so
  // that an edit to either file is noticed.
  l.Look(dir, kWordRulesFile);
  l.Look(dir, kListsInfoFile);
  run.classes = vp::LoadCharClassFile(classFile, vp::DefaultClasses::Durad, s.listEncoding);
  // Marks where the log stands, so that Errors picks up just the lines LoadRunRules adds.
  const std::size_t before = view.lines.size();
  if (!LoadRunRules(run)) {
    l.problems_ = Errors(view, before);
    return;
  }
  if (const std::string p = ReadsAsNothingProblem(run, classFile, l.stopList_); !p.empty()) {
    l.problems_.push_back(p);
    return;
  }
  if (s.useStopList) {
    l.Look("", request.stopList);
    l.useStop_ = LoadRunStopList(run, request.stopList);
    if (l.useStop_) {
      l.stop_ = run.stopList.words;
    } else {
      for (const std::string& told : view.told) l.notes_.push_back(told + ": the stop list is not used");
    }
  }
  l.classes_ = run.classes;
  // Sharing the pointer keeps the word reader alive after the local run is destroyed; Place needs
  // it for compounds.
  l.rules_ = run.wordRules.reader;

  std::vector<std::pair<int, std::vector<std::string>>> read;
  if (s.anyBaseOn) {
    for (int n = 1; n <= l.listCount_; ++n) {
      if (s.ListOn(n)) read.emplace_back(n, run.ReadFile(FindBasewordFile(run.state.startDir, n)).lines);
    }
  }
  const ListSyntax syntax = run.listSyntax();
  l.ReadEntries(read, syntax);
  l.compounds_ = l.rules_ && l.rules_->rules().compounds;
  if (l.compounds_) l.index_ = IndexLists(syntax, read);

  ProfileData given;
  given.listCount = l.listCount_;
  l.info_ = NoteGivenLists(given, dir);
  l.nameLists_ = given.nameLists;
  l.marginalLists_ = given.marginalLists;
  l.listsProblems_ = given.listsProblems;
  for (const std::string& name : l.info_.dictionaries) {
    // A name with a slash is taken as a path, any other is looked up in the lists folder.
    if (name.find('/') != std::string::npos) {
      l.Look("", name);
    } else {
      l.Look(dir, name);
    }
  }
  if (!l.info_.dictionaries.empty()) l.dictionary_ = ReadDictionary(l.info_.dictionaries, dir);
  if (!l.info_.easier.empty()) {
    l.Look(l.info_.easier.find('/') != std::string::npos ? "" : dir, l.info_.easier);  // read again when it changes
    l.easier_ = ReadEasier(l.info_.easier, dir);
  }
}

// Entry numbers run on across the lists, and a family takes one unbroken block with its headword
// first. A headword at entry 10 with two members fills 10 to 12, so firstEntry is 10 and entries
// is 3. Place relies on this to get a word's position in its family by subtraction.
void LiveLists::ReadEntries(const std::vector<std::pair<int, std::vector<std::string>>>& lists, const ListSyntax& syntax) {
  BasewordEntry head, member;
  auto add = [&](const std::string& word) {
    const auto entry = static_cast<std::uint32_t>(entryFamily_.size());
    // The entry goes to the family added last, so the family must be in families_ before add is
    // called.
    entryFamily_.push_back(static_cast<std::int32_t>(families_.size() - 1));
    entriesOf_[word].push_back(entry);
  };
  for (const auto& [n, lines] : lists) {
    std::size_t cursor = 0;
    while (nextheadword(syntax, lines, cursor, head)) {
      Family f;
      f.number = n;
      // A headword on the stop list moves its whole family's counts to StopListNumber, while
      // number still names the list it is written in.
      f.list = useStop_ && stop_.Contains(head.word) ? StopListNumber : n;
      f.head = head.word;
      f.firstEntry = static_cast<std::uint32_t>(entryFamily_.size());
      const auto index = static_cast<std::int32_t>(families_.size());
      families_.push_back(f);
      std::vector<std::int32_t>& same = familiesOf_[head.word];
      const auto earlier = entriesOf_.find(head.word);
      // Looked up before the headword's own entry is added; afterwards each headword would find
      // itself and look like a repeat.
      if (earlier != entriesOf_.end() && !earlier->second.empty()) mayBeSkipped_.push_back(index);
      same.push_back(index);
      add(head.word);
      ++headwords_[static_cast<std::size_t>(f.list)];
      while (nextmember(syntax, lines, cursor, member)) {
        add(member.word);
        ++members_[static_cast<std::size_t>(f.list)];
      }
      // The block's length is known only once nextmember has run out of members; the headword is
      // included.
      families_.back().entries = static_cast<std::uint32_t>(entryFamily_.size()) - families_.back().firstEntry;
    }
  }
}

bool LiveLists::Changed(const RunRequest& request) const {
  if (failed_) return true;
  const RunSettings& a = settings_;
  const RunSettings& b = request.settings;
  const std::string folder = vp::WithTrailingSlash(request.listsFolder.empty() ? vp::CurrentDirWithSlash() : request.listsFolder);
  if (folder != folder_ || request.listCount != listCount_ || a.listEncoding != b.listEncoding || a.base1On != b.base1On ||
      a.base2On != b.base2On || a.base3On != b.base3On || a.anyBaseOn != b.anyBaseOn || a.useStopList != b.useStopList ||
      a.wordRules != b.wordRules || stopList_ != (b.useStopList ? request.stopList : std::string())) {
    return true;
  }
  // The files again, looked for as they were.
  for (const Stamp& was : stamps_) {
    // The lookup is made afresh, so a file now found under another path differs even when its
    // contents are the same.
    if (!(StampOf(was.dir, was.name) == was)) return true;
  }
  return false;
}

// Compounds are assigned first, then the skipped families are settled, then the words are claimed,
// and the totals are finished last. The two vectors run in parallel, so counts needs an element
// for each word. The object is not altered: what belongs to one text is kept in locals.
PlacedWords LiveLists::Place(const std::vector<const std::string*>& words, const std::vector<long long>& counts) const {
  PlacedWords placed;
  placed.list.assign(words.size(), NoListNumber);
  placed.family.assign(words.size(), -1);
  RunTotals& t = placed.totals;
  std::unordered_map<std::string_view, std::size_t> inText;
  for (std::size_t w = 0; w < words.size(); ++w) {
    // The keys are views into the caller's strings, which must stay in place during the call.
    inText.emplace(*words[w], w);
    t.totalTokens += counts[w];
  }
  // An entry by its family and its place in it: the headword 0, its members
  // from 1, then the compounds the word rules give the family.
  struct Ref {
    std::int32_t family;
    std::uint32_t at;
    bool operator<(const Ref& o) const { return family != o.family ? family < o.family : at < o.at; }
  };
  std::unordered_map<std::string_view, std::vector<Ref>> compounds;
  if (compounds_) {
    // A hyphenated word of no list joins the family of its rarest part
    // (FindCompounds), after the family's own members, in the words' order.
    std::vector<std::size_t> hyphenated;
    for (std::size_t w = 0; w < words.size(); ++w) {
      if (words[w]->find('-') != std::string::npos && index_.find(*words[w]) == index_.end()) hyphenated.push_back(w);
    }
    std::sort(hyphenated.begin(), hyphenated.end(), [&](std::size_t a, std::size_t b) {
      const std::uint32_t ta = TreeOf(*words[a]), tb = TreeOf(*words[b]);
      return ta != tb ? ta < tb : CompareWords(*words[a], *words[b]) < 0;
    });
    std::map<std::int32_t, std::uint32_t> joined;  // compounds each family has taken so far
    for (const std::size_t w : hyphenated) {
      ListPlace place;
      if (!CompoundPlace(rules_->rules(), index_, *words[w], place)) continue;
      const auto same = familiesOf_.find(place.headword);
      if (same == familiesOf_.end()) continue;
      for (const std::int32_t f : same->second) {
        // Two lists may give the same headword; the compound joins the families written in the
        // list that CompoundPlace chose.
        if (families_[static_cast<std::size_t>(f)].number != place.list) continue;
        // Numbers go on after the family's own entries: with 3 entries, positions 0 to 2 are taken
        // and the compounds get 3, then 4. A position of at least entries therefore marks a
        // compound further down.
        compounds[*words[w]].push_back({f, families_[static_cast<std::size_t>(f)].entries + joined[f]++});
      }
    }
  }
  // Every entry of a word, in the order loading meets them.
  auto refsOf = [&](std::string_view word) {
    std::vector<Ref> refs;
    if (const auto found = entriesOf_.find(std::string(word)); found != entriesOf_.end()) {
      for (const std::uint32_t e : found->second) {
        const std::int32_t f = entryFamily_[e];
        refs.push_back({f, e - families_[static_cast<std::size_t>(f)].firstEntry});
      }
    }
    if (const auto found = compounds.find(word); found != compounds.end()) {
      refs.insert(refs.end(), found->second.begin(), found->second.end());
      // Compounds were appended at the end, so sorting puts them back among the word's other
      // entries by family and position.
      std::sort(refs.begin(), refs.end());
    }
    return refs;
  };
  // A family is passed over when its headword is a word of the text that an
  // earlier entry, of a family not passed over, has claimed (loadlist).
  std::unordered_map<std::int32_t, bool> skipped;
  // The recursion ends because it goes to lower family numbers only, and the answers are
  // remembered. Say family 0 is A with member B, family 1 is B with member C, and family 2 is C.
  // In a text holding B and C, family 0 claims B, so family 1 is skipped; its claim on C then
  // lapses and family 2 is kept.
  const std::function<bool(std::int32_t)> skips = [&](std::int32_t f) {
    if (const auto known = skipped.find(f); known != skipped.end()) return known->second;
    bool skip = false;
    const std::string& head = families_[static_cast<std::size_t>(f)].head;
    if (inText.count(head)) {
      for (const Ref& r : refsOf(head)) {
        // The entries are sorted by family, so nothing from here on comes before f.
        if (r.family >= f) break;
        if (!skips(r.family)) {
          skip = true;
          break;
        }
      }
    }
    skipped.emplace(f, skip);
    return skip;
  };
  auto listOf = [&](std::int32_t f) { return static_cast<std::size_t>(families_[static_cast<std::size_t>(f)].list); };

  t.listHeadwords = headwords_;
  t.listMembers = members_;
  for (const std::int32_t f : mayBeSkipped_) {
    // The figures start as those of the complete lists, and skipped families are taken off. One
    // with 4 entries costs its list 1 headword and 3 members.
    if (!inText.count(families_[static_cast<std::size_t>(f)].head) || !skips(f)) continue;
    --t.listHeadwords[listOf(f)];
    t.listMembers[listOf(f)] -= families_[static_cast<std::size_t>(f)].entries - 1;
  }
  std::map<std::int32_t, long long> familyTokens;  // of the families with a word of the text, in loading order
  for (std::size_t w = 0; w < words.size(); ++w) {
    bool claimed = false;
    // The first entry whose family is not skipped gets the word and all its tokens. Later ones can
    // only lower their list's member count, and not for a headword, at position 0, or a compound,
    // which ReadEntries did not count.
    for (const Ref& r : refsOf(*words[w])) {
      if (skips(r.family)) continue;
      if (claimed) {
        // Already used: a member of the lists' own lines is not counted in its list.
        if (r.at > 0 && r.at < families_[static_cast<std::size_t>(r.family)].entries) --t.listMembers[listOf(r.family)];
        continue;
      }
      claimed = true;
      const std::size_t L = listOf(r.family);
      placed.list[w] = static_cast<int>(L);
      placed.family[w] = r.family;
      ++t.listTypes[L];
      t.listTokens[L] += counts[w];
      familyTokens[r.family] += counts[w];
    }
  }
  std::unordered_set<std::string_view> held;  // the family forest: a headword once
  for (const auto& [f, tokens] : familyTokens) {
    // A family whose words all have a count of zero is not counted as met.
    if (tokens <= 0) continue;
    const std::size_t L = listOf(f);
    ++t.listFamilies[L];
    // The map runs in loading order, so a headword shared by two families is credited to the list
    // of the earlier one, while listFamilies counts both.
    if (held.insert(families_[static_cast<std::size_t>(f)].head).second) ++placed.familiesHeld[L];
  }
  placed.typesNotInLists = static_cast<std::int64_t>(words.size());
  // The loop includes StopListNumber, so words of families moved to the stop list are taken off
  // here; stop words of no list follow below.
  for (std::size_t L = 1; L <= static_cast<std::size_t>(StopListNumber); ++L) placed.typesNotInLists -= t.listTypes[L];
  // Then the stop words of no list (ProcessStopWords), and the summary's totals (DeriveTotals).
  std::int64_t stopTokens = 0;
  if (useStop_) {
    for (std::size_t w = 0; w < words.size(); ++w) {
      // Words that a family has claimed are passed over, since their types and tokens are already
      // in that family's list.
      if (placed.list[w] != NoListNumber || !stop_.Contains(*words[w])) continue;
      placed.list[w] = StopListNumber;
      --placed.typesNotInLists;
      stopTokens += counts[w];
    }
  }
  t.totalTokens -= stopTokens;
  long long families = 0, types = 0, tokens = 0;
  for (int l = 1; l <= listCount_; ++l) {
    const auto i = static_cast<std::size_t>(l);
    families += t.listFamilies[i];
    types += t.listTypes[i];
    tokens += t.listTokens[i];
  }
  t.totalFamilies = families;
  t.totalTypes = types + placed.typesNotInLists;
  // Must come before the next line, which takes the stop families' tokens off the total; in the
  // other order they would be subtracted twice. With 100 tokens, 5 of them stop words of no list,
  // the total is 95 by now. If 70 are in lists and 10 in stop families, 15 are in no list and the
  // total ends at 85.
  t.tokensNotInLists = t.totalTokens - tokens - t.listTokens[StopListNumber];
  t.totalTokens -= t.listTokens[StopListNumber];
  return placed;
}

}  // namespace durad
