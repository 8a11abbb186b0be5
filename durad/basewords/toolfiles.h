// File naming shared by the two list tools.
#pragma once

#include <string>

namespace durad {

struct RunRecords;

struct ToolFiles {
  std::string sourceShown;  // startDir + name + ".txt", as messages name it
  std::string source;       // the file found for it
  std::string destShown;
  std::string dest;
};

// Resolves both names in the start directory and refuses a missing source or
// a destination that is the source. False, reported, when the tool must stop.
bool ResolveToolFiles(RunRecords& run, const std::string& from, const std::string& to, ToolFiles& files);

}  // namespace durad
