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
