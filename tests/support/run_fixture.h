// A durad run in a scratch directory with a scripted window.
#pragma once

#include <string>

#include "durad/run/context.h"
#include "durad/run/run.h"
#include "tests/support/fake_window.h"
#include "tests/support/testutil.h"

namespace testutil {

struct RunFixture {
  TempDir dir;
  InDir inDir{dir.path()};
  FakeWindow window;
  durad::RunContext run{window};

  RunFixture() { durad::Initialise(run); }

  // Starts a run with no baseword list and the results file open.
  void StartWithResults(const std::string& results = "results.txt") {
    window.options[durad::Option::Basewrd1_on] = false;
    window.options[durad::Option::Basewrd2_on] = false;
    window.options[durad::Option::Basewrd3_on] = false;
    durad::startrun(run);
    run.report.results.Begin(results);
    run.log.CopyTo(&run.report.results);
    run.state.fileNumber = 1;
  }
  std::string Results(const std::string& results = "results.txt") {
    run.log.CopyTo(nullptr);
    run.report.results.Commit();
    return ReadFile(results);
  }
};

}  // namespace testutil
