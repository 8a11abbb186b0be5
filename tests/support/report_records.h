// The records a report step works on, without a run: those of the lists, what
// the text pass learned of each text, and where the run stands.
#pragma once

#include "durad/report/reportrun.h"
#include "tests/support/list_records.h"

namespace testutil {

struct ReportRecords : ListRecords {
  durad::TextFacts texts;
  durad::RunPlace place;  // its startDir is the scratch folder

  ReportRecords() { place.startDir = folder; }

  durad::ReportRun reportRun() {
    return {settings, place, log, leftOut, words, totals, texts, classes, stopList, familyHeads, nullptr};
  }
};

}  // namespace testutil
