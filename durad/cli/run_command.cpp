// durad-cli run: the Process Files button, with the window's controls set by
// the options.
#include <iostream>
#include <string>

#include "common/encoding.h"
#include "common/files.h"
#include "common/textio.h"
#include "durad/cli/command.h"
#include "durad/cli/run_hints.h"
#include "durad/cli/run_options.h"
#include "durad/run/context.h"
#include "durad/run/run.h"
#include "durad/run/windowrules.h"

namespace durad::cli {

namespace {

bool Checked(const RunArguments& given, Option box) { return given.boxes.count(box) > 0; }

// The checks that need nothing but the options; false after a usage error.
// In batch mode each result is named after its text, and -o names the folder
// they go into.
bool CheckArguments(RunArguments& given) {
  const std::string& sort = given.sort;
  if (sort != "alpha" && sort != "freq" && sort != "range" && sort != "none") {
    Usage("--sort needs alpha, freq, range or none");
    return false;
  }
  if (Checked(given, Option::Zero_base) && !Checked(given, Option::Udate_Basewords)) {
    Usage("--zero-basewords goes with --update-basewords");
    return false;
  }
  const std::string& lists = given.lists;
  if (!lists.empty() && (lists.size() > 2 || lists.find_first_not_of("0123456789") != std::string::npos)) {
    Usage("--lists takes a number of one or two digits");
    return false;
  }
  std::string& save = given.save;
  const bool namesFolder = !save.empty() && (save.back() == '/' || vp::IsDirectory(save));
  if (Checked(given, Option::BatchFiles) && !save.empty()) {
    if (!namesFolder) {
      Usage("with --batch, -o names the folder the results go into, each named after its text: -o " + save + "/ (" +
            save + " is not a folder)");
      return false;
    }
    given.batchFolder = vp::WithTrailingSlash(save);
    save.clear();
  } else if (!save.empty() && save.back() == '/') {
    Usage("-o " + save + " names a folder: a run without --batch writes one results file, -o NAME");
    return false;
  }
  return true;
}

// The window's controls as the options set them.
void SetControls(ConsoleWindow& window, RunContext& run, const RunArguments& given) {
  for (const auto& [box, on] : given.boxes) window.SetOptionState(box, on);
  window.SetOptionState(Option::sortbyalpha, given.sort == "alpha");
  window.SetOptionState(Option::sortbyfreq, given.sort == "freq");
  window.SetOptionState(Option::sortbyrange, given.sort == "range");
  if (!given.lists.empty()) SetListCount(run, given.lists);
}

// --known against the lists the run uses, known only once the controls are
// set; false after a usage error.
bool CheckKnownLists(const ConsoleWindow& window, const RunContext& run, const RunArguments& given) {
  const bool anyList = window.OptionState(Option::Basewrd1_on) || window.OptionState(Option::Basewrd2_on) ||
                       window.OptionState(Option::Basewrd3_on);
  const int listsInUse = anyList ? run.state.listCount : 0;
  const int known = given.knownLists;
  if (known <= listsInUse) return true;
  if (listsInUse == 0) {
    Usage("--known " + std::to_string(known) + " needs lists, and this run has none in use");
  } else {
    Usage("--known " + std::to_string(known) + " is beyond the lists in use: there are " + std::to_string(listsInUse) +
          " (-n " + std::to_string(run.state.listCount) + "), so --known 1 to " + std::to_string(listsInUse));
  }
  return false;
}

// -o out/ makes out/, as mkdir -p would; false when it cannot.
bool MakeBatchFolder(ConsoleWindow& window, const RunArguments& given) {
  if (given.batchFolder.empty()) return true;
  window.SetBatchResultsFolder(given.batchFolder);
  try {
    vp::MakeFolders(given.batchFolder);
  } catch (const vp::IoError& e) {
    window.FinishOutput();
    std::cerr << "durad-cli: " << vp::DisplayName(e.what()) << "\n";
    return false;
  }
  return true;
}

// Ends a run after an input/output or fatal error, leaving no scratch file.
int Abort(RunContext& run, ConsoleWindow& window, const std::string& message) {
  window.FinishOutput();
  std::cerr << "durad-cli: " << message << "\n";
  abortrun(run);
  return kFailed;
}

// What the run's end says: refused (with the hint that would help), left
// something out, or done.
int ExitStatus(RunContext& run, const RunArguments& given, bool stopListMissing) {
  if (run.state.runFailed) {
    HintAtLists(run);
    if (Checked(given, Option::BatchFiles)) HintAtBatchFolder(run);
    return kFailed;
  }
  return run.state.leftOut || stopListMissing ? kLeftOut : kDone;
}

// Chooses the stop list and the inputs and results file as the window's user
// would, then processes the files.
int Profile(ConsoleWindow& window, RunContext& run, const RunArguments& given) {
  bool stopListMissing = false;
  try {
    if (!given.stopList.empty()) {
      window.SetOptionState(Option::UseStopList, true);
      window.SetChosenFile(given.stopList);
      ChooseStopList(run, true);
      // A stop list that cannot be used unticks the box.
      stopListMissing = !window.OptionState(Option::UseStopList);
    }
    for (const std::string& input : given.inputs) window.AddInputFile(input);
    if (!given.save.empty() && !SetResultsFile(run, given.save)) {
      window.FinishOutput();
      return kFailed;
    }
    RunProfile(run, RequestFrom(window));
  } catch (const vp::IoError& e) {
    return Abort(run, window, e.what());
  } catch (const FatalRunError& e) {
    return Abort(run, window, e.what());
  }
  cleanuprun(run);
  window.FinishOutput();
  return ExitStatus(run, given, stopListMissing);
}

}  // namespace

int RunCommand(Args& args) {
  std::optional<RunArguments> parsed = ParseRunArguments(args);
  if (!parsed || !CheckArguments(*parsed)) return kUsageError;
  const RunArguments& given = *parsed;
  ConsoleWindow window(Answers());
  window.SetEncodings(*vp::ParseReadEncoding(given.encoding), *vp::ParseReadEncoding(given.listEncoding),
                      *vp::ParseOutputEncoding(given.outputEncoding));
  window.SetThreads(given.threads);
  window.SetLearners(given.knownLists, given.namesKnown);
  RunContext run(window);
  if (!UseListDir(run, given.listDir)) return Usage("--list-dir " + given.listDir + " is not a folder");
  Initialise(run);
  SetControls(window, run, given);
  if (!CheckKnownLists(window, run, given)) return kUsageError;
  if (!MakeBatchFolder(window, given)) return kFailed;
  return Profile(window, run, given);
}

}  // namespace durad::cli
