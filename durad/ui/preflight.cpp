/*
 * Answers in words why files could not be written or a run could not start; an empty string or an
 * empty vector means that no obstacle was found. The answers about folders rest on WriteProblem,
 * which tries a folder by making a file in it. FirstUnwritable puts that question for the folders
 * of many files, and ProblemsBeforeRun gathers the sentences for one request. Nothing is kept
 * between calls, so an answer holds for the moment it was asked.
 */
#include "durad/ui/preflight.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <set>

#include "common/files.h"
#include "common/encoding.h"
#include "common/text.h"

namespace durad {
namespace {

std::string FolderOf(const std::string& file) {
  const std::string dir = vp::DirPart(file);
  return dir.empty() ? "./" : dir;
}

// The first folder of `files` that cannot be written, with why; "" when all can.
std::string FirstUnwritable(const std::vector<std::string>& files, std::string& why) {
  // Texts often share a folder, so a folder is tried once however many files it holds: a/1.txt,
  // a/2.txt and b/3.txt make two trials.
  std::set<std::string> seen;
  for (const std::string& file : files) {
    const std::string dir = FolderOf(file);
    if (!seen.insert(dir).second) continue;
    why = WriteProblem(dir);
    if (!why.empty()) return dir;
  }
  return {};
}

}  // namespace

// The reason comes back without a subject, as in "is not writable", because callers put the
// folder's name or "it" before it.
std::string WriteProblem(const std::string& dir) {
  const std::string folder = dir.empty() ? "./" : vp::WithTrailingSlash(dir);
  std::string problem = vp::FolderProblem(folder);
  if (!problem.empty()) return problem;
  // mkstemp writes the name it chose over the X's, so the string must be changeable, and the
  // unlink below uses the changed name.
  std::string trial = folder + ".durad-trial-XXXXXX";
  const int fd = ::mkstemp(trial.data());  // O_CREAT | O_EXCL: a new file, never a link's target
  if (fd < 0) return "is not writable";
  ::close(fd);
  ::unlink(trial.c_str());
  return {};
}

std::string ProposedResultsFile(const std::string& firstText, const std::string& otherwise) {
  const std::string name = vp::NamePart(firstText);
  const std::size_t dot = name.rfind('.');
  // The last dot ends the stem: "a.b.txt" gives "a.b_durad.txt". A leading dot is no extension, so
  // ".notes" gives ".notes_durad.txt".
  const std::string stem = (dot == std::string::npos || dot == 0 ? name : name.substr(0, dot)) + "_durad.txt";
  const std::string beside = vp::DirPart(firstText);
  return (WriteProblem(beside).empty() ? beside : otherwise) + stem;
}

std::string ResultsFileProblem(const std::string& name) {
  // Asked first, because the trial below looks at the folder around the name and would pass a name
  // that is itself a folder.
  if (vp::IsDirectory(name)) return vp::DisplayName(name) + " is a folder: choose a file name with Browse… (Ctrl+S)";
  const std::string dir = FolderOf(name);
  const std::string why = WriteProblem(dir);
  if (why.empty()) return {};
  return "Results cannot be saved in " + vp::DisplayName(dir) + ": it " + why +
         ". Choose a folder of your own with Browse… (Ctrl+S)";
}

std::string MarkedTextsProblem(const std::vector<std::string>& inputs) {
  std::string why;
  const std::string dir = FirstUnwritable(inputs, why);
  if (dir.empty()) return {};
  return "Marked texts go beside their texts, and " + vp::DisplayName(dir) + " " + why +
         ": uncheck Mark Texts, or copy the texts into a folder of your own";
}

// The checks do not stop at the first problem, so the user can mend several at once.
std::vector<std::string> ProblemsBeforeRun(const RunRequest& request, const WindowLists& lists) {
  std::vector<std::string> problems;
  const RunSettings& s = request.settings;
  if (request.inputs.empty()) problems.push_back("Add the texts to profile first: Add Texts (Ctrl+O), or drop them on the list");
  // With 3 lists held and 5 asked for, the message offers 3 or fewer.
  if (s.anyBaseOn && request.listCount > 0 && lists.held < request.listCount) {
    if (lists.held == 0) {
      problems.push_back("There are no lists (BASEWRD1.txt, BASEWRD2.txt, …) in " + vp::DisplayName(lists.folder) +
                         ": choose a folder of lists with File > Choose Lists Folder…");
    } else {
      problems.push_back(vp::DisplayName(lists.folder) + " holds lists 1 to " + std::to_string(lists.held) +
                         ": set Number of Baseword Files to " + std::to_string(lists.held) + " or fewer");
    }
  }
  if (lists.defaults && s.updateBasewords) {
    problems.push_back("Update BaseWords would change the default lists, which are everyone's: copy " +
                       vp::DisplayName(lists.folder) +
                       " into a folder of your own and choose it with File > Choose Lists Folder…");
  }
  // In a batch, the names come from BatchResultsName and request.resultsFile is not looked at.
  if (s.batchFiles) {
    std::vector<std::string> results;
    for (const std::string& input : request.inputs) results.push_back(BatchResultsName(input, request.batchFolder));
    std::string why;
    if (const std::string dir = FirstUnwritable(results, why); !dir.empty()) {
      problems.push_back("Batch results go beside their texts, and " + vp::DisplayName(dir) + " " + why +
                         ": copy the texts into a folder of your own");
    }
  } else if (request.resultsFile.empty()) {
    // Without texts the first problem already stands, so the missing results file is not mentioned
    // yet.
    if (!request.inputs.empty()) problems.push_back("Choose the file to save results in: Browse… (Ctrl+S)");
  } else if (std::string why = ResultsFileProblem(request.resultsFile); !why.empty()) {
    problems.push_back(why);
  }
  if (s.markTexts) {
    if (std::string why = MarkedTextsProblem(request.inputs); !why.empty()) problems.push_back(why);
  }
  return problems;
}

}  // namespace durad
