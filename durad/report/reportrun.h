// What the report pass reaches of a run: the records the run layer owns,
// handed over for the call, and where the run stands.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "common/charclass.h"
#include "common/wordrules.h"
#include "durad/basewords/listrun.h"
#include "durad/basewords/runlog.h"
#include "durad/basewords/runsettings.h"
#include "durad/basewords/runtotals.h"
#include "durad/scan/stoplist.h"
#include "durad/scan/textfacts.h"
#include "durad/store/wordstore.h"

namespace durad {

// Where the run stands as its report is written: a copy of the driver's
// state, made once the lists are read.
struct RunPlace {
  std::string startDir;  // the lists folder, ending in '/'
  int listCount = 3;
  int fileNumber = 0;  // the texts read into this results file's store
  std::string resultsFileName;
  bool unicodeRead = false;  // a text or list of this results file was read as Unicode
  std::chrono::steady_clock::time_point startTime{};
};

struct ReportRun {
  const RunSettings& settings;
  RunPlace place;
  RunLog& log;
  bool& leftOut;  // set when a marked text is not written
  WordStore& words;
  RunTotals& totals;
  const TextFacts& texts;
  const vp::CharClassTable& classes;
  const StopList& stopList;
  const FamilyHeads& familyHeads;
  std::shared_ptr<const vp::WordReader> rules;  // null: the texts were read without word rules
};

}  // namespace durad
