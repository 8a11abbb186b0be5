/*
 * Looks up built-in word rules by language code and works out which code a set of lists uses. The
 * table is fetched and sorted once, and lookups and messages share that copy. It is not changed
 * afterwards, so a pointer from FindLanguageRules stays good while the program runs.
 */
#include "durad/basewords/languagerules.h"

#include <algorithm>

#include "common/files.h"

namespace durad {

// The files themselves, one entry a language (languagerules_tables.cpp,
// written by the build from docs/wordrules/*.txt and lists/wordrules.txt).
std::vector<LanguageRules> BuiltInLanguageRules();

namespace {

// Changes A to Z only, whatever the locale, so the bytes of a UTF-8 character pass through
// untouched.
std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
  return out;
}

}  // namespace

const std::vector<LanguageRules>& KnownLanguageRules() {
  static const std::vector<LanguageRules> known = [] {
    std::vector<LanguageRules> rules = BuiltInLanguageRules();
    std::sort(rules.begin(), rules.end(), [](const auto& a, const auto& b) { return a.code < b.code; });
    return rules;
  }();
  return known;
}

const LanguageRules* FindLanguageRules(std::string_view code) {
  const std::string wanted = Lower(code);
  for (const LanguageRules& rules : KnownLanguageRules()) {
    if (rules.code == wanted) return &rules;
  }
  return nullptr;
}

std::string KnownLanguageCodes() {
  std::string codes;
  for (const LanguageRules& rules : KnownLanguageRules()) codes += (codes.empty() ? "" : ", ") + rules.code;
  return codes;
}

bool IsLanguageCode(std::string_view code) {
  return (code.size() == 2 || code.size() == 3) &&
         std::all_of(code.begin(), code.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

std::string LanguageOfDictionary(const std::string& dictionary) {
  const std::string name = vp::NamePart(dictionary);
  // Without a separator this is npos and the whole name is tried. "de_DE.dic" gives "de";
  // "tiny.dic" gives "tiny", which is too long for a code, so the result is "".
  const std::size_t end = name.find_first_of("_-.");
  const std::string code = name.substr(0, end);
  return IsLanguageCode(code) ? Lower(code) : "";
}

std::string ListsLanguage(const std::string& chosen, const std::string& dictionary) {
  if (chosen.empty() || chosen == "auto") return LanguageOfDictionary(dictionary);
  if (chosen == "none") return "";
  return Lower(chosen);
}

}  // namespace durad
