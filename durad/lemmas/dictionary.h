// The machine's spelling dictionaries as lemma sources for make-lists,
// through the hunspell library. Only make-lists links this: a profile never
// asks a dictionary anything.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "durad/basewords/lemmasource.h"

namespace durad {

// The folders searched for a dictionary given by name, in order.
std::vector<std::string> DictionaryFolders();

// The dictionary `name`: a name such as "de_DE" (NAME.aff and NAME.dic in one
// of DictionaryFolders()), or a path to the .dic or the .aff file (the other
// beside it) or to both without their ending. Throws std::invalid_argument
// when there is no such pair (saying where it looked), vp::IoError when a
// file cannot be read, and std::runtime_error when this build has no hunspell.
//
// A word's stems are hunspell's; a stem's forms are those its .dic flags make
// by the .aff rules (durad/lemmas/affixes.h) that hunspell accepts as words.
std::shared_ptr<LemmaSource> OpenDictionary(const std::string& name);

// The names of the dictionaries in DictionaryFolders(), sorted, each once.
std::vector<std::string> InstalledDictionaries();

}  // namespace durad
