/*
 * Counts one text into the run's shared word tree, then files what the pass gathered under the
 * text's name in run.texts. ProfileTexts calls it after nextfile and openresults, so the file
 * number and the log's copy are already set. The slower measurements are started as background
 * tasks whose futures are stored, so reading can move on to the next text.
 */
#include "durad/run/inputpass.h"

#include <future>

#include "common/text.h"
#include "durad/run/context.h"
#include "durad/report/htmlreport.h"
#include "durad/run/run.h"
#include "durad/scan/textpass.h"

namespace durad {

void ReadInputFile(RunContext& run, const std::string& filename) {
  TextPassOptions options;
  options.encoding = run.settings.textEncoding;
  options.ignoreAngle = run.settings.ignoreAngle;
  options.slot = CurrentSlot(run);
  options.threads = run.settings.threads;
  if (run.settings.htmlReport || run.settings.showsProfile) options.keepHead = kColouredTextBytes;
  std::vector<vp::TokenTypes> tokenTypes;  // of this text only: its diversity is measured at its end
  if (run.settings.keepFamilies) options.tokenTypes = &tokenTypes;
  std::vector<CapitalsPiece> capitals;  // of this text only, joined at its end
  if (run.settings.keepFamilies) options.capitals = &capitals;
  options.rules = run.wordRules.reader.get();
  TextPass pass(filename, run.classes, options);
  // This return comes before anything is counted or stored in run.texts; leftOut carries the
  // omission into the run's result.
  if (pass.IsWordPerfect()) {
    logline(run.log, "File " + vp::DisplayName(filename) + " is a Word Perfect File, skipping!", "ERROR ", 0);
    logline(run.log, " ", " ", 0);
    run.state.leftOut = true;
    return;
  }
  logline(run.log, "Processing file: " + vp::DisplayName(filename), "", 1);
  // nextfile has already advanced fileNumber, so the first of three texts shows as 1 of 3.
  const int file = run.state.fileNumber, files = static_cast<int>(run.inputs.size());
  run.ui.ShowProgress(file, files, 0.0);
  const TextPassResult counted = pass.Count(run.words, [&](long long lines) {
    // At 3000 lines the log gets "0003000, "; multiples of 5000 also get a logline call.
    if (lines % 1000 == 0) {
      logcontinue(run.log, vp::ZeroPad(std::to_string(lines), 7) + ", ");
      if (lines % 5000 == 0) logline(run.log, "", "", 0);
    }
    if (pass.size() > 0) run.ui.ShowProgress(file, files, static_cast<double>(pass.bytesRead()) / static_cast<double>(pass.size()));
    // The exception leaves Count and is caught in ProfileTexts, which calls abortrun; the totals
    // below are then not reached.
    if (run.ui.CancelRequested()) throw RunCancelled();
  });
  run.totals.totalTokens += counted.words;
  run.texts.encodings[filename] = pass.decoder().encoding();
  if (options.keepHead > 0) run.texts.heads[filename] = {pass.head(), pass.headCut()};
  if (options.tokenTypes) {
    // The vector is moved into the task, which must own its data because this function may return
    // first; mutable lets the lambda move it on again.
    run.texts.diversity[filename] = std::async(std::launch::async, [types = std::move(tokenTypes)]() mutable { return vp::MeasureDiversity(std::move(types)); }).share();
  }
  if (options.capitals) {
    run.texts.capitals[filename] = std::async(std::launch::async, [pieces = std::move(capitals)]() mutable { return JoinedCapitals(std::move(pieces)); }).share();
  }
  if (pass.endedEarly()) {
    logline(run.log, "File " + vp::DisplayName(filename) + " ends at a line that begins with the end-of-text byte 26; "
                 "what follows it was not read", "WARNING", 0);
  }
  NoteFileRead(run.log, run.state.unicodeRead, filename, pass.decoder());
  NoteSaturatedCounts(run);
  if (run.log.copying()) run.report.results.Line();
  logline(run.log, " Number of lines: " + std::to_string(counted.lines), "", 0);
  logline(run.log, " Number of words: " + std::to_string(counted.words), "", 1);
}

}  // namespace durad
