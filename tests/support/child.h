// Work run in a child process, so that it may be stopped dead (as kill -9
// would stop it) without ending the test that watches.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace testutil {

struct ChildResult {
  int status = -1;           // the exit status, or 128 + the signal that ended it
  std::vector<long> values;  // what `body` returned, when it returned
  std::string error;         // what it threw, when it threw (status 3)
};

// Runs `body` in a forked child, in the folder `dir`, and waits for it to end.
ChildResult InChild(const std::string& dir, const std::function<std::vector<long>()>& body);

}  // namespace testutil
