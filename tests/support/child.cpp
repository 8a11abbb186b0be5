/*
 * Forks a child that runs a function in a given folder and brings its numbers, or the text of its
 * exception, back through a pipe. The parent reads the pipe to its end, then waits for the child
 * and reads the report by exit status: 0 for numbers, 3 for an exception.
 */
#include "tests/support/child.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <exception>

namespace testutil {
namespace {

// The child's report: its values or its error, one line of text.
bool Send(int fd, const std::string& text) {
  for (std::size_t done = 0; done < text.size();) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// The end comes once no process holds the write end, so the parent must close its own copy first
// or this never returns.
std::string Receive(int fd) {
  std::string text;
  char buf[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    text.append(buf, static_cast<std::size_t>(n));
  }
  return text;
}

}  // namespace

ChildResult InChild(const std::string& dir, const std::function<std::vector<long>()>& body) {
  ChildResult result;
  int fds[2];
  if (::pipe(fds) != 0) return result;
  std::fflush(nullptr);  // what the parent buffered is not written twice
  const pid_t pid = ::fork();
  if (pid < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    return result;
  }
  if (pid == 0) {
    ::close(fds[0]);
    int status = 0;
    std::string report;
    try {
      if (::chdir(dir.c_str()) != 0) ::_exit(2);
      for (long v : body()) report += std::to_string(v) + " ";
    } catch (const std::exception& e) {
      report = e.what();
      status = 3;
    }
    ::_exit(Send(fds[1], report) ? status : 2);  // _exit: none of the parent's exit handlers or test state run here
  }
  ::close(fds[1]);
  // Read before waiting: a child whose report overfills the pipe blocks in write until someone
  // reads.
  const std::string report = Receive(fds[0]);
  ::close(fds[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  if (result.status == 3) {
    result.error = report;
  } else if (result.status == 0) {
    std::size_t at = 0;
    while (at < report.size()) {
      std::size_t used = 0;
      result.values.push_back(std::stol(report.substr(at), &used));
      // The 1 steps over the space: in "12 34 " the numbers start at 0 and 3, and at 6 the loop
      // ends.
      at += used + 1;
    }
  }
  return result;
}

}  // namespace testutil
