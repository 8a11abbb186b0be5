// The word rules of a lists folder (wordrules.txt, docs/wordrules.md): what a
// word that holds an apostrophe, a hyphen or a leading digit reads as, how the
// language upper-cases and which letters fold together for matching.
//
// The scanner cuts forms as the class table says (with the apostrophes and
// digits made to begin words, when the rules need them); a form with none of
// those characters is a word as it stands, and only the rest are read by the
// rules. Both programs read texts this way, and durad its lists' words.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/charclass.h"
#include "common/encoding.h"

namespace vp {

// A hash of text that finds std::string keys by string_view.
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// What the file says, its words upper-cased and folded as texts are.
struct WordRules {
  std::string language;
  // Forms read whole: the words each reads as (itself, for a form kept whole).
  std::unordered_map<std::string, std::vector<std::string>, TextHash, std::equal_to<>> words;
  struct Split {
    std::string piece;
    std::vector<std::string> words;
  };
  std::vector<Split> splits;  // longest piece first
  struct Ending {
    std::string piece, text;
  };
  std::vector<Ending> endings;  // longest piece first
  std::set<std::string, std::less<>> except;
  std::vector<std::string> elisions;  // longest first
  bool numbers = false;
  std::vector<std::string> numberEndings;  // longest first
  bool hyphens = false;
  int stutters = 0;  // the longest false start; 0: none
  bool compounds = false;
  std::set<std::string, std::less<>> functionWords;
  std::map<std::uint32_t, std::string> upper;  // a letter's capital, before upper-casing
  std::map<std::uint32_t, std::string> folds;  // an upper-case letter as read for matching
  int rules = 0;  // lines that set something

  // Some rule names an apostrophe: the apostrophes then begin words.
  bool UsesApostrophes() const;
};

// A line of a rules file that could not be read: its number and why.
struct RulesProblem {
  std::size_t line = 0;
  std::string message;
};

// The apostrophes a rules file reads as one: ' ’ ʼ.
bool IsApostrophe(std::uint32_t cp);

// Reads the lines of a rules file. A line that cannot be read is left out and
// told in `problems`; the rest still apply.
WordRules ParseWordRules(const std::vector<std::string>& lines, std::vector<RulesProblem>& problems);

// Reads `path` (throws IoError when it cannot be read). A line longer than
// any rule needs is a problem, passed over unread.
WordRules LoadWordRulesFile(const std::string& path, std::vector<RulesProblem>& problems,
                            ReadEncoding how = ReadEncoding::Auto);

// What the log says of a file: "en, 64 rules".
std::string RulesSummary(const WordRules& rules);

// A problem as the log states it: "wordrules.txt line 7: unknown keyword "splt"".
std::string RulesProblemText(const std::string& fileName, const RulesProblem& problem);

// The words a form reads as, back to back: what a reading gives the caller.
class ReadWords {
 public:
  void clear() {
    text_.clear();
    ends_.clear();
  }
  std::size_t size() const { return ends_.size(); }
  std::string_view operator[](std::size_t i) const {
    const std::size_t begin = i == 0 ? 0 : ends_[i - 1];
    return std::string_view(text_).substr(begin, ends_[i] - begin);
  }
  void Add(std::string_view word) {
    text_.append(word);
    ends_.push_back(text_.size());
  }

 private:
  std::string text_;
  std::vector<std::size_t> ends_;
};

// Reads forms by the rules. Made once a run from the rules and the run's class
// table; read by several threads at once (it changes nothing while it reads).
class WordReader {
 public:
  // `maxChars`: the most characters a word keeps (30 in durad, 40 in words).
  WordReader(WordRules rules, const CharClassTable& classes, std::size_t maxChars);

  const WordRules& rules() const { return rules_; }
  // The classes the texts are cut with: those of the run, with the
  // apostrophes (when a rule names one) and the digits (with `numbers`) made
  // to begin words.
  const CharClassTable& scanClasses() const { return scan_; }
  // The classes the lists are read with: the apostrophes begin words, so a
  // list may hold O'CLOCK or L'.
  const CharClassTable& listClasses() const { return list_; }

  // Whether `form` (upper-cased, as scanClasses cut it) is a word as it
  // stands: one branch for the caller, over a byte table.
  bool Plain(std::string_view form) const {
    if (form.empty()) return true;
    unsigned char any = first_[static_cast<unsigned char>(form[0])];
    for (const char c : form) any |= special_[static_cast<unsigned char>(c)];
    return any == 0;
  }
  // Whether a form that holds the character of this first byte (of its
  // UTF-8) may be read by the rules: a scanner that tells it per character
  // need not ask Plain.
  bool Special(unsigned char firstByte) const { return (special_[firstByte] | first_[firstByte]) != 0; }
  // Adds to `out` the words `form` reads as (none, one or more).
  void Read(std::string_view form, ReadWords& out) const;
  // Whether `form` is digits alone, with `numbers` (so no word): a quick way round Read.
  // A `word` line for a form that begins with a digit ("word 2 = TWO") may name it.
  bool Digits(std::string_view form) const {
    if (!rules_.numbers || digitWords_) return false;
    for (const char c : form) {
      if (c < '0' || c > '9') return false;
    }
    return true;
  }
  // Whether `form` reads as itself alone (a word with a hyphen that is no
  // stutter, say): what Read would give, found out without making it.
  bool AsItStands(std::string_view form) const;

  // Whether the text must be changed before it is upper-cased (`upper` lines).
  bool ChangesBeforeUpper() const { return !rules_.upper.empty(); }
  // `text` with the letters of the `upper` lines put as their capitals.
  std::string BeforeUpper(std::string_view text) const;
  // A line of a list or a stop list, upper-cased as the texts are.
  std::string UpperLine(std::string_view line) const;
  // UpperLine with `origins` as vp::UpperWithOrigins gives them: where in
  // `text` each byte of the result came from, and one more for its end.
  std::string UpperWithOrigins(std::string_view text, std::vector<std::uint32_t>& origins) const;
  // A word of a list, folded as the texts' words are (apostrophes as ').
  std::string Folded(std::string_view word) const;
  // Whether Folded changes `word` at all.
  bool Folds(std::string_view word) const {
    if (folds_) return true;
    for (const char c : word) {
      if (c == '\xE2' || c == '\xCA') return true;  // ’ ʼ
    }
    return false;
  }

 private:
  void ReadPart(std::string_view part, ReadWords& out, int depth) const;
  void Emit(std::string_view word, ReadWords& out) const;
  void AsWithoutRules(std::string_view form, ReadWords& out) const;
  bool Stutter(std::string_view form, std::string_view& last) const;

  WordRules rules_;
  CharClassTable classes_;  // the run's, for where a word begins without the rules
  CharClassTable scan_;
  CharClassTable list_;
  std::size_t maxChars_;
  bool folds_ = false;  // some letter folds (the apostrophes other than ' always do)
  bool hyphenWords_ = false;  // some `word` form holds a hyphen
  bool digitWords_ = false;   // some `word` form begins with a digit
  std::array<unsigned char, 256> special_{};  // bytes of a form that the rules read
  std::array<unsigned char, 256> first_{};    // bytes that the rules read at a form's start
  // For AsItStands: the bytes of the characters that make a form read by the rules wherever they stand, and '-'.
  static constexpr unsigned char kRead = 1, kHyphen = 2;
  std::array<unsigned char, 256> standing_{};
};

}  // namespace vp
