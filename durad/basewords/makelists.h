// Baseword lists made from a corpus: its word families ranked by frequency
// (and, if asked, by range) and cut into BASEWRD1.txt, BASEWRD2.txt, ... of a
// fixed number of families each, for a language that has no lists of its own.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/charclass.h"
#include "common/encoding.h"
#include "durad/basewords/lemmasource.h"

namespace durad {

struct MakeListsRequest {
  std::vector<std::string> from;  // texts, and folders whose files are all texts
  int size = 1000;                // families a list
  int bands = 10;                 // lists at most
  std::string lemmas;             // "form<TAB>lemma" lines; none: each type is a family
  // The machine's spelling dictionary (durad/lemmas opens one): a stem for
  // each type the table does not name, and the forms of each family's lemma.
  std::shared_ptr<LemmaSource> dictionary;
  int minRange = 1;               // texts a family must occur in
  // The corpus's language ("fr"; ListsLanguage in durad/basewords/languagerules.h
  // makes it of a choice and the dictionary's name): its word rules, when durad
  // has them, count the corpus and go beside the lists as wordrules.txt; "" or
  // a language without rules: the plain reading, and no rules file.
  std::string language;
  std::string to = ".";           // the folder the lists go to
  vp::ReadEncoding encoding = vp::ReadEncoding::Auto;
  std::string date;               // as the README states it; empty: today
  // Asked, with what would change, before lists of the folder are replaced
  // or removed; false leaves every file as it was. None: go ahead.
  std::function<bool(const std::string&)> confirm;
};

struct MakeListsResult {
  int texts = 0;
  long long tokens = 0;
  long long types = 0;
  long long families = 0;      // of the corpus, before the range and the bands
  std::vector<int> perList;    // families in BASEWRD1.txt, BASEWRD2.txt, ...
  double coverage = 0;         // of the corpus's tokens by the lists written, in %
  long long typesWithLemma = 0, tokensWithLemma = 0;  // the table or the dictionary knew them
  long long typesUnknown = 0, tokensUnknown = 0;      // the dictionary had no stem: families of their own
  long long chained = 0;       // types put under the end of their lemma's chain
  long long cycles = 0;        // cycles of lemmas resolved
  long long several = 0;       // types with several lemmas, placed in one family
  long long unseen = 0;        // forms the corpus lacked, written with the count 0
  long long contested = 0;     // of those, forms more than one family asked for
  long long tableLeftOut = 0;  // lines of the lemma table whose form or lemma is not one word
  std::vector<std::string> written;  // the files, lists and README.txt
  std::vector<std::string> removed;  // lists of an earlier set beyond the new one
  std::string rules;                 // the wordrules.txt written; "" when the language has none
  std::string rulesRemoved;          // an earlier set's wordrules.txt, removed as the new set has none
  bool cancelled = false;            // the question was answered no: nothing changed
};

// Counts the corpus as a profile against the lists will read it (`classes`,
// upper case, 30 characters, and the word rules of the request's language:
// L'HOMME as L' and HOMME in French), groups its types into families by the lemma table and the
// dictionary (durad/basewords/families.h: each word in one family, so the
// lists load with no report), adds to each family written the forms of its
// lemma that the corpus lacked, as members with the count 0, and writes the
// lists (UTF-8), the language's wordrules.txt, and a README.txt that states
// the corpus, the size, the date, the word rules and what the lemmas did: all of them, or, on any failure, none. It is a change of the lists
// like the others: under the folder's lists' lock, asked for when it replaces
// lists, backed up (undoable), and one commit that also removes the lists of
// an earlier set numbered beyond the new one, so the folder never holds a
// mixed set. Throws vp::IoError for a file
// that cannot be read or written and std::invalid_argument for a request
// that makes no lists. `progress` is told each text as it is read.
MakeListsResult MakeListsFromCorpus(const MakeListsRequest& request, const vp::CharClassTable& classes,
                                    const std::function<void(const std::string&)>& progress);

}  // namespace durad
