// The two list tools: Make Headword List and Move/Copy Basewords. They work on
// files only, outside any run, and report through the progress log.
#pragma once

#include <functional>
#include <string>

#include "durad/basewords/listsaccess.h"
#include "durad/basewords/listfiles.h"

namespace durad {

// The word a line gives to the headword list, "" for none; `member` tells a member line.
std::string readheadwordline(const std::string& line, bool& member);

// Writes the headwords of the lists folder's from + ".txt" to its to + ".txt" (appending).
// Returns false when nothing could be done (missing source, same file).
// Puts back the files of the last Update BaseWords, Move/Copy or Make Headword
// List in the lists folder (see common/backup.h), under the lists' lock, once
// `confirm` agrees to the change it states. False when there was nothing to
// undo or the user cancelled. Throws vp::IoError.
bool UndoLastListChange(const ListsAccess& lists, const std::function<bool(const std::string&)>& confirm);

bool MakeHeadwordList(const ListsAccess& lists, const std::string& from, const std::string& to);

enum class CountTest { Greater, Equal, Less };

struct MoveCopyRequest {
  std::string from = "basewrd1";
  std::string to = "basewrd4";
  CountTest test = CountTest::Equal;
  std::string filterNum = "0";
  bool copyWords = false;
  bool headwordsOnly = false;
  bool familyTotals = false;
  bool append = true;
  bool dryRun = false;  // only state what would be moved or copied
};

// "FilterNum" as a whole number; any other text is 0.
long long FilterNumber(const std::string& text);

// Selects families by their counts and copies or moves them to the destination.
// `confirm` is asked before any file changes; a dry run states what it would
// change and returns true with nothing changed.
bool MoveCopyBasewords(const ListsAccess& lists, const MoveCopyRequest& request, const ConfirmFn& confirm);

}  // namespace durad
