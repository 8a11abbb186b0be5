// The forms a hunspell dictionary makes of one of its words: the word's flags
// in the .dic file, the prefix and suffix rules of the .aff file they name,
// applied as hunspell applies them (a suffix, a suffix on that suffix, a
// prefix, and a prefix on a suffixed form when both rules allow the cross).
// The hunspell library can tell a word's stems but not list a stem's forms;
// the candidates made here are then checked by the library (lemmas/hunspelllemmas.cpp).
// Both files are taken in UTF-8, as their SET says they were recoded.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace durad {

class AffixRules {
 public:
  // Reads the .aff text: FLAG, AF, PFX, SFX, NEEDAFFIX, ONLYINCOMPOUND,
  // FORBIDDENWORD, FULLSTRIP; every other line is left to the library.
  explicit AffixRules(const std::string& aff);
  // Reads the .dic text: a count line, then word[/flags][ morphology] lines.
  void ReadWords(const std::string& dic);
  // The forms of `word`, one of the .dic file's words as written (case and
  // all), the word itself first when it stands alone; none for another word.
  std::vector<std::string> Forms(const std::string& word) const;
  std::size_t words() const { return words_.size(); }

  using Flags = std::vector<std::uint64_t>;
  // As the FLAG line says; with `aliased`, a number is the AF line of that number.
  Flags ParseFlags(const std::string& text, bool aliased = true) const;

 private:
  struct Condition {       // one character of a rule's condition
    bool any = false;      // "."
    bool negated = false;  // "[^...]"
    std::u32string chars;
  };
  struct Rule {
    std::u32string strip, add;
    std::vector<Condition> condition;
    Flags continuation;  // the flags after "/" of the added text
    bool cross = false;
  };
  enum class FlagKind { Byte, Long, Number, Utf8 };

  bool Has(const Flags& flags, std::uint64_t flag) const;
  bool Applies(const Rule& rule, const std::u32string& root, bool suffix) const;
  static std::u32string Apply(const Rule& rule, const std::u32string& root, bool suffix);

  FlagKind kind_ = FlagKind::Byte;
  std::vector<Flags> aliases_;  // AF lines, numbered from 1
  std::unordered_map<std::uint64_t, std::vector<Rule>> prefixes_, suffixes_;
  std::uint64_t needAffix_ = 0, onlyInCompound_ = 0, forbidden_ = 0;  // 0: none
  bool fullStrip_ = false;
  std::unordered_map<std::string, std::vector<Flags>> words_;  // a word of two lines has two sets
};

}  // namespace durad
