#include <chrono>
#include <ctime>
#include <set>

#include "common/files.h"
#include "common/text.h"
#include "durad/report/marktexts.h"
#include "durad/report/report.h"
#include "durad/run/reportpass.h"
#include "durad/run/context.h"
#include "durad/run/run.h"
#include "durad/run/inputpass.h"
#include "durad/run/runrules.h"

namespace durad {
namespace {

// A check refused the run: the user is told `told`, and the progress log
// records the refusal as `logged` (the log's wording may differ from the message's).
void Refuse(RunContext& run, const std::string& told, const std::string& logged) {
  run.ui.Tell(told);
  run.ui.NextLineRecordsTold();
  logline(run.log, logged, "ERROR", 0);
  run.state.runFailed = true;
}

// Two inputs whose results (in batch mode) or marked copies would have one
// name: the second would silently replace the first's, so the run is refused.
void RefuseCollidingOutputs(RunContext& run, const std::vector<std::string>& inputs, bool batch) {
  vp::FilePlaces writer;  // each file to be written, and its input
  vp::FilePlaces read;
  auto claim = [&](const std::string& file, const std::string& input) {
    const std::string* earlier = writer.OwnerOf(file);
    if (!earlier) {
      writer.Add(file, input);
      return true;
    }
    if (read.OwnerOf(input) == read.OwnerOf(*earlier)) return true;  // one text named twice
    const std::string message = vp::DisplayName(*earlier) + " and " + vp::DisplayName(input) + " would both write " +
                                vp::DisplayName(file) + ", cannot run";
    Refuse(run, message, message);
    return false;
  };
  for (const std::string& input : inputs) {
    if (!read.OwnerOf(input)) read.Add(input, input);
    if (batch && !claim(BatchResultsName(input, run.batchFolder), input)) return;
    if (run.settings.markTexts && !claim(MarkedName(input), input)) return;
  }
}

// The folders the results (and their HTML and CSV) and the marked texts go
// to, checked before any text is read: a run must not fail at its end for them.
void RefuseUnwritableFolders(RunContext& run, const std::vector<std::string>& inputs, bool batch) {
  std::vector<std::string> files;
  if (!batch) files.push_back(run.state.resultsFileName);
  for (const std::string& input : inputs) {
    if (batch) files.push_back(BatchResultsName(input, run.batchFolder));
    if (run.settings.markTexts) files.push_back(MarkedName(input));
  }
  std::set<std::string> checked;
  for (const std::string& file : files) {
    if (file.empty()) continue;
    const std::string dir = vp::DirPart(file).empty() ? "./" : vp::DirPart(file);
    std::string problem;
    if (vp::IsDirectory(file)) {
      problem = "it is a folder";
    } else if (checked.insert(dir).second && !(problem = vp::FolderProblem(dir)).empty()) {
      problem = "the folder " + vp::DisplayName(dir) + " " + problem;
    }
    if (problem.empty()) continue;
    const std::string message = "Cannot write " + vp::DisplayName(file) + ": " + problem + ", cannot run";
    Refuse(run, message, message);
    return;
  }
}

}  // namespace

void checkinputfiles(RunContext& run) {
  RunView& ui = run.ui;
  if (run.inputs.empty()) {
    Refuse(run, "No files selected for processing, cannot run", "No Files selected for processing cannot run");
    return;
  }
  // What the run will write, by identity: an input among them would be
  // replaced by its own results (however its path is spelt).
  const bool batch = run.settings.batchFiles;
  // A marked copy that is its own text is refused when marking.
  vp::FilePlaces written;  // what, and for which input
  if (!batch && !run.state.resultsFileName.empty()) written.Add(run.state.resultsFileName, "");
  for (const std::string& input : run.inputs) {
    if (batch) written.Add(BatchResultsName(input, run.batchFolder), input);
    if (run.settings.markTexts) written.Add(MarkedName(input), input);
  }
  auto isWritten = [&](const std::string& name) {
    const std::string* owner = written.OwnerOf(name);
    return owner && *owner != name;
  };
  std::size_t skipped = 0;
  for (std::size_t i = 0; i < run.inputs.size();) {
    const std::string name = run.inputs[i];
    std::string problem;
    if (!vp::Exists(name)) {
      problem = " not found";
    } else if (vp::IsDirectory(name)) {
      problem = " is a folder, not a text";
    } else if (isWritten(name)) {
      problem = " same as results file";
    }
    if (problem.empty()) {
      ++i;
      continue;
    }
    logline(run.log, vp::DisplayName(name) + problem, "ERROR", 0);
    run.inputs.erase(run.inputs.begin() + static_cast<std::ptrdiff_t>(i));
    ui.SkipInputFile(i + skipped, vp::Trim(problem));  // the list shows what the run takes, or why not
    ++skipped;
    run.state.leftOut = true;
  }
  if (run.inputs.empty()) {
    // "File\ts" is the message as it has always been written; logs are searched for it.
    Refuse(run, "No files selected for processing, cannot run", "No File\ts selected for processing cannot run");
    return;
  }
  RefuseCollidingOutputs(run, run.inputs, batch);
  if (!run.state.runFailed) RefuseUnwritableFolders(run, run.inputs, batch);
}

bool nextfile(RunContext& run, std::string& name) {
  name.clear();
  const std::vector<std::string>& files = run.inputs;
  if (run.state.fileNumber > static_cast<std::int32_t>(files.size()) - 1) return false;
  name = files[static_cast<std::size_t>(run.state.fileNumber)];
  if (name.empty()) return false;
  ++run.state.fileNumber;
  return true;
}

bool openresults(RunContext& run) {
  RunState& st = run.state;
  if (run.settings.batchFiles) {
    st.resultsFileName = BatchResultsName(run.inputs[static_cast<std::size_t>(st.fileNumber - 1)], run.batchFolder);
    run.ui.ShowResultsName(st.resultsFileName);
  }
  if (st.resultsFileName.empty()) {
    Refuse(run, "No save file selected, cannot run", "Save File not set, cannot run");
    return false;
  }
  if (!run.log.copying()) {
    run.report.results.Begin(st.resultsFileName, vp::FileEncoding::Utf8);  // its encoding is chosen at the end
    run.log.CopyTo(&run.report.results);
    LogRunRules(run);
  }
  return true;
}

std::string BatchResultsName(const std::string& input, const std::string& folder) {
  const std::string beside = vp::ReplaceDotsInName(vp::ChangeExtension(input, ".txt"), "_durad.");
  return folder.empty() ? beside : vp::WithTrailingSlash(folder) + vp::NamePart(beside);
}

void ProfileTexts(RunContext& run) {
  RunState& st = run.state;
  checkinputfiles(run);
  if (st.runFailed) return;
  try {
    std::string name;
    for (;;) {
      if (!nextfile(run, name) || !openresults(run)) break;
      ReadInputFile(run, name);
      if (run.settings.batchFiles) {
        WriteReport(run);
        cleanuprun(run);
        startpass(run);
      }
    }
    if (!st.runFailed && !run.settings.batchFiles) WriteReport(run);
    cleanuprun(run);
  } catch (const RunCancelled& cancelled) {
    logline(run.log, "Run cancelled: no results written, the earlier results file is kept", "", 0);
    abortrun(run);
    st.runFailed = true;
    run.result.outcome = {RunOutcome::Kind::Cancelled, "Run cancelled"};
  } catch (const StoreFault& fault) {
    logline(run.log, fault.what(), "ERROR", 0);
    abortrun(run);
    throw FatalRunError(fault.what());
  }
}

namespace {

// The stop list of the request, read as the run starts; a run goes on
// without one it cannot use, and says so in its outcome.
void TakeStopList(RunContext& run, const RunRequest& request) {
  run.stopList.words.Clear();
  run.stopList.fileName.clear();
  run.stopList.unicode = false;
  if (!run.settings.useStopList) return;
  if (!LoadRunStopList(run, request.stopList)) run.settings.useStopList = false;
}

// What the run leaves behind: the error that stopped it, as it was logged.
std::string LastError(const RunContext& run) {
  for (int i = run.ui.ProgressLineCount() - 1; i >= 0; --i) {
    std::string line = run.ui.ProgressLine(i);
    if (line.rfind("ERROR", 0) == 0) return vp::Trim(line.substr(5));
  }
  return {};
}

}  // namespace

RunResult RunProfile(const RunRequest& request, RunView& view) {
  RunContext run(view);
  run.state.startDir = vp::WithTrailingSlash(request.listsFolder.empty() ? vp::CurrentDirWithSlash() : request.listsFolder);
  run.state.listCount = request.listCount;
  run.state.resultsFileName = request.resultsFile;
  run.settings = request.settings;
  TakeStopList(run, request);
  const bool stopListLeftOut = request.settings.useStopList && !run.settings.useStopList;
  RunState& st = run.state;
  st.startTime = std::chrono::steady_clock::now();
  RunRequest rest = request;
  rest.settings = run.settings;
  try {
    startrun(run, std::move(rest));
    ProfileTexts(run);  // its checks of the inputs are made and told even after a refused start
  } catch (const vp::IoError& e) {
    // Told by the front end, which knows how: the log has no line for it.
    abortrun(run);
    run.result.outcome = {RunOutcome::Kind::Failed, e.what()};
  } catch (const FatalRunError& e) {
    run.result.outcome = {RunOutcome::Kind::Fatal, e.what()};
  }
  cleanuprun(run);
  RunResult& result = run.result;
  if (result.outcome.ok() && st.runFailed) result.outcome = {RunOutcome::Kind::Refused, LastError(run)};
  result.leftOut = st.leftOut || stopListLeftOut;
  result.classes = run.classes;
  result.filesRead = st.fileNumber;
  result.elapsedSeconds = st.elapsedSeconds;
  result.batch = run.settings.batchFiles;
  return std::move(run.result);
}

}  // namespace durad
