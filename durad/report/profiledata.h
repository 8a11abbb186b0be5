// A run's profile as plain data, for the HTML report and the tidy table: every
// type with its family, list, range and counts, and the tokens per list of each
// input file. Collecting it leaves the store's access counters as they were.
#pragma once

#include <memory>

#include "common/wordrules.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/diversity.h"
#include "durad/report/listsinfo.h"
#include "durad/report/textcounts.h"
#include "durad/scan/texthead.h"

namespace durad {

struct ReportRun;

struct ProfileType {
  std::string word;    // upper case
  std::string family;  // the headword of its family; "" when in no list
  int list = 0;        // 1..64, 65 for the stop list, 0 for none
  int range = 0;
  long long freq = 0;
  TextCounts counts;  // per input file, kept where the type occurs
  // Words of no list only: the texts that write it as a name (only with a
  // capital, where a capital tells), one flag per input file (empty when
  // none does); whether all the texts together do; and whether no dictionary
  // of the lists knows it.
  std::vector<std::uint8_t> nameIn;
  bool name = false;
  bool unknown = false;
};

struct ListFigures {
  long long tokens = 0, types = 0, families = 0;
};

struct ProfileData {
  std::vector<std::string> files;  // input files as shown
  std::vector<TextHead> heads;     // the beginning of each, as read
  int listCount = 0;
  long long totalTokens = 0;
  std::vector<ListFigures> lists;            // [0] unused, 1..listCount
  ListFigures offList, stopList;             // in no list; in the stop list
  std::vector<std::vector<long long>> fileTokens;  // [file][list 1..listCount], [0] off-list
  std::vector<long long> fileTotals;
  std::vector<ProfileType> types;            // in alphabetical order
  std::unordered_map<std::string, std::size_t> typeIndex;
  bool ignoreAngle = false;
  // The word rules the texts were read by (null: none), for showing them as they were counted.
  std::shared_ptr<const vp::WordReader> rules;
  std::vector<long long> listFamilies;  // [1..listCount]: the families each list holds
  std::vector<std::optional<vp::Diversity>> diversity;  // per input file
  int knownLists = 0;      // the learners know lists 1 to this (0: not said)
  bool namesKnown = true;  // the names and marginal lists, and the names of a text, count as known
  bool teachAll = false;   // the words no dictionary knows are words to teach
  // The lists that the lists folder says hold names and marginal words
  // (lists.txt), those of the run's lists only; none for lists made from a corpus.
  std::vector<int> nameLists, marginalLists;
  std::string dictionary;  // the dictionary the words of no list were checked in; "" none
  std::vector<std::string> listsProblems;  // what lists.txt says that could not be understood
  std::string dictionaryWanted;  // the dictionaries lists.txt names, as written; "" none
  // The easier words to use instead, when lists.txt names them and the
  // learners' level is given or a front end shows the profile (at any level
  // it is asked for); null otherwise (and then no report shows them). The
  // reports show them only at a level.
  std::shared_ptr<const EasierTable> easier;
  // Where each text can be read whole: its marked copy when the run marks
  // the texts, else the text itself (absolute paths).
  std::vector<std::string> textLinks;
};

// Collects the profile of the run's store, after its lists are loaded and its
// stop words taken out; `files` are the run's input files in slot order.
ProfileData CollectProfile(const ReportRun& run, const std::vector<std::string>& files);

// The names and marginal lists of the lists in `folder`, within p.listCount.
// What the folder's lists.txt says, too.
ListsInfo NoteGivenLists(ProfileData& p, const std::string& folder);

}  // namespace durad
