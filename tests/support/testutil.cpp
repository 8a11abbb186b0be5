/*
 * Gives tests scratch folders, exact file contents, child processes and texts made fit to compare
 * with stored ones. TempDir, InDir and FileSizeLimit change the process or the disk when built and
 * put it back when destroyed, so an InDir declared after its TempDir leaves the folder before it
 * is removed. A command goes through StartIn, which forks and returns at once, then Wait, which
 * collects its status and captured output; RunIn does both.
 */
#include "tests/support/testutil.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "common/ownfiles.h"

namespace testutil {

std::vector<std::string> ListDir(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
  // A directory iterator gives names in no set order; sorting lets tests compare whole lists.
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> LeftBehind(const std::string& dir) {
  std::vector<std::string> left;
  for (const std::string& name : ListDir(dir)) {
    if (name == "tree.dvp" || name == "temp$$$.dvp" || (name[0] == '.' && name != ".durad-lists.lock")) {
      left.push_back(name);
    }
  }
  return left;
}

FileSizeLimit::FileSizeLimit(unsigned long bytes) {
  std::signal(SIGXFSZ, SIG_IGN);  // the write fails with EFBIG instead
  rlimit limit{};
  ::getrlimit(RLIMIT_FSIZE, &limit);
  previous_ = limit.rlim_cur;
  // Only the soft limit is lowered: the hard limit stays, so the destructor may raise the soft one
  // again without privileges.
  limit.rlim_cur = bytes;
  ::setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit() {
  rlimit limit{};
  ::getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = previous_;
  ::setrlimit(RLIMIT_FSIZE, &limit);
}

TempDir::TempDir() {
  std::string templ = (std::filesystem::temp_directory_path() / "vptest.XXXXXX").string();
  // mkdtemp writes the real name over the X's in this buffer, so templ is the folder's path only
  // after the call.
  if (!::mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
  path_ = templ;
}

TempDir::~TempDir() {
  std::error_code ec;
  // A test may have taken rights from the folder, and without write and search permission its
  // entries could not be removed. Errors go to ec because a destructor must not throw.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
  std::filesystem::remove_all(path_, ec);
}

InDir::InDir(const std::string& dir) : previous_(std::filesystem::current_path().string()) {
  std::filesystem::current_path(dir);
}

InDir::~InDir() { std::filesystem::current_path(previous_); }

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A missing file gives a marker with its path instead of an exception, so a failed comparison
  // shows which file was absent.
  if (!in) return "<missing " + path + ">";
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool FileExists(const std::string& path) { return std::filesystem::exists(path); }

std::string Crlf(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\r\n";
  return out;
}

std::string ToCrlf(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Only a bare \n gains a \r: "a\nb\r\n" becomes "a\r\nb\r\n", so mixed line ends are not
    // doubled.
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
    out += text[i];
  }
  return out;
}

Started StartIn(const std::string& dir, const std::string& program, const std::vector<std::string>& args) {
  std::string templ = (std::filesystem::temp_directory_path() / "vpcmd.XXXXXX").string();
  if (!::mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
  const std::string outPath = templ + "/out", errPath = templ + "/err";
  const pid_t pid = ::fork();
  if (pid == 0) {
    // Done in the child, so the caller's current folder stays as it was. A relative program path
    // is therefore resolved from dir.
    if (::chdir(dir.c_str()) != 0) _exit(127);
    std::FILE* in = std::freopen("/dev/null", "r", stdin);
    std::FILE* out = std::freopen(outPath.c_str(), "w", stdout);
    std::FILE* err = std::freopen(errPath.c_str(), "w", stderr);
    if (!in || !out || !err) _exit(127);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    // Reached only when execv fails. _exit skips the exit handlers and stdio buffers copied from
    // the parent, which exit would run and flush a second time.
    _exit(127);
  }
  return {pid, templ};
}

CommandResult Wait(const Started& started) {
  int status = 0;
  struct rusage usage {};
  ::wait4(started.pid, &status, 0, &usage);
  CommandResult r;
  // A death by signal is reported as a shell does: SIGKILL, 9, gives 137.
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  r.out = ReadFile(started.capture + "/out");
  r.err = ReadFile(started.capture + "/err");
  r.peakKb = usage.ru_maxrss;
  std::error_code ec;
  std::filesystem::remove_all(started.capture, ec);
  return r;
}

CommandResult RunIn(const std::string& dir, const std::string& program, const std::vector<std::string>& args) {
  return Wait(StartIn(dir, program, args));
}

void CopyFixture(const std::string& fixture, const TempDir& dir) {
  namespace fs = std::filesystem;
  for (const auto& e : fs::directory_iterator(std::string(GOLDEN_DIR) + "/" + fixture)) {
    const std::string name = e.path().filename().string();
    // Expected results stay out of the scratch folder, where the program could otherwise read them
    // or a listing show them.
    if (name.rfind("expected", 0) == 0) continue;
    fs::copy(e.path(), dir / name, fs::copy_options::recursive);
  }
}

std::string WithDirMarked(std::string text, const std::string& dir) {
  for (std::size_t at; (at = text.find(dir)) != std::string::npos;) text.replace(at, dir.size(), "<DIR>");
  return text;
}

std::string Golden(const std::string& name) { return ReadFile(std::string(GOLDEN_DIR) + "/" + name); }

std::string MaskVolatile(const std::string& text) {
  static const char* const kPrefixes[] = {
      " time taken was : ",          "Number of nodes per second, ", "Number of words per second, ",
      "Number of unique words per second, ", "Memory used, ",
  };
  std::string out;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find("\r\n", start);
    // The end lies past the CRLF, so each piece carries its own line end; a last line without one
    // runs to the end of the text.
    end = end == std::string::npos ? text.size() : end + 2;
    std::string line = text.substr(start, end - start);
    for (const char* p : kPrefixes) {
      if (line.rfind(p, 0) == 0) {
        // The line end is kept as found, so a missing CRLF still shows: "Memory used, 512\r\n"
        // becomes "Memory used, <masked>\r\n".
        const bool crlf = line.size() >= 2 && line.compare(line.size() - 2, 2, "\r\n") == 0;
        line = std::string(p) + "<masked>" + (crlf ? "\r\n" : "");
      }
    }
    out += line;
    start = end;
  }
  return out;
}

std::string GoneRunsTemporaryName(const std::string& path) {
  int fds[2];
  if (::pipe(fds) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    // Named in a child that has exited and been reaped before the function returns, so the name
    // comes from a process no longer running.
    const std::string name = vp::NewTemporaryName(path);
    const bool sent = ::write(fds[1], name.data(), name.size()) == static_cast<ssize_t>(name.size());
    ::_exit(sent ? 0 : 1);
  }
  ::close(fds[1]);
  std::string name;
  char buf[4096];
  // Reading ends once no write end is open, which is why the parent closes its own copy first;
  // otherwise this loop would wait forever.
  for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) name.append(buf, static_cast<std::size_t>(n));
  ::close(fds[0]);
  ::waitpid(pid, nullptr, 0);
  return name;
}

}  // namespace testutil
