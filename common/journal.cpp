/*
 * Carries out a group of renames so that an interrupted one can be finished later.
 * RenameWithJournal puts the full list on disk, does the renames and then deletes the list;
 * RecoverJournal reads a list left behind and does what remains. Temporaries carry their process
 * id in their names, by which RemoveStaleTemporaries finds those whose process has ended, sparing
 * the ones a journal still lists.
 */
#include "common/journal.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <set>
#include <sstream>

#include "common/files.h"
#include "common/filesystem.h"
#include "common/textio.h"

namespace vp {
namespace {

constexpr const char* kJournalName = ".durad-journal";
constexpr const char* kComplete = "complete";

// The journal's lines: "temporary<TAB>target" each, then "complete".
std::vector<std::pair<std::string, std::string>> ReadJournal(const std::string& journal, bool& complete) {
  std::vector<std::pair<std::string, std::string>> renames;
  complete = false;
  // The names are the system's bytes, read as they are.
  std::istringstream text(ReadFileBytes(journal));
  for (std::string line; std::getline(text, line);) {
    if (line == kComplete) {
      complete = true;
      break;
    }
    const auto tab = line.find('\t');
    if (tab != std::string::npos) renames.emplace_back(line.substr(0, tab), line.substr(tab + 1));
  }
  return renames;
}

// The process id in a temporary's name ".NAME.PID.XXXXXX", or 0.
long OwnerOf(const std::string& name) {
  // Traced on ".list.4711.aB3xYz": the last dot is at 10 of 17 characters, so a dot and six
  // characters follow; the dot before it is at 5, and between them stands 4711. A dot at 0 there
  // would mean that NAME is missing.
  if (name.size() < 10 || name[0] != '.') return 0;
  const auto last = name.rfind('.');
  if (last == std::string::npos || name.size() - last != 7) return 0;
  const auto before = name.rfind('.', last - 1);
  if (before == std::string::npos || before == 0 || before + 1 == last) return 0;
  const std::string digits = name.substr(before + 1, last - before - 1);
  // At most nine digits fit any long, so stol cannot throw.
  if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) return 0;
  return std::stol(digits);
}

}  // namespace

std::string JournalPath(const std::string& dir) { return dir + kJournalName; }

std::string TemporaryTemplate(const std::string& path) {
  // In the same folder as its target, so the later rename stays within one file system. The form
  // must match what OwnerOf parses.
  return DirPart(path) + "." + NamePart(path) + "." + std::to_string(::getpid()) + ".XXXXXX";
}

// The temporaries' contents must be on disk already: only the journal and the folders are synced
// here.
void RenameWithJournal(const std::string& journal, const std::vector<std::pair<std::string, std::string>>& renames) {
  {
    // Written whole under a private name, then renamed into place: a journal
    // that is there is complete.
    std::string text;
    for (const auto& [temp, target] : renames) text += temp + "\t" + target + "\n";
    text += std::string(kComplete) + "\n";
    const std::string shown = "the journal of the changes in " + DirPart(journal);
    std::string templ = TemporaryTemplate(journal);
    const int fd = ::mkostemp(templ.data(), O_CLOEXEC);
    if (fd < 0) throw IoErrorFromErrno("Cannot write", shown);
    bool written = true;
    for (std::size_t done = 0; written && done < text.size();) {
      // A write may take only part of the text, so the loop goes on from `done`; a result of 0
      // counts as failure.
      const ssize_t n = Files().Write(fd, text.data() + done, text.size() - done);
      if (n < 0 && errno == EINTR) continue;
      written = n > 0;
      if (written) done += static_cast<std::size_t>(n);
    }
    written = written && Files().Sync(fd) == 0;
    const int err = errno;
    // Close stands first in the condition so that it runs even after a failed write.
    written = Files().Close(fd) == 0 && written;
    if (!written) {
      errno = err ? err : errno;
      const IoError error = IoErrorFromErrno("Cannot write", shown);
      ::unlink(templ.c_str());
      throw error;
    }
    if (Files().Rename(templ.c_str(), journal.c_str()) != 0) {
      const IoError error = IoErrorFromErrno("Cannot write", shown);
      ::unlink(templ.c_str());
      throw error;
    }
    // The journal's name must be on disk before the first rename, or a crash could leave some
    // targets replaced and no list of the rest.
    SyncFolderOf(journal);
  }
  for (const auto& [temp, target] : renames) {
    if (Files().Rename(temp.c_str(), target.c_str()) != 0) {
      // The journal stays in place here, so that RecoverJournal can finish the remaining renames.
      throw IoErrorFromErrno("Cannot replace", target + " (the next run that changes the lists finishes the change)");
    }
    SyncFolderOf(target);
  }
  ::unlink(journal.c_str());
  SyncFolderOf(journal);
}

int RecoverJournal(const std::string& journal) {
  if (!Exists(journal)) return 0;
  bool complete = false;
  const auto renames = ReadJournal(journal, complete);
  int done = 0;
  // Without its last line the list may be cut short, so none of it is carried out and the journal
  // is only deleted.
  if (complete) {
    for (const auto& [temp, target] : renames) {
      if (!Exists(temp)) continue;  // renamed before the process stopped
      // If this throws, the journal is kept for another try. With two of three renames done
      // earlier, only the third is made and the result is 1.
      ReplaceFile(temp, target);
      ++done;
    }
  }
  ::unlink(journal.c_str());
  SyncFolderOf(journal);
  return done;
}

int RemoveStaleTemporaries(const std::string& dir) {
  std::set<std::string> journaled;
  const std::string journal = JournalPath(dir);
  if (Exists(journal)) {
    bool complete = false;
    // Recovery still needs these files although their process is gone. Only names are kept, as the
    // folder listing below gives names.
    for (const auto& rename : ReadJournal(journal, complete)) journaled.insert(NamePart(rename.first));
  }
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return 0;
  std::vector<std::string> stale;
  while (const dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    const long pid = OwnerOf(name);
    if (pid <= 0 || journaled.count(name)) continue;
    // Signal 0 only asks whether the process exists. Any error but ESRCH, such as EPERM for
    // another user's process, keeps the file.
    if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;  // its process is still there
    stale.push_back(name);
  }
  ::closedir(d);
  // Deleted after the listing is closed, so the folder does not change while it is read.
  for (const std::string& name : stale) ::unlink((dir + name).c_str());
  return static_cast<int>(stale.size());
}

}  // namespace vp
