/*
 * Hands the run's records to the report layer, makes the start folder ready for joining names, and
 * warns of counts that reached their limit.
 */
#include "durad/run/runrecords.h"

#include "common/files.h"

namespace durad {

ReportRun RunRecords::reportRun() {
  RunPlace place{state.startDir, state.listCount, state.fileNumber, state.resultsFileName, state.unicodeRead,
                 state.startTime};
  return {settings, std::move(place), log,      state.leftOut, words,         totals,
          texts,    classes,          stopList, familyHeads,   wordRules.reader};
}

void Initialise(RunRecords& run) {
  if (run.state.startDir.empty()) run.state.startDir = vp::CurrentDirWithSlash();
  run.state.startDir = vp::WithTrailingSlash(run.state.startDir);
}

void NoteSaturatedCounts(RunRecords& run) {
  // The flag holds back a second warning until startpass clears it, so batch mode can warn once
  // for each text.
  if (!run.words.countsSaturated || run.state.saturationReported) return;
  logline(run.log, "Some counts passed 2147483647 and are given as 2147483647", "WARNING", 0);
  run.state.saturationReported = true;
}

}  // namespace durad
