// The type and family list sections, written into the list work file.
#pragma once

#include <cstdint>
#include <string>

namespace durad {

struct RunRecords;

// A section of the types of `list` (1..64, or 66 for the types in no list).
void WriteTypeList(RunRecords& run, int list);
// Continues the family section title line of `code` (list number × 100).
void WriteFamilyList(RunRecords& run, int code);
void writetypelist(RunRecords& run, std::int32_t root, int list);
void writefamlist(RunRecords& run, std::int32_t root, int code);
void dumpsort(RunRecords& run, int code);

// a / b × 100 with two decimals in 5 characters; " 0.00" when b is 0.
std::string WritePercent(long long a, long long b);

}  // namespace durad
