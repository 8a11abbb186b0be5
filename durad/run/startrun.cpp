#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "common/files.h"
#include "common/filesystem.h"
#include "common/scratch.h"
#include "common/textio.h"
#include "durad/basewords/entry.h"
#include "durad/run/context.h"
#include "durad/run/run.h"
#include "durad/run/runrules.h"

namespace durad {

bool fixbasewordname(RunContext& run, const std::string& dir, const std::string& base) {
  const std::string found = vp::FirstEntryWithPrefix(dir, base + ".");
  if (found.empty()) return true;
  if (!run.ui.Ask("The file " + base + ".txt" + "\r" + "seems to be called: " + vp::DisplayName(found) + "\r" +
                  "Would you like me to fix this?")) {
    return true;
  }
  if (vp::Files().Rename((dir + found).c_str(), (dir + base + ".txt").c_str()) != 0) {
    logline(run.log, "Couldn't Rename " + vp::DisplayName(found) + "cannot run", "ERROR", 0);
    return true;
  }
  return false;
}

namespace {

// The lists, the class file and the stop list of the run, each refused when
// it reads as nothing in the encoding it is read in: a run must not profile
// its texts against lists it cannot read. False, with the run failed, when one is.
bool ListFilesRead(RunContext& run, const std::string& classFile) {
  const std::string stopList = run.settings.useStopList ? run.stopList.fileName : std::string();
  const std::string problem = ReadsAsNothingProblem(run, classFile, stopList);
  if (problem.empty()) return true;
  logline(run.log, problem, "ERROR", 0);
  run.state.runFailed = true;
  return false;
}

void CloseListWorkFile(RunContext& run) {
  run.report.CloseListWorkFile();
}

}  // namespace

void startrun(RunContext& run, RunRequest request) {
  run.settings = request.settings;
  run.inputs = std::move(request.inputs);
  run.batchFolder = std::move(request.batchFolder);
  startpass(run);
}

void SettleSettings(RunSettings& s) {
  s.anyBaseOn = s.base1On || s.base2On || s.base3On;
  s.zeroBasewords = s.zeroBasewords && s.updateBasewords;
  // The words to pre-teach come from the profile.
  s.keepFamilies = s.htmlReport || s.csvTable || s.showsProfile || s.knownLists > 0;
}

void startpass(RunContext& run) {
  RunState& st = run.state;
  const RunSettings& s = run.settings;
  st.runFailed = false;
  st.saturationReported = false;
  run.familyHeads.clear();
  st.unicodeRead = s.useStopList && run.stopList.unicode;
  run.texts.clear();

  if (st.listCount > MAX_LISTS) {
    logline(run.log, "Number of Baseword Files " + std::to_string(st.listCount) + " is above 64, cannot run", "ERROR", 0);
    st.runFailed = true;
    return;
  }
  // A level beyond the lists would give a coverage that means nothing.
  const int listsInUse = s.anyBaseOn ? st.listCount : 0;
  if (s.knownLists > listsInUse) {
    logline(run.log,
            "Learners know lists 1 to " + std::to_string(s.knownLists) + ", but the run has " +
                (listsInUse == 0 ? std::string("no lists in use") : std::to_string(listsInUse) + " lists") + ", cannot run",
            "ERROR", 0);
    st.runFailed = true;
    return;
  }
  if (s.anyBaseOn) {
    for (int n = 1; n <= st.listCount; ++n) {
      const std::string found = FindBasewordFile(run.state.startDir, n);
      if (!found.empty() && !vp::IsFile(found)) {  // a pipe or a device would hang or never end
        logline(run.log, vp::DisplayName(found) + " is not a regular file, cannot run", "ERROR", 0);
        st.runFailed = true;
        continue;
      }
      if (!found.empty()) continue;
      if (fixbasewordname(run, st.startDir, "BASEWRD" + std::to_string(n))) {
        logline(run.log, vp::DisplayName(BasewordFileName(run.state.startDir, n)) + " not found, cannot run", "ERROR", 0);
        st.runFailed = true;
      }
    }
    if (st.runFailed) return;
  }
  const std::string classFile = vp::FindInDir(st.startDir, "durad.txt");
  run.classes = vp::LoadCharClassFile(classFile, vp::DefaultClasses::Durad, s.listEncoding);
  if (!LoadRunRules(run)) return;
  // Once a run, before its first text: the files do not change meanwhile.
  if (st.fileNumber == 0 && !ListFilesRead(run, classFile)) return;
  run.report.OpenListWorkFile();
  run.words.store.OpenStore();
  run.totals = RunTotals{};
  run.words.store.depth = 0;
  run.words.Reset();
}

void cleanuprun(RunContext& run) {
  run.words.store.CloseStore();
  CloseListWorkFile(run);
}

void abortrun(RunContext& run) {
  // Copying of the log stops first, so no message goes to the results file once it is abandoned.
  run.log.CopyTo(nullptr);
  run.report.results.Abandon();
  run.listsLock.Release();
  cleanuprun(run);
}

}  // namespace durad
