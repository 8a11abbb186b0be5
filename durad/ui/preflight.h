// What the window checks when the user chooses a file or a folder, and again
// before a run reads any text: each problem once, in words that say what to do.
#pragma once

#include <string>
#include <vector>

#include "durad/run/run.h"

namespace durad {

// Why files cannot be made in the folder `dir` ("" for the current one):
// vp::FolderProblem, or a file that cannot be made there though the folder
// says it may (a folder of /proc, which even root cannot write); "" when
// they can. The trial file is made anew (never through a link) and removed.
std::string WriteProblem(const std::string& dir);

// Where the results of `firstText` go unless the user chooses: NAME_durad.txt
// beside it, or in `otherwise` (ending in '/') when its folder cannot be written.
std::string ProposedResultsFile(const std::string& firstText, const std::string& otherwise);

// Why the results file `name` cannot be written, and what to do; "" when it can.
std::string ResultsFileProblem(const std::string& name);
// Why the marked copies of `inputs`, which go beside them, cannot be written; "" when they can.
std::string MarkedTextsProblem(const std::vector<std::string>& inputs);

// The lists a window profiles against.
struct WindowLists {
  std::string folder;     // ending in '/'
  int held = 0;           // BASEWRD1.txt to this are there
  bool defaults = false;  // the default lists, which no run may change
};

// Why the run of `request` could not start (or would fail at its end), each
// problem once; none when it can run.
std::vector<std::string> ProblemsBeforeRun(const RunRequest& request, const WindowLists& lists);

}  // namespace durad
