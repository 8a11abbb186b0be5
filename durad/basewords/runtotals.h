// The counts a run adds up as it loads its lists and writes its report.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "durad/basewords/runsettings.h"

namespace durad {

struct RunTotals {
  std::int64_t totalTokens = 0;
  std::int64_t tokensNotInLists = 0;
  std::int64_t totalTypes = 0;
  std::int64_t totalFamilies = 0;
  // Slots 1..65 are used: list numbers and the stop list.
  std::array<std::int64_t, MAX_LISTS + 2> listTypes{};
  std::array<std::int64_t, MAX_LISTS + 2> listFamilies{};
  std::array<std::int64_t, MAX_LISTS + 2> listTokens{};
  std::array<std::int64_t, MAX_LISTS + 2> listMembers{};
  std::array<std::int64_t, MAX_LISTS + 2> listHeadwords{};
  // Slots 1..64, and on to the most files an entry occurs in: entries that
  // occur in exactly r input files.
  std::vector<std::int64_t> TypeDuradTab = std::vector<std::int64_t>(MAX_FILES + 1, 0);
  std::vector<std::int64_t> FamDuradTab = std::vector<std::int64_t>(MAX_FILES + 1, 0);
};

}  // namespace durad
