/*
 * Checks and loads the stop list, telling the user when the path is missing or not a regular file.
 */
#include "common/files.h"
#include "durad/run/context.h"
#include "durad/run/run.h"

namespace durad {

std::string StopListProblem(const std::string& path) {
  if (vp::IsFile(path)) return {};
  return "File " + vp::DisplayName(path) + (vp::Exists(path) ? " is not a regular file" : " does not exist");
}

bool LoadRunStopList(RunContext& run, const std::string& path) {
  // Emptied before the check, so a refused path leaves no earlier list in use.
  run.stopList.words.Clear();
  run.stopList.fileName.clear();
  run.stopList.unicode = false;
  if (const std::string problem = StopListProblem(path); !problem.empty()) {
    run.ui.Tell(problem);
    return false;
  }
  run.stopList.fileName = path;
  const vp::StreamDecoder read = LoadStopList(path, run.stopList.words, run.settings.listEncoding);
  // Kept with the list because startpass resets unicodeRead from it.
  run.stopList.unicode = read.unicode();
  NoteFileRead(run.log, run.state.unicodeRead, path, read);
  return true;
}

}  // namespace durad
