// What a signal that ends a program must not leave behind: the temporary files
// of replacements under way. (Scratch files have no names to leave.)
#pragma once

#include <string>

namespace vp {

void RegisterTemporary(const std::string& path);
void UnregisterTemporary(const std::string& path);

// SIGINT, SIGTERM and SIGHUP remove the registered temporary files and end the
// program with status 128 + the signal's number. SIGXFSZ and SIGPIPE are
// ignored, so that a write past the file size limit or into a closed pipe fails
// as a write.
void RemoveTemporariesOnSignals();

}  // namespace vp
