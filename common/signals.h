// What a signal that ends a program must not leave behind: the temporary files
// of replacements under way. (Scratch files have no names to leave.)
#pragma once

#include <csignal>
#include <string>

namespace vp {

void RegisterTemporary(const std::string& path);
void UnregisterTemporary(const std::string& path);

// SIGINT, SIGTERM and SIGHUP remove the registered temporary files and end the
// program with status 128 + the signal's number. SIGXFSZ and SIGPIPE are
// ignored, so that a write past the file size limit or into a closed pipe fails
// as a write.
void RemoveTemporariesOnSignals();

// From now on such a signal ends the program with `status`, not 128 + its
// number: what the program was asked to do is committed, and a caller that
// retries on a signal's status must not do it twice. Set it while the
// signals are still held (SignalsHeld) around the commit.
void SetStatusOnSignal(int status);
// The same with status 0, unless a status was set already: a change of the
// lists was committed.
void NoteCommitted();

// Holds SIGINT, SIGTERM and SIGHUP off for its scope (on this thread); one that
// came meanwhile takes effect at its end.
class SignalsHeld {
 public:
  SignalsHeld();
  ~SignalsHeld();
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t previous_;
};

}  // namespace vp
