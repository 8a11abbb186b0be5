// What loading a run's lists, and writing its counts back into them, reach of
// the run. The run layer owns these records and hands them over for the call.
#pragma once

#include <string>
#include <unordered_map>

#include "durad/basewords/entry.h"
#include "durad/basewords/listsaccess.h"
#include "durad/basewords/runsettings.h"
#include "durad/basewords/runtotals.h"
#include "durad/scan/stoplist.h"
#include "durad/store/wordstore.h"

namespace durad {

// The headword of each type's family, kept for the report and the table.
using FamilyHeads = std::unordered_map<std::string, std::string>;

struct ListRun {
  const RunSettings& settings;
  ListsAccess lists;   // the folder, its list count and encoding, the log, the lock; leftOut
  ListSyntax syntax;   // how an entry is read: classes, problems, word rules
  WordStore& words;    // the texts' words, which loading claims for the lists
  RunTotals& totals;   // the lists' types, families, tokens, members and headwords
  const StopList& stopList;
  FamilyHeads& familyHeads;  // filled in with settings.keepFamilies
  bool& unicodeRead;         // a list was read as Unicode
};

}  // namespace durad
