// What a run is asked to do: its settings, a plain value the front end fills in
// and every layer reads.
#pragma once

#include "common/encoding.h"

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

}  // namespace durad
