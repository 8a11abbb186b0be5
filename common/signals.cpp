#include "common/signals.h"

#include <climits>
#include <csignal>
#include <cstring>
#include <unistd.h>

#include <atomic>

namespace vp {
namespace {

// A replacement per list (64 at most) and per marked text, and the results; what the handler
// walks must be plain memory, so the table is fixed.
constexpr int kSlots = 256;

struct Slot {
  std::atomic<bool> used{false};
  char path[PATH_MAX];
};

Slot slots[kSlots];
std::atomic<int> statusOnSignal{-1};

extern "C" void RemoveAndExit(int signal) {
  for (Slot& s : slots) {
    if (s.used.load(std::memory_order_acquire)) ::unlink(s.path);
  }
  const int status = statusOnSignal.load(std::memory_order_acquire);
  ::_exit(status >= 0 ? status : 128 + signal);
}

}  // namespace

void RegisterTemporary(const std::string& path) {
  if (path.size() >= PATH_MAX) return;
  for (Slot& s : slots) {
    if (s.used.load(std::memory_order_acquire)) continue;
    std::memcpy(s.path, path.c_str(), path.size() + 1);
    s.used.store(true, std::memory_order_release);
    return;
  }
}

void UnregisterTemporary(const std::string& path) {
  for (Slot& s : slots) {
    if (s.used.load(std::memory_order_acquire) && path == s.path) {
      s.used.store(false, std::memory_order_release);
      return;
    }
  }
}

void SetStatusOnSignal(int status) { statusOnSignal.store(status, std::memory_order_release); }

void NoteCommitted() {
  int unset = -1;
  statusOnSignal.compare_exchange_strong(unset, 0, std::memory_order_acq_rel);
}

SignalsHeld::SignalsHeld() {
  sigset_t hold;
  sigemptyset(&hold);
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&hold, sig);
  pthread_sigmask(SIG_BLOCK, &hold, &previous_);
}

SignalsHeld::~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

void RemoveTemporariesOnSignals() {
  struct sigaction action {};
  action.sa_handler = RemoveAndExit;
  sigemptyset(&action.sa_mask);
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&action.sa_mask, sig);
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(sig, &action, nullptr);
  // A file past its size limit and a pipe with no reader are write errors,
  // reported and cleaned up like any other, not silent deaths.
  std::signal(SIGXFSZ, SIG_IGN);
  std::signal(SIGPIPE, SIG_IGN);
}

}  // namespace vp
