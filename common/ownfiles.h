// Telling the program's own files from everyone else's. A folder the programs
// write may be shared with users who can plant any file in it, so nothing is
// acted on for its name alone: a temporary carries the mark of the run that
// made it, and a journal, a backup or a temporary is acted on only when it is
// a plain file (no link, one name) of a trusted owner.
#pragma once

#include <sys/types.h>

#include <string>

namespace vp {

// This run's own mark, made once per process: its process id, four letters
// for this machine and process-id space, and four random ones
// ("4711-k3v9q2mz"). No other run, here or earlier, has the same.
// Not thread-safe on its first call in a process: the run's own thread asks.
const std::string& RunMark();

// The process id of the run whose mark `mark` begins with, when that run was
// of this machine and process-id space and is gone; else 0 (a run elsewhere,
// on another host sharing the folder, cannot be judged from here).
long GoneRunOf(const std::string& mark);

// A new name for a temporary beside `path`: "." + the file's name +
// ".durad-" + the run's mark + "." + six random letters.
std::string NewTemporaryName(const std::string& path);
// The process id in a bare name of that form, 0 when the name is not one.
long TemporaryOwner(const std::string& name);

// A bare name: a file of the folder it is read in, not a path to elsewhere
// (no '/', not empty, not "." or "..").
bool IsBareName(const std::string& name);

// Whether a file owned by `owner`, lying in a folder owned by `folderOwner`,
// may tell this process what to do: the user's own, or root's; and, for a
// process of root's, the folder owner's (who may change that folder anyway).
bool TrustedOwner(uid_t owner, uid_t folderOwner);

// Why `path` is not a file this process may act on: "" when it is a regular
// file with one name and a trusted owner; else "is a link", "is not a plain
// file", "has other names", "belongs to another user" or "does not exist".
std::string OwnFileProblem(const std::string& path);

// Reads the whole of `path` into `bytes` when it is such a file, judged on
// the very file opened (no link followed, no pipe waited on); returns its
// problem, "" when there is none.
std::string ReadOwnFile(const std::string& path, std::string& bytes);

// The same for a folder (a backup): a real folder, not a link, trusted.
std::string OwnFolderProblem(const std::string& path);

}  // namespace vp
