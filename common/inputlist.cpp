/*
 * Turns command-line arguments into one flat list of names, appended to `texts` in argument order.
 * ExpandInputs unpacks "@" lists and hands every other argument, and each list line, to AddOne,
 * which tells patterns, folders and plain names apart and leaves folders to AddFolder. The first
 * failure stops the run through the arguments, and names added before it stay in `texts`.
 */
#include "common/inputlist.h"

#include <dirent.h>
#include <glob.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "common/files.h"
#include "common/textio.h"

namespace vp {
namespace {

// An existing file called "a[1].txt" is taken by that name, not as a pattern.
bool IsPattern(const std::string& arg) {
  return arg.find_first_of("*?[") != std::string::npos && !Exists(arg);
}

bool AddFolder(const std::string& dir, std::vector<std::string>& texts, std::string& problem) {
  DIR* d = ::opendir(dir.c_str());
  if (!d) {
    problem = "cannot read the folder " + DisplayName(dir) + ": " + std::strerror(errno);
    return false;
  }
  std::vector<std::string> inside;
  while (const dirent* e = ::readdir(d)) {
    const std::string path = WithTrailingSlash(dir) + e->d_name;
    if (e->d_name[0] != '.' && IsFile(path)) inside.push_back(path);
  }
  ::closedir(d);
  // readdir gives no fixed order; sorting apart from `texts` leaves the names of earlier arguments
  // where they are.
  std::sort(inside.begin(), inside.end());
  texts.insert(texts.end(), inside.begin(), inside.end());
  return true;
}

bool AddOne(const std::string& arg, std::vector<std::string>& texts, std::string& problem) {
  if (IsPattern(arg)) {
    glob_t found{};
    // Unsorted, as glob's own order follows the locale; the sort below compares bytes.
    const int status = ::glob(arg.c_str(), GLOB_NOSORT, nullptr, &found);
    std::vector<std::string> matches;
    if (status == 0) matches.assign(found.gl_pathv, found.gl_pathv + found.gl_pathc);
    ::globfree(&found);
    if (matches.empty()) {
      texts.push_back(arg);
      return true;
    }
    std::sort(matches.begin(), matches.end());
    for (const std::string& m : matches) {
      // A matched folder expands in place: "d*" matching folder d1 (files b, a) and d2.txt gives
      // d1/a, d1/b, d2.txt.
      if (!IsDirectory(m)) {
        texts.push_back(m);
      } else if (!AddFolder(m, texts, problem)) {
        return false;
      }
    }
    return true;
  }
  if (IsDirectory(arg)) return AddFolder(arg, texts, problem);
  texts.push_back(arg);
  return true;
}

}  // namespace

bool ExpandInputs(const std::vector<std::string>& args, std::vector<std::string>& texts, std::string& problem) {
  for (const std::string& arg : args) {
    // A lone "@" is an ordinary name.
    if (arg.size() > 1 && arg[0] == '@') {
      const std::string list = arg.substr(1);
      std::vector<std::string> lines;
      try {
        if (!IsFile(list)) throw IoError(DisplayName(list) + (Exists(list) ? " is not a file" : " does not exist"));
        // The names as the list spells them: not normalised, as a file's name is bytes.
        LineReader reader(list, ReadEncoding::Auto, false);
        // Read to the end first, so a read error halfway adds none of the list's names.
        for (std::string line; reader.Next(line);) lines.push_back(line);
      } catch (const IoError& e) {
        problem = "cannot read the list " + DisplayName(list) + ": " + e.what();
        return false;
      }
      for (const std::string& line : lines) {
        // AddOne knows no "@", so a list that names itself cannot loop.
        if (!line.empty() && !AddOne(line, texts, problem)) return false;
      }
    } else if (!AddOne(arg, texts, problem)) {
      return false;
    }
  }
  return true;
}

}  // namespace vp
