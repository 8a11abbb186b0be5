// The type and family list sections, written into the list work file `out`.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace vp {
class TextWriter;
}

namespace durad {

struct ReportRun;

// The entries of one forest in word order, grouped by list code, gathered by a
// single walk of it at the first section that needs them. Every section counts
// the reads of a whole walk, as if it had walked the forest itself. Valid while
// the store does not change: for the sections of one report.
struct ForestEntries {
  bool gathered = false;
  std::int64_t cacheReads = 0;
  std::int64_t diskReads = 0;
  std::unordered_map<int, std::vector<std::int32_t>> byCode;
};

// A section of the types of `list` (1..64, or 66 for the types in no list).
void WriteTypeList(ReportRun& run, vp::TextWriter& out, int list, ForestEntries& types);
// Continues the family section title line of `code` (list number × 100).
void WriteFamilyList(ReportRun& run, vp::TextWriter& out, int code, ForestEntries& families);

// a / b × 100 with two decimals in 5 characters; " 0.00" when b is 0.
std::string WritePercent(long long a, long long b);

}  // namespace durad
