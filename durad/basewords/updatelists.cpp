#include <climits>
#include <cstdlib>
#include <memory>

#include "common/files.h"
#include "common/journal.h"
#include "common/replacement.h"
#include "common/text.h"
#include "common/unicode.h"
#include "common/textio.h"
#include "durad/basewords/entry.h"
#include "durad/basewords/lists.h"
#include "durad/basewords/runrecords.h"
#include "durad/store/forest.h"

namespace durad {

std::vector<std::string> updatelist(RunRecords& run, const std::vector<std::string>& lines,
                                    const std::vector<std::string>* raw) {
  std::vector<std::string> out;
  out.reserve(lines.size());
  BasewordEntry entry;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const std::string& stored = raw ? (*raw)[i] : line;
    // A line that holds no entry is kept as it is: the list is the user's.
    if (vp::Trim(line).empty() || IsCommentLine(line) || !readentry(run.listSyntax(), vp::Upper(line), entry)) {
      out.push_back(stored);
      continue;
    }
    const long long base = run.settings.zeroBasewords ? 0 : entry.count;
    // Counts saturate rather than wrap into negative numbers.
    const long long count = std::min<long long>(base + wordfrequency(run.words, entry.word), INT_MAX);
    out.push_back(raw ? WithCount(run.listSyntax(), line, stored, count) : WithCount(run.listSyntax(), line, count));
  }
  return out;
}

ListsLock locklists(RunRecords& run, const std::vector<std::string>& files) {
  const std::string dir = run.state.startDir;
  // The folder's lock, and the lock of the folder each list really lies in: two
  // folders whose lists link to one file take one lock for it.
  std::vector<std::string> locks = {dir + kListsLockFile};
  std::vector<std::string> lists = files;
  for (int n = 1; n <= run.state.listCount; ++n) lists.push_back(FindBasewordFile(run, n));
  for (const std::string& list : lists) {
    if (list.empty()) continue;
    char real[PATH_MAX];
    const std::string where = ::realpath(list.c_str(), real) ? std::string(real) : vp::ResolvedPath(list);
    locks.push_back(vp::DirPart(where) + kListsLockFile);
  }
  run.listsLock.Acquire(locks, [&] {
    logline(run.log, "Waiting for another run that changes the lists in " + vp::DisplayName(dir), "", 0);
  });
  ListsLock lock(run.listsLock);
  // What a run stopped while it changed lists left: its journaled renames are
  // finished, its other temporaries removed, before anything reads a list.
  for (const std::string& held : locks) {
    const std::string folder = vp::DirPart(held);
    if (const int done = vp::RecoverJournal(vp::JournalPath(folder)); done > 0) {
      logline(run.log, "Finished an interrupted change of the lists in " + vp::DisplayName(folder) + ": " +
                       std::to_string(done) + " files put in place", "", 0);
    }
    if (const int removed = vp::RemoveStaleTemporaries(folder); removed > 0) {
      logline(run.log, "Removed " + std::to_string(removed) + " temporary files of a stopped run in " +
                       vp::DisplayName(folder), "", 0);
    }
  }
  return lock;
}

void updatelists(RunRecords& run, vp::ReplacementSet& replace) {
  const RunSettings& s = run.settings;
  std::vector<std::pair<int, std::string>> targets;
  bool refused = false;
  for (int n = 1; n <= run.state.listCount; ++n) {
    if (!s.ListOn(n)) continue;
    std::string target = FindBasewordFile(run, n);
    if (target.empty()) target = run.state.startDir + "basewrd" + std::to_string(n) + ".txt";
    if (const std::string problem = vp::ReplacementProblem(target); !problem.empty()) {
      logline(run.log, vp::DisplayName(target) + " " + problem + ", not updated", "ERROR", 0);
      refused = true;
    }
    targets.emplace_back(n, target);
  }
  if (refused) {
    logline(run.log, "No list was updated", "ERROR", 0);
    run.state.leftOut = true;
    return;
  }
  // Each list is rewritten in its own encoding; all are complete on disk
  // before the first replaces its list, so a failure leaves every list old.
  for (const auto& [n, target] : targets) {
    logline(run.log, " Updating: " + vp::DisplayName(run.state.startDir + "basewrd" + std::to_string(n) + ".txt"), "", 0);
    const vp::TextLines list = vp::ReadTextLines(target, run.settings.listEncoding);
    auto out = std::make_unique<vp::ReplacementFile>();
    // A Unicode list is rewritten from its own lines, not normalised, so
    // every character stays as it was written.
    std::vector<std::string> raw;
    if (vp::IsUnicode(list.encoding)) raw = vp::ReadUtf8Lines(target, list.encoding);
    const bool fromBytes = !raw.empty() && raw.size() == list.lines.size();
    out->Begin(target, list.encoding);
    const std::vector<std::string> lines = updatelist(run, list.lines, fromBytes ? &raw : nullptr);
    for (const std::string& line : lines) {
      if (fromBytes) {
        out->Line(line);
      } else {
        out->Line(line);
      }
    }
    out->Finish();
    replace.Add(std::move(out));
  }
}

}  // namespace durad
