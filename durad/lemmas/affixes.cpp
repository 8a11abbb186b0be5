/*
 * Expands a dictionary word into its inflected forms, using a hunspell affix file and word list.
 * The constructor reads the flag notation, aliases and rules, which ReadWords then relies on to
 * parse the flags of each entry. Forms looks up a word, tests each rule its flags name with
 * Applies and builds the result with Apply. Text is UTF-8 at the edges but code points inside, so
 * that strips and conditions count characters and not bytes.
 */
#include "durad/lemmas/affixes.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "common/unicode.h"

namespace durad {
namespace {

// The decoder reports through length how many bytes it used, and the loop advances by that.
std::u32string Chars(const std::string& text) {
  std::u32string chars;
  int length = 1;
  for (const char* p = text.data(); p < text.data() + text.size(); p += length) {
    chars.push_back(vp::DecodeUtf8At(p, text.data() + text.size(), length));
  }
  return chars;
}

std::string Utf8(const std::u32string& chars) {
  std::string text;
  for (const char32_t c : chars) vp::AppendUtf8(c, text);
  return text;
}

// The number its leading digits make, at most 999,999,999 (a dictionary's
// flag or count; a longer one is no flag anyone writes).
std::uint32_t Number(const std::string& text) {
  std::uint32_t n = 0;
  for (std::size_t i = 0; i < text.size() && i < 9 && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    n = n * 10 + static_cast<std::uint32_t>(text[i] - '0');
  }
  return n;
}

bool AllDigits(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string f; in >> f;) fields.push_back(f);
  return fields;
}

// Empty lines are kept, and a last line without a line break counts too. A carriage return before
// the break is dropped, so both styles of line ending read alike.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t from = text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;  // a byte-order mark
  while (from < text.size()) {
    std::size_t end = text.find('\n', from);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(from, end - from);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    from = end + 1;
  }
  return lines;
}

}  // namespace

// With aliased set, a text of digits is a place in the alias table, counted from 1: given two
// aliases, "2" yields the second and "3" no flags. Callers pass false where a flag is being named
// or an alias defined, as a numeric flag would otherwise be taken for an alias.
AffixRules::Flags AffixRules::ParseFlags(const std::string& text, bool aliased) const {
  Flags flags;
  if (aliased && !aliases_.empty() && AllDigits(text)) {
    const std::uint32_t n = Number(text);
    if (n >= 1 && n <= aliases_.size()) return aliases_[n - 1];
    return flags;
  }
  switch (kind_) {
    case FlagKind::Number: {
      std::istringstream in(text);
      for (std::string n; std::getline(in, n, ',');) {
        if (!n.empty() && std::isdigit(static_cast<unsigned char>(n[0]))) flags.push_back(Number(n));
      }
      break;
    }
    case FlagKind::Long: {
      const std::u32string chars = Chars(text);
      for (std::size_t i = 0; i + 1 < chars.size(); i += 2) {
        // A code point fits in 21 bits, so each pair gets a number of its own: "ab" is 97 shifted
        // left by 21, plus 98. An odd character at the end is dropped.
        flags.push_back(static_cast<std::uint64_t>(chars[i]) << 21 | chars[i + 1]);
      }
      break;
    }
    default:  // a character a flag (a byte in the file, a character once recoded: the same for both files)
      for (const char32_t c : Chars(text)) flags.push_back(c);
  }
  return flags;
}

AffixRules::AffixRules(const std::string& aff) {
  const std::vector<std::string> lines = Lines(aff);
  // Rules still to come after a PFX or SFX header, and whether they cross; by kind and flag.
  std::unordered_map<std::uint64_t, int> pending[2];
  // Index 0 is for prefixes and 1 for suffixes, so the same flag can have rules of both kinds
  // without mixing their counts.
  std::unordered_map<std::uint64_t, bool> crosses[2];
  std::size_t aliasesLeft = 0;
  bool aliasHeader = true;
  for (const std::string& line : lines) {
    const std::vector<std::string> f = Fields(line);
    if (f.empty() || f[0][0] == '#') continue;
    const std::string& key = f[0];
    if (key == "FLAG" && f.size() > 1) {
      // Flags are parsed as their lines are read, so the notation applies only to lines below this
      // one.
      kind_ = f[1] == "long"    ? FlagKind::Long
              : f[1] == "num"   ? FlagKind::Number
              : f[1] == "UTF-8" ? FlagKind::Utf8
                                : FlagKind::Byte;
    } else if (key == "AF" && f.size() > 1) {
      // The first AF line with a number gives the count, and that many lines after it are the
      // aliases. aliasHeader keeps a later alias made of digits from being read as a second count.
      if (aliasHeader && aliasesLeft == 0 && AllDigits(f[1])) {
        aliasesLeft = Number(f[1]);
        aliasHeader = false;
      } else if (aliasesLeft > 0) {
        aliases_.push_back(ParseFlags(f[1], false));
        --aliasesLeft;
      }
    } else if ((key == "NEEDAFFIX" || key == "ONLYINCOMPOUND" || key == "FORBIDDENWORD") && f.size() > 1) {
      const Flags flags = ParseFlags(f[1], false);
      if (flags.empty()) continue;
      (key == "NEEDAFFIX" ? needAffix_ : key == "ONLYINCOMPOUND" ? onlyInCompound_ : forbidden_) = flags[0];
    } else if (key == "FULLSTRIP") {
      fullStrip_ = true;
    } else if ((key == "PFX" || key == "SFX") && f.size() >= 4) {
      const Flags flag = ParseFlags(f[1], false);
      if (flag.empty()) continue;
      const std::uint64_t id = flag[0];
      const bool suffix = key == "SFX";
      // A count of zero means the next line for this flag is a header. `SFX D Y 4` sets it to 4,
      // the next four SFX D lines are rules, and a fifth would start a new header.
      if (pending[suffix][id] == 0) {  // a header: flag, cross product, count
        crosses[suffix][id] = f[2] == "Y";
        pending[suffix][id] = static_cast<int>(Number(f[3]));
        continue;
      }
      --pending[suffix][id];
      Rule rule;
      rule.cross = crosses[suffix][id];
      if (f[2] != "0") rule.strip = Chars(f[2]);
      std::string add = f[3];
      // Cut off before the test for "0" below, so "0/S" adds no letters yet keeps S as a flag for
      // further affixes.
      if (const std::size_t slash = add.find('/'); slash != std::string::npos) {
        rule.continuation = ParseFlags(add.substr(slash + 1));
        add.erase(slash);
      }
      if (add != "0") rule.add = Chars(add);
      const std::u32string condition = f.size() > 4 ? Chars(f[4]) : U".";
      // Each turn makes the condition for one character: "[^aeiou]y" becomes two, a negated set
      // and then y. Applies relies on this when it compares the number of conditions with the
      // word's length.
      for (std::size_t i = 0; i < condition.size(); ++i) {
        Condition c;
        if (condition[i] == U'.') {
          c.any = true;
        } else if (condition[i] == U'[') {
          std::size_t j = i + 1;
          if (j < condition.size() && condition[j] == U'^') {
            c.negated = true;
            ++j;
          }
          while (j < condition.size() && condition[j] != U']') c.chars.push_back(condition[j++]);
          // Rests on the closing bracket, which the loop's own step then passes; an unclosed set
          // runs to the end of the text.
          i = j;
        } else {
          c.chars.push_back(condition[i]);
        }
        rule.condition.push_back(std::move(c));
      }
      (suffix ? suffixes_ : prefixes_)[id].push_back(std::move(rule));
    }
  }
}

void AffixRules::ReadWords(const std::string& dic) {
  bool first = true;
  for (const std::string& line : Lines(dic)) {
    if (first) {  // the count of the words
      first = false;
      continue;
    }
    if (line.empty() || line[0] == '\t' || line[0] == '#') continue;
    // The word ends at a "/" that no backslash escapes, or at a blank or tab.
    std::string word;
    std::size_t i = 0;
    for (; i < line.size() && line[i] != '/' && line[i] != '\t' && line[i] != ' '; ++i) {
      // Moves on to the escaped slash so that it joins the word: `km\/h/A` gives the word "km/h"
      // with flag A.
      if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == '/') ++i;
      word += line[i];
    }
    Flags flags;
    if (i < line.size() && line[i] == '/') {
      const std::size_t end = line.find_first_of(" \t", i + 1);
      flags = ParseFlags(line.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1));
    }
    // A word listed twice keeps a set of flags for each entry, and Forms expands them apart. An
    // entry without flags is stored too, so the word is still known.
    if (!word.empty()) words_[word].push_back(std::move(flags));
  }
}

// Zero stands for no flag and matches nothing, so asking for a special flag whose value is 0 gives
// false.
bool AffixRules::Has(const Flags& flags, std::uint64_t flag) const {
  return flag != 0 && std::find(flags.begin(), flags.end(), flag) != flags.end();
}

// For a suffix that strips "y" and adds "ies" under "[^aeiou]y", "city" passes and becomes
// "cities", while "day" fails because its a is in the negated set.
bool AffixRules::Applies(const Rule& rule, const std::u32string& root, bool suffix) const {
  const std::size_t n = rule.condition.size();
  // Must come first: the sizes are unsigned, and the subtractions below would wrap round on a root
  // that is too short.
  if (root.size() < n || root.size() < rule.strip.size()) return false;
  if (root.size() == rule.strip.size() && !fullStrip_) return false;
  if (suffix ? root.compare(root.size() - rule.strip.size(), rule.strip.size(), rule.strip) != 0
             : root.compare(0, rule.strip.size(), rule.strip) != 0) {
    return false;
  }
  // A suffix condition is lined up with the end of the word and a prefix condition with its start.
  // It is tested on the word before anything is stripped.
  const std::size_t from = suffix ? root.size() - n : 0;
  for (std::size_t i = 0; i < n; ++i) {
    const Condition& c = rule.condition[i];
    if (c.any) continue;
    const bool in = c.chars.find(root[from + i]) != std::u32string::npos;
    // Refuses a character found in a negated set, and one absent from a plain set.
    if (in == c.negated) return false;
  }
  return true;
}

// Call only after Applies has accepted the rule, since the length of the strip is not checked
// again.
std::u32string AffixRules::Apply(const Rule& rule, const std::u32string& root, bool suffix) {
  return suffix ? root.substr(0, root.size() - rule.strip.size()) + rule.add
                : rule.add + root.substr(rule.strip.size());
}

// An unknown word gives an empty list. For "lock" with a suffix "ed" and a prefix "un" that may
// cross, the result is lock, locked, unlock, unlocked, in that order; a form reached twice is
// listed once.
std::vector<std::string> AffixRules::Forms(const std::string& word) const {
  std::vector<std::string> forms;
  const auto found = words_.find(word);
  if (found == words_.end()) return forms;
  auto add = [&](const std::u32string& form) {
    const std::string text = Utf8(form);
    if (std::find(forms.begin(), forms.end(), text) == forms.end()) forms.push_back(text);
  };
  const std::u32string root = Chars(word);
  for (const Flags& flags : found->second) {
    // Skips this entry alone; another entry of the same spelling still gives its forms.
    if (Has(flags, forbidden_)) continue;
    if (!Has(flags, needAffix_) && !Has(flags, onlyInCompound_)) add(root);
    std::vector<std::u32string> crossable;  // suffixed forms a cross prefix may take
    for (const std::uint64_t flag : flags) {
      const auto rules = suffixes_.find(flag);
      if (rules == suffixes_.end()) continue;
      for (const Rule& rule : rules->second) {
        if (!Applies(rule, root, true) || Has(rule.continuation, onlyInCompound_)) continue;
        const std::u32string once = Apply(rule, root, true);
        // A form that needs a further affix is left out of the result, but still serves below as a
        // base for a second suffix or a prefix.
        if (!Has(rule.continuation, needAffix_)) add(once);
        if (rule.cross) crossable.push_back(once);
        for (const std::uint64_t more : rule.continuation) {  // a suffix on the suffix
          const auto second = suffixes_.find(more);
          if (second == suffixes_.end()) continue;
          for (const Rule& next : second->second) {
            if (!Applies(next, once, true) || Has(next.continuation, onlyInCompound_)) continue;
            add(Apply(next, once, true));
            // Both suffixes must allow crossing before a prefix may join the doubly suffixed form.
            // The search ends at two suffixes, so rules that refer to each other cannot loop.
            if (rule.cross && next.cross) crossable.push_back(Apply(next, once, true));
          }
        }
      }
    }
    // Runs after the suffixes because it needs crossable complete. That list belongs to one entry,
    // so prefixes of one entry do not meet suffixes of another.
    for (const std::uint64_t flag : flags) {
      const auto rules = prefixes_.find(flag);
      if (rules == prefixes_.end()) continue;
      for (const Rule& rule : rules->second) {
        if (Has(rule.continuation, onlyInCompound_)) continue;
        if (Applies(rule, root, false) && !Has(rule.continuation, needAffix_)) add(Apply(rule, root, false));
        if (!rule.cross) continue;
        for (const std::u32string& suffixed : crossable) {
          // The condition is tested again on the suffixed form, whose first characters can differ
          // from the root's when the suffix stripped a short word.
          if (Applies(rule, suffixed, false)) add(Apply(rule, suffixed, false));
        }
      }
    }
  }
  return forms;
}

}  // namespace durad
