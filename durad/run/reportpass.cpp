#include "durad/run/reportpass.h"

#include <memory>
#include <optional>

#include "common/signals.h"
#include "durad/basewords/lists.h"
#include "durad/report/marktexts.h"
#include "durad/report/report.h"

namespace durad {
namespace {

// Everything the run wrote replaces the old files as one change: the results
// and their reports first, then the marked texts, and the lists last. The
// lists' earlier contents are kept first: a backup that cannot be written
// fails the run while every file is as it was. After a kill at any moment
// they are all old or all new once the next run (or durad-cli recover) has
// looked, so running again never counts a text twice.
void CommitRun(RunContext& run, std::vector<std::unique_ptr<vp::ReplacementFile>> reports,
               vp::ReplacementSet& marked, vp::ReplacementSet& lists) {
  if (!lists.empty()) backupchange(run.lists(), lists, "Update BaseWords");
  vp::ReplacementSet change;
  change.Add(run.report.results);
  for (auto& report : reports) change.Add(std::move(report));
  change.Take(marked);
  change.Take(lists);
  const vp::SignalsHeld held;
  change.CommitAll();
  // Committed: a signal from now on must not tell a caller that nothing happened.
  const bool more = run.settings.batchFiles && run.state.fileNumber < static_cast<std::int32_t>(run.inputs.size());
  vp::SetStatusOnSignal(run.state.leftOut || more ? 3 : 0);
}

}  // namespace

void WriteReport(RunContext& run) {
  const RunSettings& s = run.settings;
  const std::vector<std::string>& inputs = run.inputs;
  // Held until the lists are replaced, at the report's very end.
  std::optional<ListsLock> lock;
  if (s.updateBasewords) lock.emplace(locklists(run.lists()));
  ListRun lists = run.listRun();
  if (s.anyBaseOn) loadlists(lists);
  NoteSaturatedCounts(run);
  vp::ReplacementSet marked, updated;
  if (s.updateBasewords) updatelists(lists, updated);
  // Made once the lists are read: where the run stands (a list read as
  // Unicode among it) is copied into the report's view.
  ReportRun report = run.reportRun();
  const std::vector<std::string> reported = RunInputs(report, inputs);
  // In batch mode a pass marks its own text only: the store holds its words alone.
  if (s.markTexts) {
    MarkTexts(report, reported, [&run](const std::string& question) { return run.ui.Ask(question); }, marked);
  }
  const bool keep = s.showsProfile && run.words.uniqueWords <= kMostTypesKept;
  auto kept = keep ? std::make_shared<ProfileData>() : nullptr;
  ReportOutput out = writereport(report, run.report, inputs, kept.get());
  run.state.elapsedSeconds = out.elapsedSeconds;
  if (s.updateBasewords) updated.UnderListsLock(run.state.startDir);
  CommitRun(run, std::move(out.reports), marked, updated);
  run.words.store.ReleasePages();
  run.result.figures = {run.totals, run.words.typesNotInLists, run.state.listCount, run.state.resultsFileName,
                        run.settings.htmlReport};
  if (kept) {
    run.result.profile = std::move(kept);
    run.result.profileInputs = reported;
  }
}

}  // namespace durad
