#include "common/backup.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <sstream>

#include "common/files.h"
#include "common/filesystem.h"
#include "common/hash.h"
#include "common/journal.h"
#include "common/ownfiles.h"
#include "common/replacement.h"
#include "common/signals.h"
#include "common/textio.h"
#include "common/writablefile.h"

namespace vp {

// RemoveBackupLeftovers, passing over the backup named `kept`.
int RemoveLeftoversBut(const std::string& dir, const std::string& kept);

namespace {

constexpr const char* kManifest = "manifest.txt";
constexpr const char* kUndoneMark = "undone";  // in a backup whose change was undone
constexpr const char* kBuilding = ".building-";
constexpr const char* kRemoving = ".removing-";
// In a backup from when it is made until its change commits, which removes
// it: a backup of a change that never happened is not undone.
constexpr const char* kPending = "pending";

// The lists folder's owner, group and mode, which its backups take (but
// for the mode's group and other write bits): whoever may change the lists
// there may read and undo the change, and nobody but its owner may change a
// backup, whose manifest says what an undo writes and removes.
struct Likeness {
  uid_t uid = 0;
  gid_t gid = 0;
  mode_t mode = 0700;
};

Likeness LikenessOf(const std::string& dir) {
  Likeness like;
  struct stat st;
  if (::stat(dir.empty() ? "." : dir.c_str(), &st) == 0) {
    like.uid = st.st_uid;
    like.gid = st.st_gid;
    like.mode = (st.st_mode & 0755) | 0700;
  }
  return like;
}

// Gives the open file or folder `fd` the lists folder's owner where this
// process may (root may), else its group where it may, and `mode`. By
// descriptor: a name another user swaps meanwhile is never changed.
void TakeLikeness(int fd, const Likeness& like, mode_t mode) {
  if (::geteuid() == 0) {
    if (::fchown(fd, like.uid, like.gid) != 0) {
    }
  } else if (::fchown(fd, static_cast<uid_t>(-1), like.gid) != 0) {
  }
  if (::fchmod(fd, mode) != 0) {
  }
}

void MakeFolder(const std::string& path, const Likeness& like) {
  if (Files().Mkdir(path.c_str(), 0700) != 0) throw IoErrorFromErrno("Cannot create", path);
  const int fd = Files().Open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) throw IoErrorFromErrno("Cannot create", path);
  TakeLikeness(fd, like, like.mode);
  Files().Close(fd);
}

// Writes `bytes` to the new file `path` and puts it on disk.
void WriteNew(const std::string& path, const std::string& bytes, const std::string& shown, const Likeness& like) {
  WritableFile file(Files().Open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (!file.IsOpen()) throw IoErrorFromErrno("Cannot write the backup of", shown);
  TakeLikeness(file.fd(), like, like.mode & 0644);
  if (!file.Append(bytes) || !file.Sync() || !file.Close()) throw IoErrorFromErrno("Cannot write the backup of", shown);
}

// What a file holds, in a few characters: its size and a hash of its bytes;
// "none" for no file.
std::string Fingerprint(const std::string& path) {
  if (!Exists(path)) return "none";
  const std::string bytes = ReadFileBytes(path);
  char text[48];
  std::snprintf(text, sizeof text, "%zu-%016llx", bytes.size(), static_cast<unsigned long long>(HashWord(bytes)));
  return text;
}

// "20261218-104512" or "20261218-104512-000002".
bool IsBackupName(const std::string& name) {
  auto digits = [&](std::size_t from, std::size_t n) {
    for (std::size_t i = from; i < from + n; ++i) {
      if (name[i] < '0' || name[i] > '9') return false;
    }
    return true;
  };
  if (name.size() != 15 && name.size() != 22) return false;
  if (!digits(0, 8) || name[8] != '-' || !digits(9, 6)) return false;
  return name.size() == 15 || (name[15] == '-' && digits(16, 6));
}

std::vector<std::string> Entries(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* d = ::opendir(folder.c_str())) {
    while (const dirent* e = ::readdir(d)) names.emplace_back(e->d_name);
    ::closedir(d);
  }
  return names;
}

// The backups of `folder`, oldest first; anything else there is not looked at.
std::vector<std::string> BackupsIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const std::string& name : Entries(folder)) {
    if (IsBackupName(name) && OwnFolderProblem(folder + "/" + name).empty()) names.push_back(name);
  }
  std::sort(names.begin(), names.end());  // the stamps sort as the times they name
  return names;
}

// Removes the entry `name` of the open folder `parent` and, for a folder,
// what it holds, by descriptor: a link met anywhere is removed, never
// followed, also one swapped in for a folder meanwhile.
void RemoveAt(int parent, const std::string& name) {
  const int fd = ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    Files().UnlinkAt(parent, name.c_str(), 0);
    return;
  }
  if (DIR* d = ::fdopendir(fd)) {
    std::vector<std::string> names;
    while (const dirent* e = ::readdir(d)) {
      if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.emplace_back(e->d_name);
    }
    for (const std::string& child : names) RemoveAt(::dirfd(d), child);
    ::closedir(d);
  } else {
    ::close(fd);
  }
  Files().UnlinkAt(parent, name.c_str(), AT_REMOVEDIR);
}

// Removes a backup's folder: first out of sight under a private name, so
// that one stopped halfway is never taken for a backup, then piece by piece.
void RemoveTree(const std::string& path) {
  static int removed = 0;
  const std::string folder = DirPart(path);
  const std::string hidden = std::string(kRemoving) + RunMark() + "-" + std::to_string(++removed);
  std::string name = NamePart(path);
  {
    const SignalsHeld held;  // as every rename of a change of the lists
    if (Files().Rename(path.c_str(), (folder + hidden).c_str()) == 0) name = hidden;
  }
  const int parent = Files().Open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (parent < 0) return;
  RemoveAt(parent, name);
  Files().Close(parent);
}

std::string Stamp(std::time_t now, const char* format) {
  std::tm local{};
  localtime_r(&now, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, format, &local);
  return buf;
}

struct Entry {
  bool created = false;
  std::string name;  // a file of the lists' folder
  std::string left;  // what the change left in it; "" when not known
  int copy = 0;      // the number of its copy, for a replaced file
};

struct Manifest {
  std::string what, when;
  std::vector<Entry> entries;
};

// Reads a backup's manifest; returns why it cannot be used, "" when it can.
std::string ReadManifest(const std::string& backup, Manifest& m) {
  std::string bytes;
  if (const std::string problem = ReadOwnFile(backup + "/" + kManifest, bytes); !problem.empty()) {
    return "its manifest " + problem;
  }
  std::istringstream in(bytes);
  int copies = 0;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> fields;
    for (std::size_t at = 0;;) {
      const std::size_t tab = line.find('\t', at);
      fields.push_back(line.substr(at, tab == std::string::npos ? std::string::npos : tab - at));
      if (tab == std::string::npos) break;
      at = tab + 1;
    }
    const std::string& key = fields[0];
    if (fields.size() < 2) return "its manifest is not one";
    if (key == "what" || key == "when") {
      (key == "what" ? m.what : m.when) = fields[1];
    } else if ((key == "replaced" || key == "created") && fields.size() <= 3) {
      if (!IsBareName(fields[1])) return "its manifest names a file outside the lists' folder";
      Entry e{key == "created", fields[1], fields.size() == 3 ? fields[2] : std::string(), 0};
      if (!e.created) {
        e.copy = ++copies;
        if (const std::string problem = OwnFileProblem(backup + "/" + std::to_string(e.copy)); !problem.empty()) {
          return "the copy of " + e.name + " " + problem;
        }
      }
      m.entries.push_back(e);
    } else {
      return "its manifest is not one";
    }
  }
  if (m.what.empty() || m.when.empty() || m.entries.empty()) return "its manifest is not whole";
  return {};
}

}  // namespace

std::vector<std::string> BackUpBeforeChange(const std::string& dir, ReplacementSet& change, const std::string& what) {
  const std::vector<std::pair<std::string, std::string>> planned = change.Planned();
  std::vector<std::string> outside;
  const std::string folder = dir + kBackupFolder;
  const Likeness like = LikenessOf(dir);
  const std::string shownFolder = DisplayName(folder);
  struct stat st;
  if (::lstat(folder.c_str(), &st) != 0) {
    MakeFolder(folder, like);
  } else if (const std::string problem = OwnFolderProblem(folder); !problem.empty()) {
    throw IoError("Cannot back up the files about to change in " + shownFolder + ": it " + problem);
  }
  const std::time_t now = std::time(nullptr);
  // Named by the time, and always after the newest backup, so that names sort
  // in the order the changes were made (even within a second, or when the
  // clock went back).
  std::string name = Stamp(now, "%Y%m%d-%H%M%S");
  const std::vector<std::string> earlier = BackupsIn(folder);
  if (!earlier.empty() && name <= earlier.back()) {
    const std::string& newest = earlier.back();
    const std::string base = newest.substr(0, name.size());
    const int count = newest.size() > base.size() + 1 ? std::atoi(newest.c_str() + base.size() + 1) : 1;
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "-%06d", count + 1);
    name = base + suffix;
  }
  // Built under a private name and renamed when complete: a backup half made is never undone.
  static int made = 0;
  const std::string building = folder + "/" + kBuilding + RunMark() + "-" + std::to_string(++made);
  try {
    MakeFolder(building, like);
    std::string manifest = "what\t" + what + "\r\nwhen\t" + Stamp(now, "%Y-%m-%d %H:%M:%S") + "\r\n";
    int index = 0;
    for (const auto& [target, replacement] : planned) {
      const std::string shown = DisplayName(target);
      const std::string bare = target.rfind(dir, 0) == 0 ? target.substr(dir.size()) : target;
      if (!IsBareName(bare)) {
        outside.push_back(target);
        continue;
      }
      // What another user's link points to is not this user's to copy (nor to replace).
      if (ReplacementProblem(target) == "is another user's link") {
        throw IoError("Cannot back up " + shown + ": it is another user's link");
      }
      const std::string left = replacement.empty() ? "none" : Fingerprint(replacement);
      if (!Exists(target)) {
        if (!replacement.empty()) manifest += "created\t" + bare + "\t" + left + "\r\n";
        continue;
      }
      WriteNew(building + "/" + std::to_string(++index), ReadFileBytes(target), shown, like);
      manifest += "replaced\t" + bare + "\t" + left + "\r\n";
    }
    if (index == 0 && manifest.find("\ncreated\t") == std::string::npos) {
      RemoveTree(building);  // nothing of the lists' folder changes: nothing to undo
      return outside;
    }
    WriteNew(building + "/" + kManifest, manifest, folder, like);
    WriteNew(building + "/" + kPending, RunMark() + "\r\n", folder, like);
    SyncFolderOf(building + "/" + kManifest);
    const SignalsHeld held;  // as every rename of a change of the lists
    ReplaceFile(building, folder + "/" + name);
    change.Remove(folder + "/" + name + "/" + kPending);
  } catch (const IoError& e) {
    RemoveTree(building);
    // Named by the folder the user knows, not the private one being built.
    const std::string why = e.what();
    const std::size_t colon = why.rfind(": ");
    throw IoError("Cannot back up the files about to change in " + shownFolder +
                  (colon == std::string::npos ? std::string() : why.substr(colon)));
  }
  RemoveLeftoversBut(dir, name);  // not the backup just made, which its change has yet to commit
  std::vector<std::string> kept = BackupsIn(folder);
  while (kept.size() > kMaxBackups) {
    RemoveTree(folder + "/" + kept.front());
    kept.erase(kept.begin());
  }
  return outside;
}

int RemoveBackupLeftovers(const std::string& dir) { return RemoveLeftoversBut(dir, ""); }

int RemoveLeftoversBut(const std::string& dir, const std::string& kept) {
  const std::string folder = dir + kBackupFolder;
  if (!Exists(folder) || !OwnFolderProblem(folder).empty()) return 0;
  int removed = 0;
  // Backups half built or half removed by runs now gone.
  for (const std::string& name : Entries(folder)) {
    std::size_t mark = 0;  // where the run's mark begins, after the prefix
    for (const char* prefix : {kBuilding, kRemoving}) {
      if (name.rfind(prefix, 0) == 0) mark = std::string(prefix).size();
    }
    if (mark == 0 || GoneRunOf(name.substr(mark)) == 0 || !OwnFolderProblem(folder + "/" + name).empty()) continue;
    RemoveTree(folder + "/" + name);
    ++removed;
  }
  for (const std::string& name : BackupsIn(folder)) {
    if (name == kept) continue;
    const std::string backup = folder + "/" + name;
    // Backups whose change was undone, where the undo stopped before it
    // removed them, and backups of changes that never committed.
    std::string mark;
    const bool pending = Exists(backup + "/" + kPending) && ReadOwnFile(backup + "/" + kPending, mark).empty() &&
                         GoneRunOf(mark) != 0;
    if (Exists(backup + "/" + kUndoneMark) || pending) {
      RemoveTree(backup);
      ++removed;
      continue;
    }
    // An undo stopped before its commit: its mark's temporary and journal.
    const Recovery r = RecoverFolder(backup + "/", true);
    removed += r.rolledBack + r.staleTemporaries;
  }
  return removed;
}

Undone LastChange(const std::string& dir) {
  Undone u;
  const std::string folder = dir + kBackupFolder;
  if (!Exists(folder) || !OwnFolderProblem(folder).empty()) return u;
  const std::vector<std::string> backups = BackupsIn(folder);
  for (auto at = backups.rbegin(); at != backups.rend(); ++at) {
    const std::string backup = folder + "/" + *at;
    if (Exists(backup + "/" + kUndoneMark) || Exists(backup + "/" + kPending)) continue;  // undone, or never done
    Manifest m;
    if (const std::string problem = ReadManifest(backup, m); !problem.empty()) {
      u.skipped.push_back(*at + " is damaged (" + problem + ")");
      continue;
    }
    u.found = true;
    u.backup = *at;
    u.what = m.what;
    u.when = m.when;
    for (const Entry& e : m.entries) {
      const std::string path = dir + e.name;
      (e.created ? u.removed : u.restored).push_back(path);
      if (!e.left.empty() && Fingerprint(path) != e.left) u.changedSince.push_back(path);
    }
    return u;
  }
  return u;
}

Undone UndoLastChange(const std::string& dir, const Undone& last) {
  const std::string backup = dir + kBackupFolder + "/" + last.backup;
  Manifest m;
  if (!last.found || !IsBackupName(last.backup) || !OwnFolderProblem(backup).empty() ||
      Exists(backup + "/" + kUndoneMark) || Exists(backup + "/" + kPending)) {
    throw IoError("Cannot undo: the backup " + DisplayName(backup) + " is gone");
  }
  if (const std::string problem = ReadManifest(backup, m); !problem.empty()) {
    throw IoError("Cannot undo: the backup " + DisplayName(backup) + " is damaged (" + problem + ")");
  }
  Undone u = last;
  ReplacementSet restore;
  restore.UnderListsLock(dir);
  for (const Entry& e : m.entries) {
    const std::string path = dir + e.name;
    if (e.created) {
      restore.Remove(path);
      continue;
    }
    auto file = std::make_unique<ReplacementFile>();
    file->Begin(path, FileEncoding::Utf8);  // written as given, with no mark of its own
    std::string bytes;  // as they were, read from the very copy checked
    if (const std::string problem = ReadOwnFile(backup + "/" + std::to_string(e.copy), bytes); !problem.empty()) {
      throw IoError("Cannot undo: the copy of " + DisplayName(path) + " in " + DisplayName(backup) + " " + problem);
    }
    file->Write(bytes);
    file->Finish();
    restore.Add(std::move(file));
  }
  // Marked undone in the same change: an undo stopped at any moment is either
  // not done, and is done again next time, or done, and the next undo goes on
  // to the change before.
  auto mark = std::make_unique<ReplacementFile>();
  mark->Begin(backup + "/" + kUndoneMark, FileEncoding::Utf8);
  mark->Write("undone\r\n");
  mark->Finish();
  restore.Add(std::move(mark));
  restore.CommitAll();
  RemoveTree(backup);
  return u;
}

}  // namespace vp
