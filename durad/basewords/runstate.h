// The run-wide records: options captured at run start, control values, totals.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "common/encoding.h"
#include "durad/store/wordnode.h"

namespace durad {

constexpr int MAX_LISTS = 64;
constexpr int MAX_FILES = 64;

struct RunSettings {
  bool writeNumbers = true;
  bool listOthers = true;
  bool base1On = true;
  bool base2On = true;
  bool base3On = true;
  bool anyBaseOn = true;
  bool markTexts = false;
  bool overwriteMarked = false;
  bool updateBasewords = false;
  bool zeroBasewords = false;
  bool forms = true;
  bool batchFiles = false;
  bool useStopList = false;
  bool ignoreAngle = false;
  bool sortByAlpha = true;  // at most one of the three sorts is on
  bool sortByFreq = false;
  bool sortByRange = false;
  bool htmlReport = false;  // also NAME_durad.html
  bool csvTable = false;    // also NAME_durad.csv
  bool showsProfile = false;  // the front end shows the run's profile
  bool keepFamilies = false;  // any of the three
  vp::ReadEncoding textEncoding = vp::ReadEncoding::Auto;  // the texts
  vp::ReadEncoding listEncoding = vp::ReadEncoding::Auto;  // the lists, the stop list and durad.txt
  vp::OutputEncoding resultsEncoding = vp::OutputEncoding::Auto;
  int threads = 1;  // that read the texts
  int knownLists = 0;     // the learners know lists 1 to this (0: not said)
  bool namesKnown = true;  // lists 11 and 12 (names, marginal words) count as known
  bool teachAll = false;   // the words no dictionary knows count as words to teach
  bool wordRules = true;   // the texts are read by the lists folder's wordrules.txt, when it has one

  // Lists 1 to 3 have switches of their own; every other list is always on.
  bool ListOn(int n) const { return (n != 1 || base1On) && (n != 2 || base2On) && (n != 3 || base3On); }
};

struct RunState {
  bool runFailed = false;
  // The run went on without something: a file dropped, a list entry skipped,
  // a list not updated, a marked text not written.
  bool leftOut = false;
  bool saturationReported = false;  // the warning that counts stopped at their largest was given
  std::int32_t fileNumber = 0;
  std::chrono::steady_clock::time_point startTime{};  // a clock that does not wrap at midnight
  std::int32_t elapsedSeconds = 1;
  std::string resultsFileName;
  std::int32_t listCount = 3;
  std::string startDir;
  // A text or list of this results file's run was read as Unicode.
  bool unicodeRead = false;
};

struct RunTotals {
  std::int64_t totalTokens = 0;
  std::int64_t tokensNotInLists = 0;
  std::int64_t totalTypes = 0;
  std::int64_t totalFamilies = 0;
  // Slots 1..65 are used: list numbers and the stop list.
  std::array<std::int64_t, MAX_LISTS + 2> listTypes{};
  std::array<std::int64_t, MAX_LISTS + 2> listFamilies{};
  std::array<std::int64_t, MAX_LISTS + 2> listTokens{};
  std::array<std::int64_t, MAX_LISTS + 2> listMembers{};
  std::array<std::int64_t, MAX_LISTS + 2> listHeadwords{};
  // Slots 1..64, and on to the most files an entry occurs in: entries that
  // occur in exactly r input files.
  std::vector<std::int64_t> TypeDuradTab = std::vector<std::int64_t>(MAX_FILES + 1, 0);
  std::vector<std::int64_t> FamDuradTab = std::vector<std::int64_t>(MAX_FILES + 1, 0);
};

}  // namespace durad
