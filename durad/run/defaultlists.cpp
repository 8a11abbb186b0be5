/*
 * Tries two folders in turn for BASEWRD1.txt, the one beside the program first, and offers the
 * result only to a start folder that has no lists of its own.
 */
#include "durad/run/defaultlists.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <vector>

#include "common/files.h"

namespace durad {

std::string DefaultListsDir() {
  char self[4096];
  // readlink adds no terminating null, so the string takes its length from n; when the call fails,
  // this candidate is dropped.
  const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
  std::vector<std::string> candidates;
  if (n > 0) candidates.push_back(vp::DirPart(std::string(self, static_cast<std::size_t>(n))) + "../share/durad/lists/");
  candidates.push_back(std::string(DURAD_SOURCE_LISTS) + "/");
  for (const std::string& dir : candidates) {
    if (vp::IsFile(dir + "BASEWRD1.txt")) {
      char resolved[PATH_MAX];
      return ::realpath(dir.c_str(), resolved) ? vp::WithTrailingSlash(resolved) : dir;
    }
  }
  return {};
}

bool HoldsLists(const std::string& folder) { return !vp::FindInDir(folder, "BASEWRD1.txt").empty(); }

std::string DefaultListsFor(const std::string& startFolder) {
  if (HoldsLists(startFolder)) return {};
  const std::string lists = DefaultListsDir();
  if (lists.empty() || vp::SamePath(lists, startFolder.empty() ? "./" : vp::WithTrailingSlash(startFolder))) return {};
  return lists;
}

}  // namespace durad
