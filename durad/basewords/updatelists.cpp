#include <climits>
#include <cstdlib>
#include <memory>
#include <set>

#include "common/backup.h"
#include "common/files.h"
#include "common/journal.h"
#include "common/replacement.h"
#include "common/text.h"
#include "common/unicode.h"
#include "common/textio.h"
#include "durad/basewords/entry.h"
#include "durad/basewords/lists.h"
#include "durad/basewords/listfiles.h"
#include "durad/store/forest.h"

namespace durad {

namespace {

// The frequency of this run that an entry of the list takes: its word's,
// when loading claims the word for this entry, else 0, so that a token is
// never counted into two entries. A headword decides whether its family's
// members may be counted (`familyCounted`).
long long FrequencyFor(ListRun& run, ListUpdate& update, const BasewordEntry& entry, bool& familyCounted) {
  const long long frequency = wordfrequency(run.words, entry.word);
  if (!entry.member) familyCounted = true;
  if (frequency == 0 || !familyCounted) return 0;
  const auto [counted, first] = update.countedIn.emplace(entry.word, update.list);
  if (first) return frequency;
  if (!entry.member) familyCounted = false;
  // Loading reported the entry already ("has already been used in"): the run left it out.
  run.lists.leftOut = true;
  return 0;
}

// The file's bytes with `texts` for its lines: its mark, every line end and
// what follows an end-of-file mark as they were.
std::string WithLines(const vp::RawTextLines& raw, const std::vector<std::string>& texts) {
  std::string bytes(raw.Mark());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    bytes += texts[i];
    bytes += raw.End(i);
  }
  bytes += raw.Rest();
  return bytes;
}

}  // namespace

std::vector<std::string> updatelist(ListRun& run, ListUpdate& update, const std::vector<std::string>& lines,
                                    const vp::RawTextLines* raw) {
  std::vector<std::string> out;
  out.reserve(lines.size());
  BasewordEntry entry;
  bool familyCounted = false;  // a member before the first headword is in no family
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const std::string_view stored = raw ? raw->Text(i) : std::string_view(line);
    // A line that holds no entry is kept as it is: the list is the user's.
    if (vp::Trim(line).empty() || IsCommentLine(line) || !readentry(run.syntax, UpperEntryLine(run.syntax, line), entry)) {
      if (ClassifyLine(line) == LineKind::Headword) familyCounted = false;  // its members belong to no family
      out.emplace_back(stored);
      continue;
    }
    const long long base = run.settings.zeroBasewords ? 0 : entry.count;
    // Counts saturate rather than wrap into negative numbers.
    const long long count = std::min<long long>(base + FrequencyFor(run, update, entry, familyCounted), INT_MAX);
    out.push_back(raw ? WithCount(run.syntax, line, stored, raw->encoding, count)
                      : WithCount(run.syntax, line, count));
  }
  return out;
}

std::vector<std::string> updatelist(ListRun& run, const std::vector<std::string>& lines) {
  ListUpdate update;
  return updatelist(run, update, lines, nullptr);
}

ListsLock locklists(const ListsAccess& lists, const std::vector<std::string>& files) {
  const std::string dir = lists.dir.empty() ? vp::CurrentDirWithSlash() : lists.dir;
  // The folder's lock, and the lock of the folder each list really lies in: two
  // folders whose lists link to one file take one lock for it.
  std::vector<std::string> locks = {dir + kListsLockFile};
  std::vector<std::string> named = files;
  for (int n = 1; n <= lists.listCount; ++n) named.push_back(vp::FindInDir(dir, "BASEWRD" + std::to_string(n) + ".txt"));
  for (const std::string& list : named) {
    if (list.empty()) continue;
    char real[PATH_MAX];
    const std::string where = ::realpath(list.c_str(), real) ? std::string(real) : vp::ResolvedPath(list);
    locks.push_back(vp::DirPart(where) + kListsLockFile);
  }
  lists.lock.Acquire(locks, [&] {
    logline(lists.log, "Waiting for another run that changes the lists in " + vp::DisplayName(dir), "", 0);
  });
  ListsLock lock(lists.lock);
  // What a run stopped while it changed lists left: its journaled changes are
  // finished or rolled back, its other temporaries removed, before anything
  // reads a list.
  std::set<std::string> looked;  // several lists may lie in one folder
  for (const std::string& held : locks) {
    const std::string folder = vp::DirPart(held);
    if (!looked.insert(vp::ResolvedPath(folder + kListsLockFile)).second) continue;
    logrecovery(lists, folder, vp::RecoverFolder(folder, true));
  }
  if (const int removed = vp::RemoveBackupLeftovers(dir); removed > 0) {
    logline(lists.log, "Removed " + vp::Counted(removed, "leftover", "leftovers") + " of stopped changes in " +
                     vp::DisplayName(dir + vp::kBackupFolder), "", 0);
  }
  return lock;
}

void logrecovery(const ListsAccess& lists, const std::string& folder, const vp::Recovery& r) {
  RunLog& log = lists.log;
  const std::string shown = vp::DisplayName(folder.empty() ? vp::CurrentDirWithSlash() : folder);
  if (r.putInPlace > 0) {
    logline(log, "Finished an interrupted change of the lists in " + shown + ": " +
                     vp::Counted(r.putInPlace, "file", "files") + " put in place", "", 0);
  }
  if (const int removed = r.rolledBack + r.staleTemporaries; removed > 0) {
    logline(log, "Removed " + vp::Counted(removed, "temporary file", "temporary files") + " of a stopped run in " + shown,
            "", 0);
  }
  for (const std::string& journal : r.leftAlone) {
    // A journal records a change of several files that a stopped run left
    // half done; this one is not for this user to finish.
    logline(log, "The journal " + shown + journal + ": left as it is (a change some other run left unfinished; "
                     "its owner's next run finishes it, or it may be removed)", "ERROR", 0);
    lists.leftOut = true;  // a change someone else left, or a damaged one, stays unfinished
  }
}

void backupchange(const ListsAccess& lists, vp::ReplacementSet& change, const std::string& what) {
  for (const std::string& path : vp::BackUpBeforeChange(lists.dir.empty() ? vp::CurrentDirWithSlash() : lists.dir, change, what)) {
    logline(lists.log, vp::DisplayName(path) + " is not in the lists' folder: Undo will not put it back", "", 0);
  }
}

void updatelists(ListRun& run, vp::ReplacementSet& replace) {
  const RunSettings& s = run.settings;
  std::vector<std::pair<int, std::string>> targets;
  bool refused = false;
  for (int n = 1; n <= run.lists.listCount; ++n) {
    if (!s.ListOn(n)) continue;
    std::string target = FindBasewordFile(run.lists.dir, n);
    if (target.empty()) target = run.lists.dir + "basewrd" + std::to_string(n) + ".txt";
    if (const std::string problem = vp::ReplacementProblem(target); !problem.empty()) {
      logline(run.lists.log, vp::DisplayName(target) + " " + problem + ", not updated", "ERROR", 0);
      refused = true;
    }
    targets.emplace_back(n, target);
  }
  if (refused) {
    logline(run.lists.log, "No list was updated", "ERROR", 0);
    run.lists.leftOut = true;
    return;
  }
  // Each list keeps its bytes but for its counts; all are complete on disk
  // before the first replaces its list, so a failure leaves every list old.
  ListUpdate update;
  for (const auto& [n, target] : targets) {
    logline(run.lists.log, " Updating: " + vp::DisplayName(run.lists.dir + "basewrd" + std::to_string(n) + ".txt"), "", 0);
    const vp::TextLines list = vp::ReadTextLines(target, run.lists.encoding);
    const vp::RawTextLines raw = vp::ReadRawLines(target, list.encoding);
    update.list = n;
    auto out = std::make_unique<vp::ReplacementFile>();
    if (raw.lines.size() == list.lines.size()) {
      // The bytes go as they are, already in the list's encoding.
      out->Begin(target, vp::FileEncoding::Utf8);
      out->Write(WithLines(raw, updatelist(run, update, list.lines, &raw)));
    } else {
      // Bytes that do not cut into the lines read (no file the programs
      // write): the list is written anew from its reading, as a new file.
      out->Begin(target, list.encoding);
      for (const std::string& line : updatelist(run, update, list.lines, nullptr)) out->Line(line);
    }
    out->Finish();
    replace.Add(std::move(out));
  }
}

}  // namespace durad
