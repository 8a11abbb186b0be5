// What a refused run tells on standard error beside its error: the command
// line that would have worked.
#pragma once

#include "durad/run/run.h"

namespace durad::cli {

// After a run refused for a missing list: the lists there are, and the
// command that would use them.
void HintAtLists(const RunRequest& request);

// After a batch run refused for a folder its results cannot be written in:
// the -o DIR/ that puts them where they can.
void HintAtBatchFolder(const RunRequest& request);

}  // namespace durad::cli
