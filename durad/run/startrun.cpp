#include <unistd.h>

#include "common/files.h"
#include "common/filesystem.h"
#include "common/scratch.h"
#include "durad/run/context.h"
#include "durad/run/run.h"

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

void CloseListWorkFile(RunContext& run) {
  run.state.tempOpen = false;
  run.report.CloseListWorkFile();
}

}  // namespace

void startrun(RunContext& run, RunRequest request) {
  run.settings = request.settings;
  run.inputs = std::move(request.inputs);
  startpass(run);
}

RunRequest RequestFrom(MainWindowOptions& ui) {
  RunRequest request;
  RunSettings& s = request.settings;
  s.writeNumbers = ui.OptionState(Option::Writenumbers);
  s.listOthers = ui.OptionState(Option::others);
  s.base1On = ui.OptionState(Option::Basewrd1_on);
  s.base2On = ui.OptionState(Option::Basewrd2_on);
  s.base3On = ui.OptionState(Option::Basewrd3_on);
  s.anyBaseOn = s.base1On || s.base2On || s.base3On;
  s.markTexts = ui.OptionState(Option::Mark_Texts);
  s.overwriteMarked = ui.OptionState(Option::Overwrite);
  s.updateBasewords = ui.OptionState(Option::Udate_Basewords);
  s.zeroBasewords = s.updateBasewords && ui.OptionState(Option::Zero_base);
  s.forms = ui.OptionState(Option::Forms);
  s.batchFiles = ui.OptionState(Option::BatchFiles);
  s.useStopList = ui.OptionState(Option::UseStopList);
  s.ignoreAngle = ui.OptionState(Option::Ignore_Angle);
  s.sortByAlpha = ui.OptionState(Option::sortbyalpha);
  s.sortByFreq = ui.OptionState(Option::sortbyfreq);
  s.sortByRange = ui.OptionState(Option::sortbyrange);
  s.htmlReport = ui.OptionState(Option::HtmlReport);
  s.csvTable = ui.OptionState(Option::CsvTable);
  s.showsProfile = ui.KeepsProfile();
  s.knownLists = ui.KnownLists();
  s.namesKnown = ui.NamesKnown();
  // The words to pre-teach come from the profile.
  s.keepFamilies = s.htmlReport || s.csvTable || s.showsProfile || s.knownLists > 0;
  s.textEncoding = ui.TextEncoding();
  s.listEncoding = ui.ListEncoding();
  s.resultsEncoding = ui.ResultsEncoding();
  s.threads = ui.Threads();
  request.inputs = ui.InputFiles();
  return request;
}

void startpass(RunContext& run) {
  RunState& st = run.state;
  const RunSettings& s = run.settings;
  st.runFailed = false;
  st.saturationReported = false;
  run.familyHeads.clear();
  st.unicodeRead = s.useStopList && run.stopList.unicode;
  st.textEncodings.clear();
  st.textHeads.clear();
  st.textDiversity.clear();

  if (st.listCount > MAX_LISTS) {
    logline(run.log, "Number of Baseword Files " + std::to_string(st.listCount) + " is above 64, cannot run", "ERROR", 0);
    st.runFailed = true;
    return;
  }
  if (s.anyBaseOn) {
    for (int n = 1; n <= st.listCount; ++n) {
      const std::string found = FindBasewordFile(run, n);
      if (!found.empty() && !vp::IsFile(found)) {  // a pipe or a device would hang or never end
        logline(run.log, vp::DisplayName(found) + " is not a regular file, cannot run", "ERROR", 0);
        st.runFailed = true;
        continue;
      }
      if (!found.empty()) continue;
      if (fixbasewordname(run, st.startDir, "BASEWRD" + std::to_string(n))) {
        logline(run.log, vp::DisplayName(BasewordFileName(run, n)) + " not found, cannot run", "ERROR", 0);
        st.runFailed = true;
      }
    }
    if (st.runFailed) return;
  }
  run.report.OpenListWorkFile();
  st.tempOpen = true;
  run.words.store.OpenStore();
  run.totals = RunTotals{};
  run.words.store.depth = 0;
  run.words.Reset();
  run.classes =
      vp::LoadCharClassFile(vp::FindInDir(st.startDir, "durad.txt"), vp::DefaultClasses::Durad, s.listEncoding);
}

void cleanuprun(RunContext& run) {
  run.words.store.CloseStore();
  CloseListWorkFile(run);
}

void abortrun(RunContext& run) {
  run.log.CopyTo(nullptr);
  run.report.results.Abandon();
  run.listsLock.Release();
  cleanuprun(run);
}

}  // namespace durad
