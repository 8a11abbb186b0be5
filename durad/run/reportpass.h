// The end of a pass over the texts: the lists loaded against their words,
// the report written, and everything written put in place as one change.
#pragma once

#include "durad/run/context.h"

namespace durad {

// The report of the files read so far, and its profile for a front end that shows it.
void WriteReport(RunContext& run);

}  // namespace durad
