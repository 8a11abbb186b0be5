// Scratch files: private to the run that made them and never left behind.
#pragma once

#include <string>

namespace vp {

// Creates a scratch file for `purpose` (a name for messages) under a private
// name in the current folder, or in $TMPDIR (else /tmp) when the current folder
// is not writable, and unlinks it at once: no other run can open it, and it is
// gone on any exit, SIGKILL included. Returns the open descriptor (read and
// write). Throws IoError.
int CreateScratchFile(const std::string& purpose);

// The folder scratch files go to: "" (the current folder) or $TMPDIR/"/tmp" with '/'.
std::string ScratchFolder();

}  // namespace vp
