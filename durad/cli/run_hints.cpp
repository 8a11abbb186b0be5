#include "durad/cli/run_hints.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "common/files.h"
#include "durad/basewords/runrecords.h"
#include "durad/run/run.h"

namespace durad::cli {

namespace {

// The default lists: installed beside the program (../share/durad/lists), or
// in the source tree it was built from. "" when neither is there.
std::string DefaultListsDir() {
  char self[4096];
  const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
  std::vector<std::string> candidates;
  if (n > 0) candidates.push_back(vp::DirPart(std::string(self, static_cast<std::size_t>(n))) + "../share/durad/lists/");
  candidates.push_back(std::string(DURAD_SOURCE_LISTS) + "/");
  for (const std::string& dir : candidates) {
    if (vp::IsFile(dir + "BASEWRD1.txt")) {
      char resolved[4096];
      return ::realpath(dir.c_str(), resolved) ? vp::WithTrailingSlash(resolved) : dir;
    }
  }
  return {};
}

}  // namespace

void HintAtLists(const RunRequest& request) {
  if (!request.settings.anyBaseOn) return;
  const std::string dir = request.listsFolder.empty() ? vp::CurrentDirWithSlash() : request.listsFolder;
  bool missing = false;
  for (int n = 1; n <= request.listCount && !missing; ++n) {
    missing = vp::FindInDir(dir, "BASEWRD" + std::to_string(n) + ".txt").empty();
  }
  if (!missing) return;
  const std::string shown = dir.empty() ? "the current folder" : dir;
  const int here = BasewordFilesIn(dir);
  if (here > 0) {
    std::cerr << "durad-cli: " << shown << " holds lists 1 to " << here << "; profile against them with -n " << here
              << (dir.empty() ? "" : " --list-dir " + dir) << "\n";
    return;
  }
  const std::string lists = DefaultListsDir();
  if (lists.empty() || vp::SamePath(lists, dir.empty() ? "." : dir)) {
    std::cerr << "durad-cli: no baseword lists in " << shown << "\n";
    return;
  }
  const int bundled = BasewordFilesIn(lists);
  std::cerr << "durad-cli: no baseword lists in " << shown << "\n"
            << "  The default lists (1,000 word families each, names, and marginal words) are in " << lists << "\n"
            << "  Profile against all " << bundled << " of them with: durad-cli run -n " << bundled << " --list-dir "
            << lists << " ...\n";
}

void HintAtBatchFolder(const RunRequest& request) {
  for (const std::string& input : request.inputs) {
    const std::string dir = vp::DirPart(BatchResultsName(input, request.batchFolder));
    if (vp::FolderProblem(dir.empty() ? "./" : dir).empty()) continue;
    const std::string where = request.batchFolder.empty() ? "beside each text" : "into " + request.batchFolder;
    const bool hereWritable = vp::FolderProblem("./").empty() && !vp::SamePath("./", dir.empty() ? "./" : dir);
    std::cerr << "durad-cli: batch results go " << where << "; put them into a folder you can write with -o DIR/"
              << (hereWritable ? ", for example -o results/" : "") << "\n";
    return;
  }
}

}  // namespace durad::cli
