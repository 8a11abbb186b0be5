// The driver's state of one run: where it stands, and what went wrong.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace durad {

struct RunState {
  bool runFailed = false;
  // The run went on without something: a file dropped, a list entry skipped,
  // a list not updated, a marked text not written.
  bool leftOut = false;
  bool saturationReported = false;  // the warning that counts stopped at their largest was given
  std::int32_t fileNumber = 0;
  std::chrono::steady_clock::time_point startTime{};  // a clock that does not wrap at midnight
  std::int32_t elapsedSeconds = 1;
  std::string resultsFileName;
  std::int32_t listCount = 3;
  std::string startDir;
  // A text or list of this results file's run was read as Unicode.
  bool unicodeRead = false;
};

}  // namespace durad
