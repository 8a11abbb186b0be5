// The word rules file (wordrules.txt): any bytes as the file, and the bytes
// after its first NUL as a text read by it.
#include <cstring>
#include <string>
#include <vector>

#include "common/charclass.h"
#include "common/unicode.h"
#include "common/wordrules.h"
#include "durad/scan/nextword.h"
#include "durad/store/wordnode.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/targets.h"

int vpfuzz::FuzzWordRules(const std::uint8_t* data, std::size_t size) {
  const auto* nul = static_cast<const std::uint8_t*>(std::memchr(data, 0, size));
  const std::size_t fileSize = nul ? static_cast<std::size_t>(nul - data) : size;
  const InputFile file(data, fileSize);
  std::vector<vp::RulesProblem> problems;
  vp::WordRules rules = vp::LoadWordRulesFile(file.path(), problems);
  // Problems come in the order of the lines, each naming a line of the file
  // (a file of lone CRs has its lines ended by them).
  std::size_t lines = 1;
  for (std::size_t i = 0; i < fileSize; ++i) lines += data[i] == '\n' || data[i] == '\r';
  for (std::size_t k = 0; k < problems.size(); ++k) {
    FUZZ_CHECK(problems[k].line >= 1 && problems[k].line <= lines);
    FUZZ_CHECK(k == 0 || problems[k - 1].line <= problems[k].line);
    FUZZ_CHECK(!problems[k].message.empty());
  }
  FUZZ_CHECK(rules.rules >= 0 && static_cast<std::size_t>(rules.rules) <= lines);
  const std::string text = nul ? vp::ValidUtf8(std::string(reinterpret_cast<const char*>(nul + 1), size - fileSize - 1))
                               : std::string("I don't know, 21st-century goin' HER--NOT l'état I-I-I ЕЩЁ ΣΟΦΌΣ");
  for (const std::size_t most : {std::size_t{durad::kMaxWord}, std::size_t{40}}) {
    const vp::WordReader reader(rules, vp::DefaultCharClasses(vp::DefaultClasses::Durad), most);
    FUZZ_CHECK(reader.scanClasses()[0] == 0 && reader.listClasses()[0] == 0);
    const std::string upper = reader.UpperLine(text);
    std::string_view form;
    vp::ReadWords words;
    for (std::size_t pos = 1; durad::NextWordView(upper, pos, form, reader.scanClasses(), false);) {
      words.clear();
      reader.Read(form, words);
      // The fast check stands in for the reading: a plain form reads as itself.
      if (reader.Plain(form)) FUZZ_CHECK(words.size() == 1 && words[0] == form);
      // So do the input pass's quicker answers: a form that stands, and digits alone (no word).
      if (reader.AsItStands(form)) FUZZ_CHECK(words.size() == 1 && words[0] == form);
      if (reader.Digits(form)) FUZZ_CHECK(words.size() == 0);
      for (std::size_t i = 0; i < words.size(); ++i) {
        FUZZ_CHECK(!words[i].empty() && vp::CharCount(words[i]) <= most);
        FUZZ_CHECK(vp::ValidUtf8(words[i]) == words[i]);
      }
    }
  }
  return 0;
}

FUZZ_TARGET(vpfuzz::FuzzWordRules)
