/*
 * Picks the count slot, never below 1, even before nextfile has advanced fileNumber.
 */
#include "durad/run/context.h"

namespace durad {

int CurrentSlot(const RunContext& run) {
  if (run.settings.batchFiles) return 1;
  const int slot = run.state.fileNumber;
  return slot < 1 ? 1 : slot;
}

}  // namespace durad
