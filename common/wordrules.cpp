/*
 * Turns the lines of a rules file into a WordRules, then uses it to read one form of a text as the
 * words it stands for. Parsing runs in three rounds over the same lines, because later rules are
 * stored in the casing and folding that earlier rounds set up. WordReader takes the finished rules
 * and builds byte tables from them. AsItStands is its quick test for a form that needs no rule;
 * Read folds a form and cuts it at runs of hyphens, and ReadPart peels pieces off by recursion.
 * Words leave through Emit, which cuts them to the length limit. Forms must be upper-cased by the
 * rules' casing before they are read, since rules are compared as capitals.
 */
#include "common/wordrules.h"

#include <algorithm>

#include "common/files.h"
#include "common/textio.h"
#include "common/unicode.h"

namespace vp {
namespace {

// Word and Folded turn the other apostrophe characters into this one, so the rules can be matched
// by comparing single bytes.
constexpr char kApostrophe = '\'';
// Forms are at most a few dozen characters; a chain of rules deeper than
// this is a file that reads a form as itself, and is cut short.
constexpr int kDeepest = 64;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool HasApostrophe(std::string_view s) { return s.find(kApostrophe) != std::string_view::npos; }

// The items of a line, split at blanks and tabs, up to an item that begins with '#'.
std::vector<std::string> ItemsOf(const std::string& line) {
  // A '#' starts a comment only at the beginning of an item: "word O'CLOCK # note" gives WORD's
  // two items, while "C#" stays whole.
  std::vector<std::string> items;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size() || line[i] == '#') break;
    const std::size_t begin = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    items.push_back(line.substr(begin, i - begin));
  }
  return items;
}

// The one character of `item`, or 0 when it is not one character.
std::uint32_t OneCharacter(std::string_view item) {
  if (item.empty()) return 0;
  // An item is one character when the first one decoded takes up all its bytes: "É" decodes to 2
  // bytes of 2 and is accepted, "AB" to 1 of 2 and gives 0.
  int length = 0;
  const std::uint32_t cp = DecodeUtf8At(item.data(), item.data() + item.size(), length);
  return static_cast<std::size_t>(length) == item.size() ? cp : 0;
}

// ReadPart takes the first piece that matches, so longer pieces must come first: with both 'T and
// N'T as splits, DON'T has to meet N'T before 'T. Length is in bytes, and the stable sort keeps
// pieces of equal length in the order of the file.
template <typename T>
void LongestFirst(std::vector<T>& v, std::string T::*key) {
  std::stable_sort(v.begin(), v.end(), [key](const T& a, const T& b) { return (a.*key).size() > (b.*key).size(); });
}
void LongestFirst(std::vector<std::string>& v) {
  std::stable_sort(v.begin(), v.end(), [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
}

// Reads the lines of one file into its rules, in three rounds: the casing
// first, then the folds (written in any case), then the rest, whose words
// are upper-cased and folded by the first two.
class Parser {
 public:
  Parser(WordRules& rules, std::vector<RulesProblem>& problems) : r_(rules), problems_(problems) {}

  // Called for each line once a round; a line acts only in the round of its keyword, so it is
  // counted, or its problem told, once. Unknown keywords fall into the last round and are reported
  // there. Only lines that Apply accepts add to the count of rules.
  void Line(std::size_t number, const std::string& line, int round) {
    const std::vector<std::string> items = ItemsOf(line);
    if (items.empty()) return;
    number_ = number;
    const std::string& key = items[0];
    const int roundOf = key == "casing" || key == "upper" ? 0 : key == "fold" ? 1 : 2;
    if (roundOf != round) return;
    const std::vector<std::string> rest(items.begin() + 1, items.end());
    if (Apply(key, rest)) ++r_.rules;
  }

 private:
  // The word as texts are read: capitals of the file's casing, folded, each apostrophe as '.
  std::string Word(const std::string& item) const {
    // Two passes, in this order: the file's own capitals must replace letters before the general
    // upper-casing (under "casing tr" an i has to become İ, not I), and folds are looked up by
    // capital letter, so they come last. With É folded to E, "café’s" becomes CAFÉ’S, then CAFE'S.
    // What a fold puts in is not folded again.
    std::string text;
    for (std::size_t i = 0; i < item.size();) {
      int length = 0;
      const std::uint32_t cp = DecodeUtf8At(item.data() + i, item.data() + item.size(), length);
      const auto upper = r_.upper.find(cp);
      if (upper != r_.upper.end()) {
        text += upper->second;
      } else {
        text.append(item, i, static_cast<std::size_t>(length));
      }
      i += static_cast<std::size_t>(length);
    }
    UpperInPlace(text);
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
      int length = 0;
      const std::uint32_t cp = DecodeUtf8At(text.data() + i, text.data() + text.size(), length);
      const auto fold = r_.folds.find(cp);
      if (IsApostrophe(cp)) {
        out += kApostrophe;
      } else if (fold != r_.folds.end()) {
        out += fold->second;
      } else {
        out.append(text, i, static_cast<std::size_t>(length));
      }
      i += static_cast<std::size_t>(length);
    }
    return out;
  }

  // Returns false so that Apply can report and refuse a line in one statement. The line number is
  // the one Line stored just before.
  bool Problem(const std::string& message) {
    problems_.push_back({number_, message});
    return false;
  }

  // The words after "=" (at `at`), or false with the problem told.
  bool Reading(const std::vector<std::string>& items, std::size_t at, std::vector<std::string>& words) {
    // No items at all, or an "=" with nothing after it, is accepted and leaves `words` empty: the
    // piece or form is then read as no word.
    if (at >= items.size()) return true;
    if (items[at] != "=") return Problem("\"=\" expected before \"" + items[at] + "\"");
    for (std::size_t i = at + 1; i < items.size(); ++i) {
      if (items[i] == "=") return Problem("a second \"=\"");
      words.push_back(Word(items[i]));
    }
    return true;
  }

  bool Apply(const std::string& key, const std::vector<std::string>& items) {
    const std::size_t n = items.size();
    if (key == "language") {
      if (n != 1) return Problem("language takes one code, as in \"language en\"");
      r_.language = items[0];
      return true;
    }
    if (key == "casing") {
      if (n != 1) return Problem("casing takes one language: tr, az or el");
      if (items[0] == "tr" || items[0] == "az") {
        r_.upper[U'i'] = "\xC4\xB0";  // İ; ı has I as its capital already
        return true;
      }
      if (items[0] == "el") {
        // Greek capitals carry no accent; the two with a diaeresis keep it.
        const std::pair<std::uint32_t, std::uint32_t> plain[] = {
            {0x386, 0x391}, {0x388, 0x395}, {0x389, 0x397}, {0x38A, 0x399}, {0x38C, 0x39F},
            {0x38E, 0x3A5}, {0x38F, 0x3A9}, {0x390, 0x3AA}, {0x3B0, 0x3AB}};
        // The keys are what upper-casing leaves behind. The last two, U+0390 and U+03B0, are small
        // letters without a single capital of their own, so they arrive here unchanged and are
        // given the capital with diaeresis. These folds are set in the first round, before any
        // "fold" line is read.
        for (const auto& [from, to] : plain) {
          std::string text;
          AppendUtf8(to, text);
          r_.folds[from] = text;
        }
        return true;
      }
      return Problem("unknown casing \"" + items[0] + "\" (tr, az or el)");
    }
    if (key == "upper" || key == "fold") {
      if (n != 2) return Problem(key + " takes a letter and what it " + (key == "upper" ? "upper-cases to" : "reads as"));
      std::uint32_t from = OneCharacter(items[0]);
      if (from == 0) return Problem("\"" + items[0] + "\" is not one letter");
      // The letter is kept as written, not passed through Word: this map is consulted before
      // upper-casing, so its keys must be the characters found in raw text.
      if (key == "upper") {
        r_.upper[from] = items[1];
        return true;
      }
      // The letter is checked again because Word may turn it into several characters, which cannot
      // be a key. Apostrophes are refused since they become ' before the folds are looked at.
      // Example: "fold é e" stores U+00C9 with the text "E".
      from = OneCharacter(Word(items[0]));  // an upper-case letter, however written
      if (from == 0 || IsApostrophe(from)) return Problem("\"" + items[0] + "\" cannot be folded");
      r_.folds[from] = Word(items[1]);
      return true;
    }
    if (key == "word") {
      if (n < 1) return Problem("word takes a form, as in \"word O'CLOCK\" or \"word WON'T = WILL NOT\"");
      const std::string form = Word(items[0]);
      // A form without any of these would not be looked up: Read emits a plain form before it
      // reaches the word list.
      if (!HasApostrophe(form) && form.find('-') == std::string::npos && !IsDigit(form[0])) {
        return Problem("the form \"" + items[0] + "\" holds no apostrophe or hyphen: it is read as it stands");
      }
      std::vector<std::string> words;
      // A form alone is its own reading, so it stays whole where splits or endings would otherwise
      // cut it. With "=" the listed words replace it, and with nothing after "=" the form gives no
      // word.
      if (n == 1) {
        words.push_back(form);
      } else if (!Reading(items, 1, words)) {
        return false;
      }
      // A later line for the same form replaces the earlier reading, though both lines count as
      // rules.
      r_.words[form] = std::move(words);
      return true;
    }
    if (key == "split") {
      if (n < 1) return Problem("split takes a piece, as in \"split 'LL = WILL\"");
      WordRules::Split split{Word(items[0]), {}};
      // ReadPart tries splits and endings only on forms that hold an apostrophe, so a piece
      // without one could not take effect.
      if (!HasApostrophe(split.piece)) return Problem("the piece \"" + items[0] + "\" holds no apostrophe");
      if (!Reading(items, 1, split.words)) return false;
      r_.splits.push_back(std::move(split));
      LongestFirst(r_.splits, &WordRules::Split::piece);
      return true;
    }
    if (key == "ending") {
      if (n != 3 || items[1] != "=") return Problem("ending takes a piece, \"=\" and its spelling, as in \"ending IN' = ING\"");
      WordRules::Ending ending{Word(items[0]), Word(items[2])};
      if (!HasApostrophe(ending.piece)) return Problem("the piece \"" + items[0] + "\" holds no apostrophe");
      r_.endings.push_back(std::move(ending));
      LongestFirst(r_.endings, &WordRules::Ending::piece);
      return true;
    }
    if (key == "except" || key == "function-words") {
      if (n < 1) return Problem(key + " takes one word or more");
      for (const std::string& item : items) (key == "except" ? r_.except : r_.functionWords).insert(Word(item));
      return true;
    }
    if (key == "elision") {
      if (n < 1) return Problem("elision takes one piece or more, as in \"elision L' D'\"");
      // All items are checked before the first is stored, so a refused line leaves no part of
      // itself behind. A leading apostrophe is refused because ReadPart strips those before it
      // tries the elisions.
      for (const std::string& item : items) {
        const std::string piece = Word(item);
        if (piece.size() < 2 || piece.back() != kApostrophe || piece[0] == kApostrophe) {
          return Problem("the elision \"" + item + "\" must be letters and an apostrophe");
        }
      }
      for (const std::string& item : items) r_.elisions.push_back(Word(item));
      LongestFirst(r_.elisions);
      return true;
    }
    if (key == "numbers") {
      // Checked in full before anything is stored, as for elisions. ReadPart consumes all leading
      // digits before it compares endings, so one that begins with a digit could not match, and a
      // hyphen is what ends a number inside a compound. With no items the line still turns numbers
      // on.
      for (const std::string& item : items) {
        const std::string ending = Word(item);
        if (IsDigit(ending[0]) || ending.find('-') != std::string::npos) {
          return Problem("the ending \"" + item + "\" begins with a digit or holds a hyphen");
        }
      }
      r_.numbers = true;
      for (const std::string& item : items) r_.numberEndings.push_back(Word(item));
      LongestFirst(r_.numberEndings);
      return true;
    }
    if (key == "hyphens" || key == "compounds") {
      if (n != 0) return Problem(key + " takes nothing after it");
      (key == "hyphens" ? r_.hyphens : r_.compounds) = true;
      return true;
    }
    if (key == "stutters") {
      if (n != 1 || items[0].size() != 1 || !IsDigit(items[0][0])) return Problem("stutters takes a number from 0 to 9");
      // The number is the longest false start in characters; 0 turns the test for stutters off.
      r_.stutters = items[0][0] - '0';
      return true;
    }
    return Problem("unknown keyword \"" + key + "\"");
  }

  WordRules& r_;
  std::vector<RulesProblem>& problems_;
  std::size_t number_ = 0;
};

}  // namespace

bool IsApostrophe(std::uint32_t cp) { return cp == '\'' || cp == 0x2019 || cp == 0x2BC; }

// Apply lets in splits, endings and elisions only with an apostrophe, so having one is enough.
// Word forms may hold just a hyphen or a digit, and number endings may be plain letters (ST), so
// those are searched.
bool WordRules::UsesApostrophes() const {
  const auto has = [](const std::string& s) { return HasApostrophe(s); };
  return !splits.empty() || !endings.empty() || !elisions.empty() ||
         std::any_of(words.begin(), words.end(), [&](const auto& w) { return has(w.first); }) ||
         std::any_of(numberEndings.begin(), numberEndings.end(), has);
}

WordRules ParseWordRules(const std::vector<std::string>& lines, std::vector<RulesProblem>& problems) {
  WordRules rules;
  std::vector<RulesProblem> found;
  Parser parser(rules, found);
  for (int round = 0; round < 3; ++round) {
    for (std::size_t i = 0; i < lines.size(); ++i) parser.Line(i + 1, lines[i], round);
  }
  // Told in the order of the lines.
  std::stable_sort(found.begin(), found.end(), [](const RulesProblem& a, const RulesProblem& b) { return a.line < b.line; });
  problems.insert(problems.end(), found.begin(), found.end());
  return rules;
}

WordRules LoadWordRulesFile(const std::string& path, std::vector<RulesProblem>& problems, ReadEncoding how) {
  LineReader reader(path, how);
  std::vector<std::string> lines;
  std::vector<std::size_t> cut;
  std::string line;
  bool whole = true;
  while (reader.NextLineHead(line, 4096, whole)) {
    // A line beyond the limit is kept as an empty one, which the parser ignores, so that the lines
    // after it keep their numbers.
    if (!whole) {
      cut.push_back(lines.size() + 1);
      line.clear();
    }
    lines.push_back(line);
  }
  for (const std::size_t number : cut) problems.push_back({number, "the line is longer than any rule, skipped"});
  WordRules rules = ParseWordRules(lines, problems);
  // Sorts the whole list, entries the caller passed in included, so that the lines cut here fall
  // among the problems of the parser.
  std::stable_sort(problems.begin(), problems.end(), [](const RulesProblem& a, const RulesProblem& b) { return a.line < b.line; });
  return rules;
}

// Gives "en, 12 rules", or "1 rule" when no language is named. The "language" line is itself one
// of the rules counted.
std::string RulesSummary(const WordRules& rules) {
  return (rules.language.empty() ? "" : rules.language + ", ") + std::to_string(rules.rules) +
         (rules.rules == 1 ? " rule" : " rules");
}

std::string RulesProblemText(const std::string& fileName, const RulesProblem& problem) {
  return fileName + " line " + std::to_string(problem.line) + ": " + problem.message + ", line skipped";
}

// The parameter `rules` is moved from at once, so the body must use `rules_`. `scan_` and `list_`
// start from the given classes and are widened below, while `classes_` still tells what is a
// letter without the rules.
WordReader::WordReader(WordRules rules, const CharClassTable& classes, std::size_t maxChars)
    : rules_(std::move(rules)), classes_(classes), scan_(classes), list_(classes), maxChars_(maxChars) {
  if (rules_.UsesApostrophes()) {
    // ' and ’ (byte 0x92 of Windows-1252); ʼ is a letter already.
    for (CharClassTable* t : {&scan_, &list_}) t->cls['\''] = t->cls[0x92] = 2;
    // These tables are indexed by byte, so a longer character is entered by its lead byte and
    // others that share it are marked as well: 0xE2 also begins the dash U+2013. A mark therefore
    // means only that the form needs a closer look.
    special_['\''] = 1;
    special_[0xE2] = 1;  // ’
    special_[0xCA] = 1;  // ʼ
  }
  if (rules_.numbers) {
    // Digits begin a word in `scan_` only, so that a number is met from its first digit; `list_`
    // keeps the class it was given for them.
    for (char c = '0'; c <= '9'; ++c) {
      scan_.cls[static_cast<unsigned char>(c)] = 2;
      first_[static_cast<unsigned char>(c)] = 1;
    }
  }
  // Both flags let ReadPart skip the lookup in the word list for forms that cannot be in it.
  digitWords_ = std::any_of(rules_.words.begin(), rules_.words.end(), [](const auto& w) { return IsDigit(w.first[0]); });
  hyphenWords_ = std::any_of(rules_.words.begin(), rules_.words.end(),
                             [](const auto& w) { return w.first.find('-') != std::string::npos; });
  if (rules_.hyphens || rules_.stutters > 0 || hyphenWords_) special_['-'] = 1;
  for (const auto& [cp, text] : rules_.folds) {
    std::string bytes;
    AppendUtf8(cp, bytes);
    special_[static_cast<unsigned char>(bytes[0])] = 1;
  }
  folds_ = !rules_.folds.empty();
  // Other characters that share these lead bytes make AsItStands answer false too. That costs a
  // call of Read but changes no result.
  for (const int c : {0x27, 0xE2, 0xCA}) standing_[static_cast<std::size_t>(c)] = kRead;  // ' and the lead bytes of ’ ʼ
  standing_['-'] = kHyphen;
}

std::string WordReader::BeforeUpper(std::string_view text) const {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  for (std::size_t i = 0; i < text.size();) {
    int length = 1;
    const auto c = static_cast<unsigned char>(text[i]);
    const std::uint32_t cp = c < 0x80 ? c : DecodeUtf8At(text.data() + i, text.data() + text.size(), length);
    const auto mapped = rules_.upper.find(cp);
    if (mapped != rules_.upper.end()) {
      out += mapped->second;
    } else {
      out.append(text.substr(i, static_cast<std::size_t>(length)));
    }
    i += static_cast<std::size_t>(length);
  }
  return out;
}

std::string WordReader::UpperLine(std::string_view line) const {
  return Upper(ChangesBeforeUpper() ? BeforeUpper(line) : std::string(line));
}

std::string WordReader::UpperWithOrigins(std::string_view text, std::vector<std::uint32_t>& origins) const {
  std::string out;
  origins.clear();
  for (std::size_t i = 0; i < text.size();) {
    int length = 1;
    const std::uint32_t cp = DecodeUtf8At(text.data() + i, text.data() + text.size(), length);
    const auto mapped = rules_.upper.find(cp);
    // A valid character beyond ASCII takes at least two bytes, so a single byte from 0x80 up
    // belongs to no sequence. Encoding its decoded value would turn it into a longer, valid
    // character.
    if (length == 1 && static_cast<unsigned char>(text[i]) >= 0x80) {
      out += text[i];  // a byte of no character stays as it is
    } else if (mapped != rules_.upper.end()) {
      out += Upper(mapped->second);
    } else {
      AppendUtf8(UpperOf(cp), out);
    }
    // Fills one entry for each byte just added. "ıa" gives "IA" with origins 0, 2, 3; under
    // Turkish casing "ia" gives three bytes with 0, 0, 1, 2. Offsets are 32 bits wide, so the text
    // must be shorter than 4 GiB.
    origins.resize(out.size(), static_cast<std::uint32_t>(i));
    i += static_cast<std::size_t>(length);
  }
  origins.push_back(static_cast<std::uint32_t>(text.size()));
  return out;
}

// Expects upper-cased text, because the folds are keyed by capitals. Each character is replaced at
// most once, by the same order of choices as in Word, so that forms and rules compare equal.
std::string WordReader::Folded(std::string_view word) const {
  std::string out;
  out.reserve(word.size());
  for (std::size_t i = 0; i < word.size();) {
    int length = 1;
    const auto c = static_cast<unsigned char>(word[i]);
    const std::uint32_t cp = c < 0x80 ? c : DecodeUtf8At(word.data() + i, word.data() + word.size(), length);
    const auto fold = folds_ ? rules_.folds.find(cp) : rules_.folds.end();
    if (cp != kApostrophe && IsApostrophe(cp)) {
      out += kApostrophe;
    } else if (fold != rules_.folds.end()) {
      out += fold->second;
    } else {
      out.append(word.substr(i, static_cast<std::size_t>(length)));
    }
    i += static_cast<std::size_t>(length);
  }
  return out;
}

// The limit counts characters, not bytes, so the cut cannot fall inside a UTF-8 sequence. Empty
// words are dropped here, which lets callers pass pieces that came out empty.
void WordReader::Emit(std::string_view word, ReadWords& out) const {
  if (!word.empty()) out.Add(word.substr(0, BytesOfChars(word, maxChars_)));
}

void WordReader::AsWithoutRules(std::string_view form, ReadWords& out) const {
  // Cut at the apostrophes; each piece a word from its first letter.
  for (std::size_t begin = 0; begin <= form.size();) {
    std::size_t end = form.find(kApostrophe, begin);
    if (end == std::string_view::npos) end = form.size();
    std::size_t at = begin;
    int length = 1;
    while (at < end && classes_.At(form.data() + at, form.data() + end, length) != 2) at += static_cast<std::size_t>(length);
    Emit(form.substr(at, end - at), out);
    begin = end + 1;
  }
}

bool WordReader::Stutter(std::string_view form, std::string_view& last) const {
  const std::size_t cut = form.rfind('-');
  if (cut == std::string_view::npos || cut + 1 == form.size()) return false;
  last = form.substr(cut + 1);
  // Every start is the last part or a beginning of it: most hyphenated
  // words (LONG-TERM) differ at their first byte and are told here.
  if (form[0] != last[0]) return false;
  const std::size_t lastChars = CharCount(last);
  for (std::size_t begin = 0; begin < cut + 1;) {
    const std::size_t end = form.find('-', begin);
    const std::string_view start = form.substr(begin, end - begin);
    if (start.empty()) return false;
    const bool falseStart = start.size() < last.size() && CharCount(start) <= static_cast<std::size_t>(rules_.stutters) &&
                            last.substr(0, start.size()) == start;
    const bool sameLetter = start == last && lastChars == 1;
    if (!falseStart && !sameLetter) return false;
    begin = end + 1;
  }
  return true;
}

// True promises that Read would give the form itself as its only word, up to the length limit.
// False promises nothing and leaves the decision to Read, so any doubt must end in false. With
// folds in force the answer is false for every form.
bool WordReader::AsItStands(std::string_view form) const {
  if (form.empty() || folds_) return false;
  // One pass over the bytes: an apostrophe or a byte of ’ or ʼ is read by the
  // rules; the hyphens are noted (the last, and whether two come together).
  std::size_t hyphens = 0, lastHyphen = 0;
  bool doubled = false;
  for (std::size_t i = 0; i < form.size(); ++i) {
    const unsigned char kind = standing_[static_cast<unsigned char>(form[i])];
    if (kind == 0) continue;
    if (kind == kRead) return false;
    // The count guards the first hyphen: `lastHyphen` starts at 0, so without it the hyphen of
    // A-B, at index 1, would pass for the second of a pair.
    doubled |= hyphens > 0 && lastHyphen + 1 == i;
    ++hyphens;
    lastHyphen = i;
  }
  if (rules_.numbers && IsDigit(form[0])) return false;
  int length = 1;
  if (classes_.At(form.data(), form.data() + form.size(), length) != 2) return false;  // loses its start
  if (hyphens == 0) return true;
  if (rules_.hyphens && (doubled || form.front() == '-' || form.back() == '-')) return false;
  // A stutter's last part begins as its first does: most compounds (LONG-TERM) are told at once.
  std::string_view last;
  if (rules_.stutters > 0 && lastHyphen + 1 < form.size() && form[0] == form[lastHyphen + 1] && Stutter(form, last)) {
    return false;
  }
  return !hyphenWords_ || rules_.words.find(form) == rules_.words.end();
}

void WordReader::Read(std::string_view form, ReadWords& out) const {
  const bool digitLed = rules_.numbers && !form.empty() && IsDigit(form[0]);
  bool asks = false;  // an apostrophe or a hyphen
  // 0xE2 and 0xCA may begin characters other than apostrophes, so this only decides whether to
  // look closer; the test is made again on the folded form below.
  for (const char c : form) asks |= c == kApostrophe || c == '-' || c == '\xE2' || c == '\xCA';
  if (!digitLed && !folds_ && !asks) {
    Emit(form, out);  // a special character (a digit inside) that asks nothing
    return;
  }
  // Folded only where a character folds: most forms hold none.
  std::string folded;
  // `f` may point into `folded`, which therefore has to live until the last ReadPart returns.
  std::string_view f = form;
  if (Folds(form)) {
    folded = Folded(form);
    f = folded;
  }
  // Asked anew because a fold can change the first character. Past the return below, `f` holds a
  // digit, an apostrophe or a hyphen, so it is not empty and its ends may be read.
  const bool digitFirst = rules_.numbers && !f.empty() && IsDigit(f[0]);
  if (!digitFirst && f.find(kApostrophe) == std::string_view::npos && f.find('-') == std::string_view::npos) {
    Emit(f, out);  // only folded
    return;
  }
  if (!rules_.hyphens || (f.find("--") == std::string_view::npos && f.front() != '-' && f.back() != '-')) {
    ReadPart(f, out, 0);  // no run of hyphens and none at an end: nothing to cut
    return;
  }
  // Runs of two hyphens or more separate; so do hyphens at the ends.
  for (std::size_t i = 0; i < f.size();) {
    // -WELL--KNOWN-MAN- is read as WELL and then KNOWN-MAN: single hyphens inside a part stay for
    // ReadPart. A form of hyphens alone gives empty parts, and so no word.
    std::size_t end = f.find("--", i);
    if (end == std::string_view::npos) end = f.size();
    std::size_t b = i, e = end;
    while (b < e && f[b] == '-') ++b;
    while (e > b && f[e - 1] == '-') --e;
    ReadPart(f.substr(b, e - b), out, 0);
    i = end;
    while (i < f.size() && f[i] == '-') ++i;
  }
}

// Tries the rules from the most specific to the least: the whole form, leading apostrophes,
// numbers, stutters, elisions, splits, endings, and at last the cut at apostrophes. Each recursive
// call passes a shorter piece, and the depth limit bounds the stack on long chains.
void WordReader::ReadPart(std::string_view p, ReadWords& out, int depth) const {
  if (p.empty()) return;
  if (depth > kDeepest) {
    AsWithoutRules(p, out);
    return;
  }
  const bool apostrophe = HasApostrophe(p);
  const bool digitLed = rules_.numbers && IsDigit(p[0]);
  if (apostrophe || (digitLed && digitWords_) || hyphenWords_) {
    // Comes first so that a form with its own reading beats the general rules: WON'T = WILL NOT
    // wins over a split of N'T. The words are emitted as listed and not read again.
    const auto whole = rules_.words.find(p);
    if (whole != rules_.words.end()) {
      for (const std::string& w : whole->second) Emit(w, out);
      return;
    }
  }
  // Stripped only after the lookup, so that 'TIS can be a word of its own. What is left is looked
  // up in turn; apostrophes alone leave nothing.
  if (p[0] == kApostrophe) {
    ReadPart(p.substr(p.find_first_not_of(kApostrophe) == std::string_view::npos ? p.size() : p.find_first_not_of(kApostrophe)),
             out, depth + 1);
    return;
  }
  if (digitLed) {
    std::size_t digits = 0;
    while (digits < p.size() && IsDigit(p[digits])) ++digits;
    const std::string_view rest = p.substr(digits);
    if (rest.find_first_not_of(kApostrophe) == std::string_view::npos) return;  // digits alone
    for (const std::string& ending : rules_.numberEndings) {
      // With TH as an ending, 20TH gives no word and 20TH-CENTURY goes on with CENTURY. If
      // anything but apostrophes or a hyphen follows the ending, the next, shorter ones are tried.
      if (rest.substr(0, ending.size()) != ending) continue;
      std::string_view after = rest.substr(ending.size());
      while (!after.empty() && after[0] == kApostrophe) after.remove_prefix(1);
      if (after.empty()) return;  // a number
      if (after[0] == '-') {
        ReadPart(after.substr(1), out, depth + 1);
        return;
      }
    }
    // Not a number: from its first letter, as without the rules.
    std::size_t at = 0;
    int length = 1;
    while (at < p.size() && classes_.At(p.data() + at, p.data() + p.size(), length) != 2) at += static_cast<std::size_t>(length);
    // When the classes count digits as letters, `at` is 0 and recursing would repeat the same
    // form, so it falls through to the rules below.
    if (at > 0) {
      ReadPart(p.substr(at), out, depth + 1);
      return;
    }
  }
  std::string_view last;
  // The last part is read by all the rules again: D-DON'T becomes DON'T, which a split may then
  // divide.
  if (rules_.stutters > 0 && Stutter(p, last)) {
    ReadPart(last, out, depth + 1);
    return;
  }
  if (!apostrophe) {
    AsWithoutRules(p, out);  // what remains asks for an apostrophe
    return;
  }
  for (const std::string& e : rules_.elisions) {
    // With L' as an elision, L'AMI gives L' and then whatever AMI reads as. The form must be
    // longer than the piece, so L' alone is left to the cut at the end.
    if (p.size() > e.size() && p.substr(0, e.size()) == e) {
      Emit(e, out);
      ReadPart(p.substr(e.size()), out, depth + 1);
      return;
    }
  }
  for (const WordRules::Split& s : rules_.splits) {
    if (p.size() > s.piece.size() && p.back() == s.piece.back() && p.substr(p.size() - s.piece.size()) == s.piece) {
      // The front is read before the split's words are emitted, which keeps them in spoken order:
      // with 'D = WOULD and 'VE = HAVE, I'D'VE gives I, WOULD, HAVE.
      ReadPart(p.substr(0, p.size() - s.piece.size()), out, depth + 1);
      for (const std::string& w : s.words) Emit(w, out);
      return;
    }
  }
  for (const WordRules::Ending& e : rules_.endings) {
    if (p.size() <= e.piece.size() || p.substr(p.size() - e.piece.size()) != e.piece) continue;
    const std::string_view stem = p.substr(0, p.size() - e.piece.size());
    std::string_view unquoted = p;
    while (!unquoted.empty() && unquoted.back() == kApostrophe) unquoted.remove_suffix(1);
    // With IN' = ING, RUNNIN' has the stem RUNN and gives RUNNING. KIN' has a stem of one letter
    // and stays KIN, as does a word listed under "except", compared without its closing
    // apostrophes. Leaving the loop here means that no shorter ending is tried either.
    if (CharCount(stem) < 2 || rules_.except.count(unquoted) > 0) break;
    std::string respelled(stem);
    respelled += e.text;
    Emit(respelled, out);
    return;
  }
  AsWithoutRules(p, out);
}

}  // namespace vp
