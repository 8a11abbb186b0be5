// The word rules durad knows by language: the files of docs/wordrules/ (and
// the English rules of the default lists), built into the program so that
// make-lists writes them beside the lists it makes wherever it is installed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace durad {

struct LanguageRules {
  std::string code;  // "fr"
  std::string text;  // the rules file, LF line ends
};

// Every language with rules, in the order of their codes.
const std::vector<LanguageRules>& KnownLanguageRules();

// The rules of `code` (any letter case); null when durad has none for it.
const LanguageRules* FindLanguageRules(std::string_view code);

// The known codes, "az, de, el, ...", for a message.
std::string KnownLanguageCodes();

// Whether `code` is written as a language code: two or three letters a to z.
bool IsLanguageCode(std::string_view code);

// The language a dictionary's name begins with, lower case: "de" of de_DE,
// of de-AT and of /usr/share/hunspell/de_DE.dic; "" when the name (its
// file's name, for a path) does not begin with a code (tiny.dic).
std::string LanguageOfDictionary(const std::string& dictionary);

// The language lists are made for: `chosen` ("auto" or "" for the one the
// dictionary's name gives, "none" for none, else a code, lower-cased).
std::string ListsLanguage(const std::string& chosen, const std::string& dictionary);

}  // namespace durad
