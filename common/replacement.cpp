#include "common/replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

#include "common/files.h"
#include "common/filesystem.h"
#include "common/journal.h"
#include "common/ownfiles.h"
#include "common/signals.h"
#include "common/writablefile.h"

namespace vp {
namespace {

// The file a name finally stands for: a symlink is followed, to any depth,
// also to a file it names that does not exist yet; but only a link of the
// user's own (or root's): one another user planted is not followed, so the
// link itself is what gets replaced.
std::string ResolveLinks(std::string path) {
  for (int depth = 0; depth < 40; ++depth) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    if (st.st_uid != ::geteuid() && st.st_uid != 0) return path;
    char target[PATH_MAX];
    const ssize_t n = ::readlink(path.c_str(), target, sizeof target - 1);
    if (n <= 0) return path;
    const std::string to(target, static_cast<std::size_t>(n));
    path = to[0] == '/' ? to : DirPart(path) + to;
  }
  return path;  // a loop of links: the rename will fail with the system's word for it
}

// Copies the bytes of `from` (if it exists) to the open file `fd`.
void CopyInto(const std::string& from, int fd, const std::string& fdName) {
  const int in = Files().Open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) {
    if (errno == ENOENT) return;
    throw IoErrorFromErrno("Cannot open", from);
  }
  std::vector<char> buf(1 << 16);
  for (;;) {
    const ssize_t n = Files().Read(in, buf.data(), buf.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const IoError error = IoErrorFromErrno("Cannot read", from);
      Files().Close(in);
      throw error;
    }
    if (n == 0) break;
    if (!WriteAll(fd, buf.data(), static_cast<std::size_t>(n))) {
      const IoError error = IoErrorFromErrno("Cannot write", fdName);
      Files().Close(in);
      throw error;
    }
  }
  if (Files().Close(in) != 0) throw IoErrorFromErrno("Cannot read", from);
}

// The error as the user should read it: naming the file they asked for, never
// the private file written in its place.
IoError ForTarget(const IoError& e, const std::string& temp, const std::string& target) {
  std::string text = e.what();
  for (const std::string& hidden : {temp}) {
    if (hidden.empty()) continue;
    for (std::size_t at = 0; (at = text.find(hidden, at)) != std::string::npos; at += target.size()) {
      text.replace(at, hidden.size(), target);
    }
  }
  const std::string renamed = "Cannot rename " + target + " to " + target;
  if (text.compare(0, renamed.size(), renamed) == 0) text.replace(0, renamed.size(), "Cannot replace " + target);
  return IoError(text);
}

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

FileEncoding EncodingForAppending(const std::string& dest, FileEncoding from) {
  if (!IsFile(dest)) return from;
  TextSource text(dest, ReadEncoding::Auto);
  std::vector<char> buf(1 << 16);
  bool empty = true;
  while (text.Read(buf.data(), buf.size()) > 0) empty = false;
  if (empty) return from;
  const FileEncoding own = text.decoder().encoding();
  const bool fromUtf8 = from == FileEncoding::Utf8 || from == FileEncoding::Utf8Bom;
  if (text.decoder().ascii() && own == FileEncoding::Windows1252 && fromUtf8) return FileEncoding::Utf8;
  return own;
}

std::string CreatePrivateFileBeside(const std::string& path, int& fd) {
  // The name carries the run's own mark: a later run that finds it after this
  // process is gone knows it for a leftover of this program (RecoverFolder).
  std::string name;
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = NewTemporaryName(path);
    fd = Files().Open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0 || errno != EEXIST) break;
  }
  if (fd < 0) throw IoErrorFromErrno("Cannot create", path);  // named by the file the user knows
  return name;
}

ReplacementFile::~ReplacementFile() { Abandon(); }

void ReplacementFile::Begin(const std::string& target, FileEncoding encoding) { Start(target, encoding, false); }

void ReplacementFile::BeginAppend(const std::string& target, FileEncoding encoding) { Start(target, encoding, true); }

void ReplacementFile::Start(const std::string& target, FileEncoding encoding, bool append) {
  Abandon();
  finished_ = false;
  target_ = target;
  real_ = ResolveLinks(target);
  encoding_ = encoding;
  int fd = -1;
  try {
    temp_ = CreatePrivateFileBeside(real_, fd);
  } catch (const IoError& e) {
    throw ForTarget(e, real_, target_);
  }
  RegisterTemporary(temp_);
  try {
    if (append) CopyInto(real_, fd, temp_);
    Files().Close(fd);
    fd = -1;
    if (append) {
      out_.Append(temp_, encoding);
    } else {
      out_.Create(temp_, encoding);
    }
  } catch (const IoError& e) {
    if (fd >= 0) Files().Close(fd);
    const IoError shown = ForTarget(e, temp_, target_);
    Abandon();
    throw shown;
  }
}

void ReplacementFile::Write(const std::string& text) {
  try {
    out_.Write(text);
  } catch (const IoError& e) {
    throw ForTarget(e, temp_, target_);
  }
}

void ReplacementFile::Line(const std::string& text) {
  try {
    out_.Line(text);
  } catch (const IoError& e) {
    throw ForTarget(e, temp_, target_);
  }
}

void ReplacementFile::Finish() {
  if (finished_) return;
  try {
    out_.Close(true);
    // Owner and mode are given by descriptor, never through a link: a name
    // that another user swapped meanwhile for a link to someone else's file
    // is refused, not followed. (The owner is not compared: on a share that
    // maps users, the file just made may carry another.)
    const int fd = Files().Open(temp_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    struct stat mine;
    if (fd < 0 || ::fstat(fd, &mine) != 0 || !S_ISREG(mine.st_mode) || mine.st_nlink != 1) {
      if (fd >= 0) Files().Close(fd);
      throw IoError("Cannot write " + target_ + ": its temporary file was replaced by another user");
    }
    written_ = {static_cast<std::uint64_t>(mine.st_dev), static_cast<std::uint64_t>(mine.st_ino)};
    struct stat st;
    const bool replacing = ::stat(real_.c_str(), &st) == 0;
    // The new file keeps the old one's owner and group where this process may
    // give them (root may: a list updated by root stays its owner's).
    if (replacing && (st.st_uid != ::geteuid() || st.st_gid != ::getegid()) &&
        ::fchown(fd, st.st_uid, st.st_gid) != 0 && ::fchown(fd, static_cast<uid_t>(-1), st.st_gid) != 0) {
    }
    const mode_t mode = replacing ? (st.st_mode & 07777) : NewFileMode();
    const bool moded = ::fchmod(fd, mode) == 0;
    const int err = errno;
    Files().Close(fd);
    errno = err;
    if (!moded) throw IoErrorFromErrno("Cannot write", temp_);
    finished_ = true;
  } catch (const IoError& e) {
    const IoError shown = ForTarget(e, temp_, target_);
    Abandon();
    throw shown;
  }
}

bool ReplacementFile::StillWritten() const {
  struct stat st;
  return ::lstat(temp_.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
         static_cast<std::uint64_t>(st.st_dev) == written_.first && static_cast<std::uint64_t>(st.st_ino) == written_.second;
}

void ReplacementFile::Commit() {
  Finish();
  try {
    if (!StillWritten()) throw IoError("Cannot replace " + target_ + ": its temporary file was replaced by another user");
    const SignalsHeld held;  // the rename and forgetting the temporary go together
    ReplaceFile(temp_, real_);
    UnregisterTemporary(temp_);
    temp_.clear();
  } catch (const IoError& e) {
    const IoError shown = ForTarget(e, temp_, target_);
    Abandon();
    throw shown;
  }
}

bool IsReadOnly(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return false;  // a new file
  return (st.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0;
}

std::string ReplacementProblem(const std::string& path) {
  struct stat link;
  if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode) && link.st_uid != ::geteuid() && link.st_uid != 0) {
    return "is another user's link";
  }
  if (IsReadOnly(path)) return "is read-only";
  struct stat st;
  if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink > 1) return "has other names (hard links)";
  return {};
}

void ReplacementFile::Reencode(FileEncoding encoding) {
  if (finished_ || encoding == encoding_) return;
  // Encoded into a second file, which takes this one's place and is written on.
  ReplacementFile encoded;
  try {
    out_.Close();
    encoded.Begin(target_, encoding);
    TextSource source(temp_, encoding_ == FileEncoding::Windows1252 ? ReadEncoding::Windows1252 : ReadEncoding::Utf8,
                      false);
    std::string chunk(1 << 16, '\0');
    for (std::size_t n; (n = source.Read(chunk.data(), chunk.size())) > 0;) {
      encoded.Write(chunk.substr(0, n));
    }
    encoded.out_.Close();
  } catch (const IoError& e) {
    const IoError shown = ForTarget(ForTarget(e, encoded.temp_, target_), temp_, target_);
    Abandon();
    throw shown;
  }
  Abandon();
  temp_ = encoded.temp_;
  real_ = encoded.real_;
  encoding_ = encoding;
  encoded.temp_.clear();  // now this file's
  try {
    out_.Append(temp_, encoding_);
  } catch (const IoError& e) {
    const IoError shown = ForTarget(e, temp_, target_);
    Abandon();
    throw shown;
  }
}

void ReplacementFile::Finish(FileEncoding encoding) {
  Reencode(encoding);
  Finish();
}

void ReplacementFile::Commit(FileEncoding encoding) {
  Finish(encoding);
  Commit();
}

void ReplacementSet::Take(ReplacementSet& other) {
  order_.insert(order_.end(), other.order_.begin(), other.order_.end());
  for (auto& file : other.owned_) owned_.push_back(std::move(file));
  removals_.insert(removals_.end(), other.removals_.begin(), other.removals_.end());
  if (listsDir_.empty()) listsDir_ = other.listsDir_;
  other.order_.clear();
  other.owned_.clear();
  other.removals_.clear();
  other.listsDir_.clear();
}

std::vector<std::pair<std::string, std::string>> ReplacementSet::Planned() const {
  std::vector<std::pair<std::string, std::string>> planned;
  for (const ReplacementFile* f : order_) planned.emplace_back(f->target_, f->temp_);
  for (const std::string& path : removals_) planned.emplace_back(path, std::string());
  return planned;
}

namespace {

// The folder a file lies in as the change's journals name it, and as the
// renames reach it.
struct Place {
  std::string key;  // absolute, free of links
  std::string dir;  // as written, ending with '/' or ""
};

Place PlaceOfFile(const std::string& path) { return {DirPart(ResolvedPath(path)), DirPart(path)}; }

FolderChange& ChangeIn(std::vector<FolderChange>& folders, std::vector<std::string>& keys, const Place& place) {
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (keys[i] == place.key) return folders[i];
  }
  keys.push_back(place.key);
  folders.push_back(FolderChange{place.dir, {}, {}});
  return folders.back();
}

}  // namespace

void ReplacementSet::CommitAll(bool* committed) {
  const SignalsHeld held;
  bool done = false;
  if (committed) *committed = false;
  if (order_.size() == 1 && removals_.empty()) {
    RecoverFolder(DirPart(order_.front()->real_), false);  // what stopped runs left there
    order_.front()->Commit();  // one rename: whole by itself
    done = true;
  } else if (!empty()) {
    std::vector<FolderChange> folders;
    std::vector<std::string> keys;
    // The primary first: the lists' folder, else the first file's.
    if (!listsDir_.empty()) ChangeIn(folders, keys, PlaceOfFile(listsDir_ + "."));
    for (ReplacementFile* file : order_) {
      ChangeIn(folders, keys, PlaceOfFile(file->real_)).renames.emplace_back(NamePart(file->temp_), NamePart(file->real_));
    }
    for (const std::string& path : removals_) ChangeIn(folders, keys, PlaceOfFile(path)).removals.push_back(NamePart(path));
    // What stopped runs left in these folders is finished or cleared first,
    // so that no leftover waits there for a run that may never come.
    for (std::size_t i = 0; i < folders.size(); ++i) RecoverFolder(folders[i].dir, i == 0 && !listsDir_.empty());
    // What is renamed is what was written: another user may have swapped a
    // temporary's name for a file or a link of theirs.
    for (const ReplacementFile* file : order_) {
      if (!file->StillWritten()) {
        throw IoError("Cannot replace " + file->target_ + ": its temporary file was replaced by another user");
      }
      for (const std::string* name : {&file->temp_, &file->real_}) {
        if (NamePart(*name).find_first_of("\t\r\n") != std::string::npos) {
          throw IoError("Cannot replace " + file->target_ + ": its name holds a tab or a line break");
        }
      }
    }
    try {
      CommitWithJournal(folders, !listsDir_.empty(), done);
    } catch (const IoError&) {
      if (done) {
        // Committed: the temporaries are the journal's now, for its next look.
        for (ReplacementFile* file : order_) {
          UnregisterTemporary(file->temp_);
          file->temp_.clear();
        }
        if (committed) *committed = true;
      }
      throw;
    }
    for (ReplacementFile* file : order_) {
      UnregisterTemporary(file->temp_);
      file->temp_.clear();
    }
  }
  if (committed) *committed = done;
  if (done) NoteCommitted();  // still under the signals held: one that came meanwhile exits as committed
  order_.clear();
  owned_.clear();
  removals_.clear();
}

void ReplacementFile::Abandon() noexcept {
  try {
    out_.Close();
  } catch (const IoError&) {
  }
  if (!temp_.empty()) {
    RemoveFile(temp_);
    UnregisterTemporary(temp_);
  }
  temp_.clear();
  finished_ = false;
}

}  // namespace vp
