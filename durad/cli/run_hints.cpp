/*
 * Builds advice on standard error for two kinds of refused run, repeating the file lookups to find
 * which folder is at fault. HintAtLists tries the folder searched first and the default lists
 * second, so it suggests the nearest command that has lists to use. HintAtBatchFolder stops at the
 * first input whose results folder has a problem.
 */
#include "durad/cli/run_hints.h"

#include <iostream>
#include <string>
#include <vector>

#include "common/files.h"
#include "durad/basewords/listfiles.h"
#include "durad/run/defaultlists.h"
#include "durad/run/run.h"

namespace durad::cli {

void HintAtLists(const RunRequest& request) {
  if (!request.settings.anyBaseOn) return;
  // May still be empty, which stands for the current folder; the messages and path comparisons
  // below therefore test dir.empty().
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
  // When the default folder is the one just searched, pointing to it would not help, so the lack
  // is all that is told.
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
    // The example is relative, so it needs a usable current folder that is not the one that
    // failed.
    const bool hereWritable = vp::FolderProblem("./").empty() && !vp::SamePath("./", dir.empty() ? "./" : dir);
    std::cerr << "durad-cli: batch results go " << where << "; put them into a folder you can write with -o DIR/"
              << (hereWritable ? ", for example -o results/" : "") << "\n";
    return;
  }
}

}  // namespace durad::cli
