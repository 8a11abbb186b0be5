// The baseword file format: line kinds, the entry grammar and the family readers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/charclass.h"
#include "common/encoding.h"
#include "common/wordrules.h"

namespace durad {

enum class LineKind { Blank, Comment, Member, Headword };
LineKind ClassifyLine(const std::string& line);
bool IsCommentLine(const std::string& line);  // '#' first or second

struct BasewordEntry {
  std::string word;  // upper case, at most 30 characters
  std::int32_t count = 0;
  bool member = false;
};

// The label of the line that shows an entry passed over.
constexpr const char* kSkippedLabel = "SKIPPING ";

// Where the readers report what they meet (lines skipped, bad counts) at the
// moment they meet it: a labelled line and the blank lines after it, for the
// caller's log.
class EntryProblems {
 public:
  virtual ~EntryProblems() = default;
  virtual void Report(const std::string& text, const std::string& label, int blanks) = 0;
};

// What the readers need: the character classes that make words, and where problems go.
// With word rules, a line is upper-cased by the rules' casing and its word
// folded as the texts' words are.
struct ListSyntax {
  const vp::CharClassTable& classes;
  EntryProblems& problems;
  const vp::WordReader* rules = nullptr;
};

// `line` upper-cased as the readers read it.
std::string UpperEntryLine(const ListSyntax& syntax, const std::string& line);

// Parses an upper-cased headword or member line. False when it holds no word.
// A bad count is reported and read as 0.
bool readentry(const ListSyntax& syntax, const std::string& line, BasewordEntry& entry);

// The readers of a file held in memory; `cursor` is the index of the next line.
bool nextheadword(const ListSyntax& syntax, const std::vector<std::string>& lines, std::size_t& cursor,
                  BasewordEntry& entry);
bool nextmember(const ListSyntax& syntax, const std::vector<std::string>& lines, std::size_t& cursor,
                BasewordEntry& entry);
void skipfamily(const std::vector<std::string>& lines, std::size_t& cursor);

// The written forms: "WORD count" and TAB "WORD count".
std::string HeadwordLine(const std::string& word, long long count);
std::string MemberLine(const std::string& word, long long count);

// An entry's line (one readentry reads) as the user wrote it, with only its
// count changed: the digits after the word replaced, or the count put after
// the word when there is none. Letter case, markers, long words and notes stay.
std::string WithCount(const ListSyntax& syntax, const std::string& line, long long count);
// The same for the line's bytes as the file stores them (`raw`, in
// `encoding`), of which `line` is the reading (UTF-8, NFC): the count is put
// where the raw line has it, and every other byte stays as it was, also where
// NFC composes or reorders the line's characters.
std::string WithCount(const ListSyntax& syntax, const std::string& line, std::string_view raw,
                      vp::FileEncoding encoding, long long count);

}  // namespace durad
