// File naming shared by the two list tools.
#pragma once

#include <string>

namespace durad {

struct ListsAccess;

struct ToolFiles {
  std::string sourceShown;  // the lists folder + name + ".txt", as messages name it
  std::string source;       // the file found for it
  std::string destShown;
  std::string dest;
};

// Resolves both names in the lists folder and refuses a missing source or
// a destination that is the source. False, reported, when the tool must stop.
bool ResolveToolFiles(const ListsAccess& lists, const std::string& from, const std::string& to, ToolFiles& files);

}  // namespace durad
