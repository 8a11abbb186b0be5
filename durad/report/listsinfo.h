// What a lists folder says of its lists in `lists.txt`: which of them hold
// names and which marginal words (read as known at every level), and the
// dictionary of the lists' language. Lists made from a corpus have no such
// file, and then no list is taken as known beyond the learners' level.
//
//   # the default English lists
//   names 11
//   marginal 12
//   dictionary /usr/share/dict/american-english
//   easier easier.txt
//
// One statement a line; '#' begins a comment. A dictionary is a plain word
// list, one word a line, named as a path or by its name in the lists folder;
// several may be given on one line, and the first that can be read is used.
// The easier words are a file of the lists folder: a line a word, its
// headword, then tab-separated "WORD LIST" pairs, lowest list and most
// frequent first (words a writer can use instead: PURCHASE, BUY 1).
#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace durad {

constexpr const char* kListsInfoFile = "lists.txt";

struct ListsInfo {
  std::vector<int> names;     // lists of names
  std::vector<int> marginal;  // lists of marginal words
  std::vector<std::string> dictionaries;  // as written, in the order to try them
  std::string easier;                     // the easier words' file, as written; "" none
  std::vector<std::string> problems;      // "lists.txt line 3: ..."
};

// Reads `folder`'s lists.txt (folder "" or ending in '/'); no file: nothing said.
ListsInfo ReadListsInfo(const std::string& folder);
// The same from the file's bytes.
ListsInfo ParseListsInfo(const std::string& bytes, const std::string& name);

// The words of a dictionary, upper case, and where it was read from; empty
// `from` when none of `names` could be read.
struct Dictionary {
  std::unordered_set<std::string> words;
  std::string from;
};
Dictionary ReadDictionary(const std::vector<std::string>& names, const std::string& folder);
// A word the dictionary has, or a compound of words it has (WAGE-WORKER).
bool KnownTo(const Dictionary& d, const std::string& word);

// Easier words to use instead, by headword (upper case), in the file's order.
struct EasierWord {
  std::string word;
  int list = 0;
};
struct EasierTable {
  std::unordered_map<std::string, std::vector<EasierWord>> words;
  std::string problem;  // "" when read
  // Up to `most` words of lists 1 to `known` for `headword`, in the file's order.
  std::vector<std::string> For(const std::string& headword, int known, std::size_t most = 3) const;
  // The same for a family to teach: those of the first of `forms` (its forms
  // in the text, most tokens first) that has easier words of its own at the
  // level, else the headword's. A member such as ABODE of ABIDE or SOLELY of
  // SOLE is often read in a sense of its own.
  std::vector<std::string> ForFamily(const std::string& headword, const std::vector<std::string>& forms, int known,
                                     std::size_t most = 3) const;
};
// Reads file `name` of `folder` (as ReadDictionary finds it).
EasierTable ReadEasier(const std::string& name, const std::string& folder);
// The same from the file's bytes; lines not understood are skipped.
EasierTable ParseEasier(const std::string& bytes);

}  // namespace durad
