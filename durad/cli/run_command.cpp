// durad-cli run: a profile of the texts, with the request made from the options.
#include <iostream>
#include <string>

#include "common/encoding.h"
#include "common/files.h"
#include "common/inputlist.h"
#include "common/textio.h"
#include "durad/cli/command.h"
#include "durad/cli/run_hints.h"
#include "durad/cli/run_options.h"
#include "durad/basewords/listfiles.h"
#include "durad/run/defaultlists.h"
#include "durad/run/run.h"
#include "durad/run/windowrules.h"

namespace durad::cli {

namespace {

// The checks that need nothing but the options; false after a usage error.
// In batch mode each result is named after its text, and -o names the folder
// they go into.
bool CheckArguments(RunArguments& given) {
  const std::string& sort = given.sort;
  if (sort != "alpha" && sort != "freq" && sort != "range" && sort != "none") {
    Usage("--sort needs alpha, freq, range or none");
    return false;
  }
  if (given.settings.zeroBasewords && !given.settings.updateBasewords) {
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
  if (given.settings.batchFiles && !save.empty()) {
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

// A run that needs lists, started where there are none and given no
// --list-dir, profiles against the default lists, all of them unless -n says
// otherwise, and says so once. It may not change them: false, after the
// error, for --update-basewords.
bool UseDefaultListsWhenNoneHere(const RunArguments& given, RunRequest& request) {
  if (!given.listDir.empty() || !request.settings.anyBaseOn || request.listCount == 0) return true;
  const std::string defaults = DefaultListsFor("");
  if (defaults.empty()) return true;
  if (request.settings.updateBasewords) {
    std::cerr << "durad-cli: no lists in the current folder, and --update-basewords would change the default lists in "
              << defaults << ": copy them into a folder of your own and give it with --list-dir\n";
    return false;
  }
  request.listsFolder = defaults;
  if (given.lists.empty()) request.listCount = BasewordFilesIn(defaults);
  std::cerr << "durad-cli: no lists in the current folder: profiling against lists 1 to " << request.listCount
            << " of the default lists in " << defaults << "\n";
  return true;
}

// The request the options make; false after a usage error.
bool BuildRequest(const RunArguments& given, RunRequest& request) {
  RunSettings& s = request.settings;
  s = given.settings;
  s.sortByAlpha = given.sort == "alpha";
  s.sortByFreq = given.sort == "freq";
  s.sortByRange = given.sort == "range";
  s.textEncoding = *vp::ParseReadEncoding(given.encoding);
  s.listEncoding = *vp::ParseReadEncoding(given.listEncoding);
  s.resultsEncoding = *vp::ParseOutputEncoding(given.outputEncoding);
  s.useStopList = !given.stopList.empty();
  SettleSettings(s);
  request.stopList = given.stopList;
  request.inputs = given.inputs;
  request.batchFolder = given.batchFolder;
  if (!given.listDir.empty()) {
    if (!vp::IsDirectory(given.listDir)) {
      Usage("--list-dir " + given.listDir + " is not a folder");
      return false;
    }
    request.listsFolder = vp::WithTrailingSlash(given.listDir);
  }
  if (!given.lists.empty()) ParseListCount(given.lists, request.listCount);
  return true;
}

// --known against the lists the run uses; false after a usage error.
bool CheckKnownLists(const RunRequest& request) {
  const int listsInUse = request.settings.anyBaseOn ? request.listCount : 0;
  const int known = request.settings.knownLists;
  if (known <= listsInUse) return true;
  if (listsInUse == 0) {
    Usage("--known " + std::to_string(known) + " needs lists, and this run has none in use");
  } else {
    Usage("--known " + std::to_string(known) + " is beyond the lists in use: there are " + std::to_string(listsInUse) +
          " (-n " + std::to_string(request.listCount) + "), so --known 1 to " + std::to_string(listsInUse));
  }
  return false;
}

// -o out/ makes out/, as mkdir -p would; false when it cannot.
bool MakeBatchFolder(ConsoleView& console, const RunRequest& request) {
  if (request.batchFolder.empty()) return true;
  try {
    vp::MakeFolders(request.batchFolder);
  } catch (const vp::IoError& e) {
    console.FinishOutput();
    std::cerr << "durad-cli: " << vp::DisplayName(e.what()) << "\n";
    return false;
  }
  return true;
}

// What the run's end says: refused (with the hint that would help), failed,
// left something out, or done.
int ExitStatus(const RunRequest& request, const RunResult& result) {
  switch (result.outcome.kind) {
    case RunOutcome::Kind::Done:
      return result.leftOut ? kLeftOut : kDone;
    case RunOutcome::Kind::Refused:
    case RunOutcome::Kind::Cancelled:
      HintAtLists(request);
      if (request.settings.batchFiles) HintAtBatchFolder(request);
      if (!request.settings.batchFiles && request.resultsFile.empty() && !request.inputs.empty()) {
        const std::string name = vp::NamePart(request.inputs.front());
        std::cerr << "durad-cli: say where the results go with -o FILE, for example -o "
                  << name.substr(0, name.rfind('.')) << " (writes "
                  << ResultsNameFromChoice(name.substr(0, name.rfind('.'))) << ")\n";
      }
      return kFailed;
    case RunOutcome::Kind::Failed:
    case RunOutcome::Kind::Fatal:
      std::cerr << "durad-cli: " << result.outcome.message << "\n";
      return kFailed;
  }
  return kFailed;
}

}  // namespace

int RunCommand(Args& args) {
  std::optional<RunArguments> parsed = ParseRunArguments(args);
  if (!parsed || !CheckArguments(*parsed)) return kUsageError;
  RunRequest request;
  if (!BuildRequest(*parsed, request)) return kUsageError;
  if (!UseDefaultListsWhenNoneHere(*parsed, request)) return kFailed;
  if (!CheckKnownLists(request)) return kUsageError;
  // Folders, lists (@FILE) and patterns too long for a shell become the texts
  // they name; a folder that holds none stays, and the run says what it is.
  std::vector<std::string> texts;
  for (const std::string& input : request.inputs) {
    std::string problem;
    std::vector<std::string> named;
    if (!vp::ExpandInputs({input}, named, problem)) {
      std::cerr << "durad-cli: " << problem << "\n";
      return kFailed;
    }
    if (named.empty() && vp::IsDirectory(input)) named.push_back(input);
    texts.insert(texts.end(), named.begin(), named.end());
  }
  request.inputs = std::move(texts);
  ConsoleView console(Answers());
  if (!MakeBatchFolder(console, request)) return kFailed;
  if (!parsed->save.empty()) {
    request.resultsFile = ChooseResultsFile(console, parsed->save);
    if (request.resultsFile.empty()) {
      console.FinishOutput();
      return kFailed;
    }
  }
  const RunResult result = RunProfile(request, console);
  console.FinishOutput();
  return ExitStatus(request, result);
}

}  // namespace durad::cli
