#include "common/journal.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <set>
#include <sstream>

#include "common/files.h"
#include "common/filesystem.h"
#include "common/ownfiles.h"
#include "common/textio.h"
#include "common/writablefile.h"

namespace vp {
namespace {

constexpr const char* kPrefix = ".durad-journal";
constexpr const char* kHeader = "durad journal 1";
constexpr const char* kComplete = "complete";

// A journal as read back: what its change does in its own folder, and where
// the rest of the change lies.
struct Journal {
  std::string change;   // the change's id, the same in each of its journals
  std::string primary;  // the primary folder, absolute
  bool listsLocked = false;
  std::vector<std::string> others;  // the primary's: the other folders, absolute
  FolderChange here;
  bool legacy = false;  // written by an earlier version: full paths, no header
};

std::string AbsoluteFolder(const std::string& dir) { return DirPart(ResolvedPath(dir + kPrefix)); }

std::string Folder(const std::string& dir) { return dir.empty() ? "./" : dir; }

std::string JournalText(const FolderChange& change, const std::string& id, const std::string& primary,
                        bool listsLocked, const std::vector<std::string>& others) {
  std::string text = std::string(kHeader) + "\r\nchange " + id + "\r\nprimary " + primary + "\r\nlocked " +
                     (listsLocked ? "yes" : "no") + "\r\n";
  for (const std::string& folder : others) text += "folder " + folder + "\r\n";
  for (const auto& [temp, target] : change.renames) text += "rename " + temp + "\t" + target + "\r\n";
  for (const std::string& name : change.removals) text += "remove " + name + "\r\n";
  return text + kComplete + "\r\n";
}

// Reads the journal of an earlier version: "temporary<TAB>target" lines with
// full paths, then "complete". Only entries of its own folder are taken.
bool ParseLegacy(const std::string& bytes, const std::string& dir, Journal& j) {
  std::istringstream in(bytes);
  const std::string here = AbsoluteFolder(Folder(dir));
  bool complete = false;
  for (std::string line; std::getline(in, line);) {
    if (line == kComplete) {
      complete = true;
      break;
    }
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos) return false;
    const std::string temp = line.substr(0, tab), target = line.substr(tab + 1);
    if (AbsoluteFolder(Folder(DirPart(temp))) != here || AbsoluteFolder(Folder(DirPart(target))) != here) return false;
    j.here.renames.emplace_back(NamePart(temp), NamePart(target));
  }
  j.legacy = true;
  j.primary = here;
  j.listsLocked = true;
  return complete;
}

// False when the journal is not whole and well formed: it is then not acted on.
bool Parse(const std::string& bytes, const std::string& dir, bool legacy, Journal& j) {
  if (legacy) return ParseLegacy(bytes, dir, j);
  std::istringstream in(bytes);
  std::string line;
  if (!std::getline(in, line) || line != std::string(kHeader) + "\r") return false;
  bool complete = false;
  while (std::getline(in, line)) {
    if (line.empty() || line.back() != '\r') return false;
    line.pop_back();
    if (line == kComplete) {
      complete = true;
      break;
    }
    const std::size_t space = line.find(' ');
    if (space == std::string::npos) return false;
    const std::string key = line.substr(0, space), value = line.substr(space + 1);
    if (key == "change") {
      j.change = value;
    } else if (key == "primary" && !value.empty() && value[0] == '/') {
      j.primary = WithTrailingSlash(value);
    } else if (key == "locked") {
      j.listsLocked = value == "yes";
    } else if (key == "folder" && !value.empty() && value[0] == '/') {
      j.others.push_back(WithTrailingSlash(value));
    } else if (key == "rename") {
      const std::size_t tab = value.find('\t');
      if (tab == std::string::npos) return false;
      const std::string temp = value.substr(0, tab), target = value.substr(tab + 1);
      // Only the program's own temporaries, over names of this folder.
      if (!IsBareName(target) || TemporaryOwner(temp) == 0) return false;
      j.here.renames.emplace_back(temp, target);
    } else if (key == "remove") {
      if (!IsBareName(value)) return false;
      j.here.removals.push_back(value);
    } else {
      return false;
    }
  }
  return complete && !j.change.empty() && !j.primary.empty() && in.peek() == EOF;
}

// `path` still names the file open as `fd`.
bool SameOpenFile(int fd, const std::string& path) {
  struct stat a, b;
  return ::fstat(fd, &a) == 0 && ::lstat(path.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Writes the journal `name` in `dir` whole under a temporary name, on disk,
// and renames it into place, holding its lock: returned open, so that no
// other process acts on it while this one commits. Throws IoError.
WritableFile WriteJournal(const std::string& dir, const std::string& name, const std::string& text) {
  const std::string path = dir + name;
  const std::string shown = "the journal of the changes in " + Folder(dir);
  const std::string temp = NewTemporaryName(path);
  WritableFile file(Files().Open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (!file.IsOpen()) throw IoErrorFromErrno("Cannot write", shown);
  ::flock(file.fd(), LOCK_EX);
  try {
    // The temporaries it names have names on disk before it does: a journal
    // that survives a power loss finds every file it names.
    if (!file.Append(text) || !file.Sync()) throw IoErrorFromErrno("Cannot write", shown);
    SyncFolderOf(path);
    if (Files().Rename(temp.c_str(), path.c_str()) != 0) throw IoErrorFromErrno("Cannot write", shown);
  } catch (const IoError&) {
    Files().Unlink(temp.c_str());
    throw;
  }
  SyncFolderOf(path);
  return file;
}

// Carries out what a journal names in its folder: each temporary still there
// renamed over its target, each file to remove removed. Returns how many.
// `recovering`: the journal was read back, and a temporary that is not a
// plain file of a trusted owner (another user may have put one in its place)
// is passed over.
int Apply(const FolderChange& change, bool recovering, bool legacy = false) {
  int done = 0;
  for (const auto& [temp, target] : change.renames) {
    const std::string from = change.dir + temp;
    if (!Exists(from)) continue;  // renamed before the process stopped
    if (recovering && (!OwnFileProblem(from).empty() || (!legacy && TemporaryOwner(temp) == 0))) continue;
    if (Files().Rename(from.c_str(), (change.dir + target).c_str()) != 0) {
      throw IoErrorFromErrno("Cannot replace", change.dir + target);
    }
    ++done;
  }
  for (const std::string& name : change.removals) {
    const std::string path = change.dir + name;
    if (Files().Unlink(path.c_str()) == 0) {
      ++done;
    } else if (errno != ENOENT) {
      throw IoErrorFromErrno("Cannot remove", path);
    }
  }
  if (done > 0) SyncFolderOf(change.dir + kPrefix);
  return done;
}

void RemoveJournal(const std::string& path) {
  if (Files().Unlink(path.c_str()) != 0 && errno != ENOENT) throw IoErrorFromErrno("Cannot remove", path);
  SyncFolderOf(path);
}

// Opens, locks and reads the journal `name` of `dir`. Returns false, with
// `why` set when it should be reported, when it is not to be acted on now.
bool Take(const std::string& dir, const std::string& name, WritableFile& held, Journal& j, std::string& why) {
  const std::string path = dir + name;
  held = WritableFile(Files().Open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!held.IsOpen()) {
    why = errno == ENOENT ? "" : errno == ELOOP ? "is a link" : "cannot be read";
    return false;
  }
  if (::flock(held.fd(), LOCK_EX | LOCK_NB) != 0) return false;  // its process is still committing
  if (!Exists(path)) return false;  // finished meanwhile by the process that held it
  // Judged on the very file that was opened and locked.
  std::string bytes;
  if (const std::string problem = ReadOwnFile(path, bytes); !problem.empty() || !SameOpenFile(held.fd(), path)) {
    why = problem.empty() ? "was replaced meanwhile" : problem;
    return false;
  }
  j.here.dir = dir;
  if (!Parse(bytes, dir, name == kPrefix, j)) {
    why = "is damaged";
    return false;
  }
  return true;
}

bool IsJournalName(const std::string& name) {
  return name == kPrefix || (name.rfind(std::string(kPrefix) + "-", 0) == 0 && IsBareName(name));
}

std::vector<std::string> Entries(const std::string& dir) {
  std::vector<std::string> names;
  if (DIR* d = ::opendir(Folder(dir).c_str())) {
    while (const dirent* e = ::readdir(d)) names.emplace_back(e->d_name);
    ::closedir(d);
  }
  return names;
}

// The journal of the same change in another folder of it, finished there.
int FinishOther(const std::string& folder, const std::string& name, const std::string& change,
                const std::string& primary) {
  WritableFile held;
  Journal j;
  std::string why;
  if (!Take(folder, name, held, j, why) || j.change != change || j.primary != primary) return 0;
  const int done = Apply(j.here, true);
  RemoveJournal(folder + name);
  return done;
}

}  // namespace

void CommitWithJournal(const std::vector<FolderChange>& folders, bool listsLocked, bool& committed) {
  committed = false;
  static int changes = 0;
  const std::string id = RunMark() + "-" + std::to_string(++changes);
  const std::string name = std::string(kPrefix) + "-" + id;
  const std::string primary = AbsoluteFolder(Folder(folders.front().dir));
  std::vector<std::string> others;
  for (std::size_t i = 1; i < folders.size(); ++i) others.push_back(AbsoluteFolder(Folder(folders[i].dir)));
  std::vector<WritableFile> held;
  std::vector<std::string> written;
  try {
    // The other folders' journals first: the primary's, once on disk, commits.
    for (std::size_t i = 1; i < folders.size(); ++i) {
      held.push_back(WriteJournal(folders[i].dir, name, JournalText(folders[i], id, primary, listsLocked, {})));
      written.push_back(folders[i].dir + name);
    }
    held.push_back(WriteJournal(folders.front().dir, name, JournalText(folders.front(), id, primary, listsLocked, others)));
  } catch (const IoError&) {
    for (const std::string& journal : written) {
      Files().Unlink(journal.c_str());
      try {
        SyncFolderOf(journal);
      } catch (const IoError&) {
      }
    }
    throw;
  }
  committed = true;
  try {
    for (std::size_t i = 1; i < folders.size(); ++i) Apply(folders[i], false);
    Apply(folders.front(), false);
  } catch (const IoError& e) {
    throw IoError(std::string(e.what()) + " (the next run that changes the lists, or durad-cli recover, finishes the change)");
  }
  for (const std::string& journal : written) RemoveJournal(journal);
  RemoveJournal(folders.front().dir + name);
}

Recovery RecoverFolder(const std::string& dir, bool listsLocked) {
  Recovery r;
  const std::string here = AbsoluteFolder(Folder(dir));
  std::set<std::string> named;  // temporaries of journals left where they are
  const std::vector<std::string> entries = Entries(dir);
  for (const std::string& name : entries) {
    if (!IsJournalName(name)) continue;
    WritableFile held;
    Journal j;
    std::string why;
    const bool taken = Take(dir, name, held, j, why);
    if (!taken || (j.primary == here && j.listsLocked && !listsLocked)) {
      if (!why.empty()) r.leftAlone.push_back(name + " " + why);
      for (const auto& rename : j.here.renames) named.insert(rename.first);
      continue;
    }
    if (j.primary == here) {
      for (const std::string& other : j.others) r.putInPlace += FinishOther(other, name, j.change, here);
      r.putInPlace += Apply(j.here, true, j.legacy);
    } else if (Exists(j.primary + name)) {
      r.putInPlace += Apply(j.here, true);  // committed: the primary journal finishes the rest
    } else {
      for (const auto& [temp, target] : j.here.renames) {
        const std::string path = dir + temp;
        if (TemporaryOwner(temp) > 0 && OwnFileProblem(path).empty() && Files().Unlink(path.c_str()) == 0) ++r.rolledBack;
      }
    }
    RemoveJournal(dir + name);
  }
  for (const std::string& name : entries) {
    if (TemporaryOwner(name) <= 0 || named.count(name)) continue;
    // Only a run of this machine that is gone: its process is not there.
    const std::size_t mark = name.rfind(".durad-") + std::string(".durad-").size();
    if (GoneRunOf(name.substr(mark, name.size() - 7 - mark)) == 0) continue;
    const std::string path = dir + name;
    if (OwnFileProblem(path).empty() && Files().Unlink(path.c_str()) == 0) ++r.staleTemporaries;
  }
  return r;
}

}  // namespace vp
