// A file that replaces its target whole or not at all: it is written under a
// private name beside the target (a leading dot, so no name look-up ever finds
// it) and renamed over the target only when complete and on disk.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/encoding.h"
#include "common/textio.h"

namespace vp {

class ReplacementFile {
 public:
  ReplacementFile() = default;
  ~ReplacementFile();  // an unfinished file is removed
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  // Starts the file that will replace `target`. A symlinked target is replaced
  // where it points. Throws IoError.
  void Begin(const std::string& target, FileEncoding encoding = FileEncoding::Windows1252);
  // The same, starting from a copy of the target's bytes (when it exists), so
  // that what is written is appended to it.
  void BeginAppend(const std::string& target, FileEncoding encoding);
  bool IsOpen() const { return out_.IsOpen(); }
  const std::string& target() const { return target_; }

  // Errors name the target, never the private file.
  void Write(const std::string& text);
  void Line(const std::string& text = std::string());

  // Closes and syncs the file, with the target's permission bits: all that
  // Commit does but the rename, for replacing several files together.
  void Finish();
  // From now on the file is written in `encoding`, and what it holds so far is
  // encoded anew: for results begun in UTF-8, whose encoding the end of the
  // run decides, before their bulk is written.
  void Reencode(FileEncoding encoding);
  // Reencode, then Finish.
  void Finish(FileEncoding encoding);
  // Finishes the file and renames it over the target. Throws IoError, leaving
  // the target as it was.
  void Commit();
  // The same, for a file begun in Windows-1252 that is to be written in `encoding`.
  void Commit(FileEncoding encoding);
  // Drops the file; the target stays as it was.
  void Abandon() noexcept;

 private:
  friend class ReplacementSet;
  // The temporary's name still stands for the file finished.
  bool StillWritten() const;
  void Start(const std::string& target, FileEncoding encoding, bool append);

  TextWriter out_;
  std::string target_;  // the name the caller gave
  std::string real_;    // the file renamed over (a symlink's target)
  std::string temp_;
  std::pair<std::uint64_t, std::uint64_t> written_{0, 0};  // the temporary's device and inode, once finished
  FileEncoding encoding_ = FileEncoding::Windows1252;
  bool finished_ = false;
};

// Files that replace their targets together, as one change: each is finished
// (complete and on disk) when added, and CommitAll renames them in the order
// they were added, under a journal (common/journal.h) when there is more
// than one, also across folders, so that after a failure or a kill they all
// end old or all new. SIGINT, SIGTERM and SIGHUP are held off meanwhile.
// Files not committed are dropped.
class ReplacementSet {
 public:
  // Borrowed (a run's results file, owned by its report files): `file` must outlive CommitAll.
  void Add(ReplacementFile& file) { order_.push_back(&file); }
  void Add(std::unique_ptr<ReplacementFile> file) {
    order_.push_back(file.get());
    owned_.push_back(std::move(file));
  }
  // Every file of `other`, which is left empty.
  void Take(ReplacementSet& other);
  // A file the change removes, at the same moment as the renames.
  void Remove(const std::string& path) { removals_.push_back(path); }
  // The change is one of the lists in `dir`, made under its lists' lock: that
  // folder's journal commits it, and only a holder of that lock finishes it.
  void UnderListsLock(const std::string& dir) { listsDir_ = dir.empty() ? "./" : dir; }
  bool empty() const { return order_.empty() && removals_.empty(); }
  // The targets, as their callers named them, in order.
  std::vector<std::string> Targets() const {
    std::vector<std::string> targets;
    for (const ReplacementFile* f : order_) targets.push_back(f->target());
    return targets;
  }
  // Each target, as its caller named it, and the file that will replace it
  // ("" for a file the change removes).
  std::vector<std::pair<std::string, std::string>> Planned() const;
  // Throws IoError. Before the change's commit point nothing has changed;
  // after it, a failure leaves the journals for the next look
  // (RecoverFolder) to finish. `committed` tells which, when given.
  void CommitAll(bool* committed = nullptr);

 private:
  std::vector<ReplacementFile*> order_;
  std::vector<std::unique_ptr<ReplacementFile>> owned_;
  std::vector<std::string> removals_;
  std::string listsDir_;
};

// The target cannot be written by its owner or by this process: it must not be replaced.
bool IsReadOnly(const std::string& path);
// Why `path` must not be replaced by a new file: "is another user's link"
// (which would be replaced by what it points to), "is read-only", or "has
// other names (hard links)", whose content a replacement would leave behind;
// "" when it may be (also when it does not exist yet).
std::string ReplacementProblem(const std::string& path);

// How text read from a file of encoding `from` is appended to `dest`: a new
// or empty file takes `from`; an ASCII file takes `from` where that is UTF-8;
// any other file keeps its own encoding.
FileEncoding EncodingForAppending(const std::string& dest, FileEncoding from);

// A private name beside `path` for a scratch or temporary file, created
// exclusively with mode 0600; returns its name and opens it as `fd`. Throws IoError.
std::string CreatePrivateFileBeside(const std::string& path, int& fd);

}  // namespace vp
