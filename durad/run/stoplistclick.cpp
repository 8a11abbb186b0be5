/*
 * Reads a chosen stop file into the run, or empties the list. The old words go first, so unticking
 * the box, cancelling the dialog or choosing an unusable file leaves no stop words; the last two
 * also untick the box.
 */
#include "common/files.h"
#include "durad/run/context.h"
#include "durad/run/run.h"

namespace durad {

void ChooseStopList(RunContext& run, bool checked) {
  run.stopList.words.Clear();
  if (!checked) return;
  const std::string name = run.ui.ChooseFile(run.state.startDir, "Stop Files|*.txt|All files (*.*)|*.*");
  if (name.empty()) {
    run.ui.SetOptionState(Option::UseStopList, false);
    return;
  }
  if (!vp::IsFile(name)) {
    run.ui.Tell("File " + vp::DisplayName(name) + (vp::Exists(name) ? " is not a regular file" : " does not exist"));
    run.ui.SetOptionState(Option::UseStopList, false);
    return;
  }
  run.stopList.fileName = name;
  const vp::StreamDecoder read = LoadStopList(name, run.stopList.words, run.ui.ListEncoding());
  run.stopList.unicode = read.unicode();
  NoteFileRead(run, name, read);
}

}  // namespace durad
