// A durad run in a scratch directory with a scripted front end: `request` is
// what the test asks, `run` the run layer's records for tests of its steps.
#pragma once

#include <string>

#include "durad/run/context.h"
#include "durad/run/run.h"
#include "tests/support/fake_view.h"
#include "tests/support/testutil.h"

namespace testutil {

struct RunFixture {
  TempDir dir;
  InDir inDir{dir.path()};
  FakeView window;
  durad::RunContext run{window};
  durad::RunRequest request;

  RunFixture() { durad::Initialise(run); }

  // A whole run of the request.
  durad::RunResult Profile() {
    durad::SettleSettings(request.settings);
    return durad::RunProfile(request, window);
  }
  // The start of a run of the request, for tests of the steps that follow.
  void Start() {
    durad::SettleSettings(request.settings);
    durad::startrun(run, request);
  }
  // Starts a run with no baseword list and the results file open.
  void StartWithResults(const std::string& results = "results.txt") {
    request.settings.base1On = request.settings.base2On = request.settings.base3On = false;
    Start();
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
