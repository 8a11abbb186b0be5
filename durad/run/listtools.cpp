/*
 * Forwards a baseword move or copy together with the run's own confirmation.
 */
#include "durad/basewords/tools.h"
#include "durad/run/context.h"
#include "durad/run/run.h"

namespace durad {

bool MoveCopyBasewords(RunContext& run, const MoveCopyRequest& request) {
  return MoveCopyBasewords(run, request, run.confirm());
}

}  // namespace durad
