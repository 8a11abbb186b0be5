// The default lists, for a front end started where there are none: installed
// beside the program (../share/durad/lists), or in the source tree it was
// built from. A run against them must not change them: they are everyone's.
#pragma once

#include <string>

namespace durad {

// Their folder, resolved and ending in '/'; "" when neither is there.
std::string DefaultListsDir();

// Whether `folder` ("" for the current one) holds a first list, BASEWRD1.txt.
bool HoldsLists(const std::string& folder);

// The folder to profile against when the user named none and `startFolder`
// holds no lists: the default lists. "" when it holds lists (they are used),
// or when there are no default lists elsewhere.
std::string DefaultListsFor(const std::string& startFolder);

}  // namespace durad
