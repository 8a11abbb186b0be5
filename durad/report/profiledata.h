// A run's profile as plain data, for the HTML report and the tidy table: every
// type with its family, list, range and counts, and the tokens per list of each
// input file. Collecting it leaves the store's access counters as they were.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/diversity.h"
#include "durad/scan/texthead.h"

namespace durad {

struct RunRecords;

struct ProfileType {
  std::string word;    // upper case
  std::string family;  // the headword of its family; "" when in no list
  int list = 0;        // 1..64, 65 for the stop list, 0 for none
  int range = 0;
  long long freq = 0;
  std::vector<std::int32_t> counts;  // per input file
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
  std::vector<long long> listFamilies;  // [1..listCount]: the families each list holds
  std::vector<std::optional<vp::Diversity>> diversity;  // per input file
  int knownLists = 0;      // the learners know lists 1 to this (0: not said)
  bool namesKnown = true;  // lists 11 and 12 count as known
};

// Collects the profile of the run's store, after its lists are loaded and its
// stop words taken out; `files` are the run's input files in slot order.
ProfileData CollectProfile(RunRecords& run, const std::vector<std::string>& files);

}  // namespace durad
