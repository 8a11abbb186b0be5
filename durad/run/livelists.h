// The lists a run reads, read once for profiling many texts in memory: every
// entry of every list in use in the order a run loads them, the classes and
// word rules the texts are cut with, the stop list, what lists.txt says and
// the dictionary it names. Placing a text's words gives each the list and
// family a run's loading gives it; the files they came from are noted, so
// that a change on disk is seen.
#pragma once

#include <sys/types.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/charclass.h"
#include "common/wordrules.h"
#include "durad/basewords/compounds.h"
#include "durad/basewords/runsettings.h"
#include "durad/basewords/runtotals.h"
#include "durad/report/listsinfo.h"
#include "durad/run/run.h"
#include "durad/scan/stoplist.h"

namespace durad {

// What a text's words are once placed: for each, its list (1..64,
// StopListNumber, or NoListNumber) and the index of its family's headword
// among the lists' families (-1 for none); and the figures of the summary
// table a run writes.
struct PlacedWords {
  std::vector<int> list;
  std::vector<std::int32_t> family;
  RunTotals totals;
  std::int64_t typesNotInLists = 0;
  // Of the families with tokens, those each list's families section holds
  // (a headword that two lists give is held once).
  std::array<std::int64_t, MAX_LISTS + 2> familiesHeld{};
};

class LiveLists {
 public:
  // Reads what a run of `request` reads before its first text. A request
  // that a run would refuse gives lists with problems() and no entries.
  static std::shared_ptr<const LiveLists> Read(const RunRequest& request);
  // Whether a run of `request` would read other lists than these: another
  // folder, count, encoding, switch or stop list, or a file changed on disk
  // (or now there, or gone).
  bool Changed(const RunRequest& request) const;

  // Why a run would be refused, as its log says it; empty when it would not.
  const std::vector<std::string>& problems() const { return problems_; }
  // What a run would go on without (a stop list it cannot use).
  const std::vector<std::string>& notes() const { return notes_; }

  // The classes of the run (with word rules, those the lists are read
  // with), as a run gives them back for showing its texts, and its word rules.
  const vp::CharClassTable& classes() const { return classes_; }
  const vp::WordReader* rules() const { return rules_.get(); }
  int listCount() const { return listCount_; }
  const std::string& folder() const { return folder_; }
  // The headword of family `f`.
  const std::string& Headword(std::int32_t f) const { return families_[static_cast<std::size_t>(f)].head; }

  // lists.txt, as the profile of a run notes it, and its dictionary.
  const std::vector<int>& nameLists() const { return nameLists_; }
  const std::vector<int>& marginalLists() const { return marginalLists_; }
  const std::vector<std::string>& listsProblems() const { return listsProblems_; }
  const ListsInfo& listsInfo() const { return info_; }
  const Dictionary& dictionary() const { return dictionary_; }
  // The easier words lists.txt names (empty when it names none).
  const EasierTable& easier() const { return easier_; }

  // Where loading these lists puts `words` (each once, upper case) whose
  // tokens are `counts`; stop words of no list are marked as a run marks them.
  PlacedWords Place(const std::vector<const std::string*>& words, const std::vector<long long>& counts) const;

 private:
  struct Family {
    int list = 0;        // where its words count: its list, or StopListNumber
    int number = 0;      // the list it is written in
    std::string head;
    std::uint32_t firstEntry = 0;  // the headword's entry; its members' follow
    std::uint32_t entries = 0;
  };
  // A file a run reads, looked for as it looks for it (by its name in a
  // folder, ignoring case, or by its path), as it stood when read.
  struct Stamp {
    std::string dir, name;  // dir "": name is the path
    std::string path;       // what was found; "" for nothing
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t modified = 0;  // ns
    bool operator==(const Stamp&) const = default;
  };
  static Stamp StampOf(const std::string& dir, const std::string& name);
  void ReadFrom(const RunRequest& request);  // throws vp::IoError
  // Looks `name` up in `dir` (or takes the path `name`), noting what was found.
  std::string Look(const std::string& dir, const std::string& name) {
    stamps_.push_back(StampOf(dir, name));
    return stamps_.back().path;
  }
  void ReadEntries(const std::vector<std::pair<int, std::vector<std::string>>>& lists, const ListSyntax& syntax);

  // What the request chose, for Changed.
  RunSettings settings_;
  std::string folder_, stopList_;
  int listCount_ = 0;
  std::vector<Stamp> stamps_;

  std::vector<std::string> problems_, notes_;
  bool failed_ = false;  // a file could not be read
  vp::CharClassTable classes_{};
  std::shared_ptr<const vp::WordReader> rules_;
  StopWords stop_;
  bool useStop_ = false;

  std::vector<Family> families_;
  std::vector<std::int32_t> entryFamily_;  // by entry, in loading order
  std::unordered_map<std::string, std::vector<std::uint32_t>> entriesOf_;  // each word's entries, in order
  std::unordered_map<std::string, std::vector<std::int32_t>> familiesOf_;   // by headword, in order
  std::vector<std::int32_t> mayBeSkipped_;  // families whose headword an earlier entry has
  std::array<std::int64_t, MAX_LISTS + 2> headwords_{}, members_{};
  // The compounds' index of the word rules (when they count compounds).
  std::map<std::string, ListPlace, std::less<>> index_;
  bool compounds_ = false;

  ListsInfo info_;
  std::vector<int> nameLists_, marginalLists_;
  std::vector<std::string> listsProblems_;
  Dictionary dictionary_;
  EasierTable easier_;
};

}  // namespace durad
