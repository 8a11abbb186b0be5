// Helpers shared by the tests: scratch directories, files, running the CLIs.
#pragma once

#include <string>
#include <vector>

namespace testutil {

// A fresh directory, removed with everything in it at the end of its scope.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Runs `fn` with the current directory set to `dir`.
class InDir {
 public:
  explicit InDir(const std::string& dir);
  ~InDir();

 private:
  std::string previous_;
};

void WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);
bool FileExists(const std::string& path);
// Lines joined with CR LF, and a final CR LF.
std::string Crlf(const std::vector<std::string>& lines);
// Converts every LF (not preceded by CR) to CR LF.
std::string ToCrlf(const std::string& text);

struct CommandResult {
  int status = -1;  // the exit status, or 128 + the signal that ended it
  std::string out;
  std::string err;
  long peakKb = 0;  // the most memory it held
};
// Runs `program` with `args` in `dir`, standard input from /dev/null.
CommandResult RunIn(const std::string& dir, const std::string& program, const std::vector<std::string>& args);

// The same, started in the background and collected by Wait.
struct Started {
  int pid = -1;
  std::string capture;  // a folder for its output, removed by Wait
};
Started StartIn(const std::string& dir, const std::string& program, const std::vector<std::string>& args);
CommandResult Wait(const Started& started);

// Copies the files of golden/<fixture>, all but expected_*, into `dir`.
void CopyFixture(const std::string& fixture, const TempDir& dir);
// The name a run now gone would have given a temporary beside `path`: made
// by a child process that has ended, so it is a leftover of a stopped run.
std::string GoneRunsTemporaryName(const std::string& path);

// Replaces every occurrence of `dir` by "<DIR>".
std::string WithDirMarked(std::string text, const std::string& dir);

// The names in `dir`, sorted (without "." and "..").
std::vector<std::string> ListDir(const std::string& dir);

// Scratch and temporary files in `dir`: tree.dvp, temp$$$.dvp and any name
// beginning with a dot but the lists' lock file.
std::vector<std::string> LeftBehind(const std::string& dir);

// Limits the size of files this process writes to `bytes` for its scope, so a
// write past it fails (EFBIG) as on a full disk.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(unsigned long bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  unsigned long previous_;
};

// A golden file of tests/golden, as stored.
std::string Golden(const std::string& name);
// Replaces the figures that depend on time or the machine by "<masked>".
std::string MaskVolatile(const std::string& text);

}  // namespace testutil
