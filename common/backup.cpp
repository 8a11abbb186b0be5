/*
 * Copies files before a change and puts them back on undo, with all state kept on disk. A backup
 * is a folder of numbered copies and a manifest, built under a private name and renamed into place
 * once complete. The nth "replaced" line of the manifest belongs to the copy named n, so the
 * writer and UndoLastChange must count alike. The newest backup is the one whose name sorts last,
 * and undoing it deletes it, which exposes the one before.
 */
#include "common/backup.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <sstream>

#include "common/files.h"
#include "common/filesystem.h"
#include "common/journal.h"
#include "common/replacement.h"
#include "common/signals.h"
#include "common/textio.h"

namespace vp {
namespace {

// Cannot clash with the copies, whose names are plain numbers.
constexpr const char* kManifest = "manifest.txt";

// Writes `bytes` to the new file `path` and puts it on disk.
void WriteNew(const std::string& path, const std::string& bytes, const std::string& shown) {
  // O_EXCL makes an existing file an error instead of overwriting it, and mode 0600 keeps the copy
  // readable by its owner alone.
  const int fd = Files().Open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) throw IoErrorFromErrno("Cannot write the backup of", shown);
  // A write may take fewer bytes than asked, so the loop goes on from `done`; an interrupted call
  // is tried again.
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t n = Files().Write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // Built before Close, which may change errno.
      const IoError error = IoErrorFromErrno("Cannot write the backup of", shown);
      Files().Close(fd);
      throw error;
    }
    done += static_cast<std::size_t>(n);
  }
  // The sync result is held so that the descriptor is closed even when syncing failed.
  const bool synced = Files().Sync(fd) == 0;
  if (Files().Close(fd) != 0 || !synced) throw IoErrorFromErrno("Cannot write the backup of", shown);
}

// Names of the finished backups, oldest first; empty when the folder is missing or cannot be
// opened.
std::vector<std::string> BackupsIn(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* d = ::opendir(folder.c_str())) {
    while (const dirent* e = ::readdir(d)) {
      const std::string name = e->d_name;
      // Stamps begin with a digit, so this passes over ".", ".." and the ".building." folders.
      if (!name.empty() && name[0] >= '0' && name[0] <= '9') names.push_back(name);
    }
    ::closedir(d);
  }
  std::sort(names.begin(), names.end());  // the stamps sort as the times they name
  return names;
}

// Deletes a folder and its contents as far as it can: failures are not reported, and a missing
// path does nothing.
void RemoveTree(const std::string& path) {
  if (DIR* d = ::opendir(path.c_str())) {
    while (const dirent* e = ::readdir(d)) {
      const std::string name = e->d_name;
      if (name == "." || name == "..") continue;
      const std::string child = path + "/" + name;
      struct stat st;
      // lstat does not follow links, so a link to a folder is itself unlinked and the folder it
      // points to keeps its contents.
      if (::lstat(child.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        RemoveTree(child);
      } else {
        ::unlink(child.c_str());
      }
    }
    ::closedir(d);
  }
  ::rmdir(path.c_str());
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
  std::string path;
};

struct Manifest {
  std::string what, when;
  std::vector<Entry> entries;
};

// Entries keep the order of their lines, which UndoLastChange needs to match them with the
// numbered copies. Lines without a tab and unknown keys are skipped; the first tab splits, so a
// value may contain more.
Manifest ReadManifest(const std::string& backup) {
  Manifest m;
  std::istringstream in(ReadFileBytes(backup + "/" + kManifest));
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    const std::string key = line.substr(0, tab), value = line.substr(tab + 1);
    if (key == "what") m.what = value;
    if (key == "when") m.when = value;
    if (key == "replaced" || key == "created") m.entries.push_back({key == "created", value});
  }
  return m;
}

// Reverses the shortening in BackUpBeforeChange: a path stored relative gets `dir` in front, one
// outside `dir` was stored whole. `dir` must end with '/'.
std::string Absolute(const std::string& dir, const std::string& path) {
  return !path.empty() && path[0] == '/' ? path : dir + path;
}

}  // namespace

void BackUpBeforeChange(const std::string& dir, const std::vector<std::string>& targets, const std::string& what) {
  const std::string folder = dir + kBackupFolder;
  if (::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) throw IoErrorFromErrno("Cannot create", folder);
  const std::time_t now = std::time(nullptr);
  // Named by the time, and always after the newest backup, so that names sort
  // in the order the changes were made (even within a second, or when the
  // clock went back).
  std::string name = Stamp(now, "%Y%m%d-%H%M%S");
  const std::vector<std::string> earlier = BackupsIn(folder);
  if (!earlier.empty() && name <= earlier.back()) {
    const std::string& newest = earlier.back();
    const std::string base = newest.substr(0, name.size());
    // If the newest backup is a plain stamp S, the count is 1 and the new name S-000002; after
    // that comes S-000003. The zeros keep text order equal to number order.
    const int count = newest.size() > base.size() + 1 ? std::atoi(newest.c_str() + base.size() + 1) : 1;
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "-%06d", count + 1);
    name = base + suffix;
  }
  // Built under a private name and renamed when complete: a backup half made is never undone.
  const std::string building = folder + "/.building." + std::to_string(::getpid());
  // Clears what an earlier process with the same id may have left, since the mkdir below fails on
  // an existing folder.
  RemoveTree(building);
  if (::mkdir(building.c_str(), 0700) != 0) throw IoErrorFromErrno("Cannot back up the files about to change in", folder);
  try {
    std::string manifest = "what\t" + what + "\r\nwhen\t" + Stamp(now, "%Y-%m-%d %H:%M:%S") + "\r\n";
    int index = 0;
    for (const std::string& target : targets) {
      const std::string shown = DisplayName(target);
      const std::string relative = target.rfind(dir, 0) == 0 ? target.substr(dir.size()) : target;
      // A missing target gets a manifest line but uses up no number. For targets A, B and C with B
      // missing, A is copied to 1 and C to 2.
      if (!Exists(target)) {
        manifest += "created\t" + relative + "\r\n";
        continue;
      }
      WriteNew(building + "/" + std::to_string(++index), ReadFileBytes(target), shown);
      manifest += "replaced\t" + relative + "\r\n";
    }
    WriteNew(building + "/" + kManifest, manifest, folder);
    SyncFolderOf(building + "/" + kManifest);
    const SignalsHeld held;  // as every rename of a change of the lists
    // Up to this rename BackupsIn cannot see the backup; it comes after the copies and manifest
    // are written and synced.
    ReplaceFile(building, folder + "/" + name);
  } catch (const IoError& e) {
    RemoveTree(building);
    // Named by the folder the user knows, not the private one being built.
    const std::string why = e.what();
    // Keeps the text from the last ": " on, the reason at the end of the message, and drops the
    // private path before it.
    const std::size_t colon = why.rfind(": ");
    throw IoError("Cannot back up the files about to change in " + DisplayName(folder) +
                  (colon == std::string::npos ? std::string() : why.substr(colon)));
  }
  std::vector<std::string> kept = BackupsIn(folder);
  // The oldest go first, counting the backup just made. Names leave `kept` even if the deletion
  // fails, so the loop ends.
  while (kept.size() > kMaxBackups) {
    RemoveTree(folder + "/" + kept.front());
    kept.erase(kept.begin());
  }
}

Undone LastChange(const std::string& dir) {
  Undone u;
  const std::string folder = dir + kBackupFolder;
  const std::vector<std::string> backups = BackupsIn(folder);
  if (backups.empty()) return u;
  const Manifest m = ReadManifest(folder + "/" + backups.back());
  u.found = true;
  u.what = m.what;
  u.when = m.when;
  for (const Entry& e : m.entries) (e.created ? u.removed : u.restored).push_back(Absolute(dir, e.path));
  return u;
}

Undone UndoLastChange(const std::string& dir) {
  const std::string folder = dir + kBackupFolder;
  const std::vector<std::string> backups = BackupsIn(folder);
  if (backups.empty()) return {};
  const std::string backup = folder + "/" + backups.back();
  const Manifest m = ReadManifest(backup);
  Undone u;
  u.found = true;
  u.what = m.what;
  u.when = m.when;
  // All replacements are prepared before any is committed, so a copy that cannot be read throws
  // while the user's files are still unchanged.
  ReplacementSet restore;
  int index = 0;
  for (const Entry& e : m.entries) {
    const std::string path = Absolute(dir, e.path);
    if (e.created) {
      u.removed.push_back(path);
      continue;
    }
    auto file = std::make_unique<ReplacementFile>();
    file->Begin(path, FileEncoding::Utf8);  // written as given, with no mark of its own
    // The number rises for replaced entries alone, as it did when the copies were made.
    file->Write(ReadFileBytes(backup + "/" + std::to_string(++index)));  // the bytes as they were
    file->Finish();
    restore.Add(std::move(file));
    u.restored.push_back(path);
  }
  restore.CommitAll(true);
  for (const std::string& path : u.removed) {
    // A file already gone is no error, so an undo that failed partway can be run again.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) throw IoErrorFromErrno("Cannot remove", path);
  }
  // Comes last: a throw in any earlier step leaves the backup there for another try.
  RemoveTree(backup);
  return u;
}

}  // namespace vp
