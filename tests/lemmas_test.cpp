// Families by lemmas: a table's chains and cycles, forms with several lemmas,
// the forms a family's lemma has that the corpus lacks, types a dictionary
// has no stem for; the affix rules of a hunspell dictionary, and the
// dictionary through the library (tests/dictionaries, tiny files of their own).
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

#include "common/charclass.h"
#include "durad/basewords/families.h"
#include "durad/lemmas/affixes.h"
#include "durad/lemmas/dictionary.h"
#include "tests/support/testutil.h"

using Counts = std::unordered_map<std::string, long long>;
using V = std::vector<std::string>;

namespace {

const vp::CharClassTable& Classes() {
  static const vp::CharClassTable classes = vp::DefaultCharClasses(vp::DefaultClasses::Durad);
  return classes;
}

// A dictionary in memory: the stems of some words, the forms of some stems.
class FakeSource : public durad::LemmaSource {
 public:
  std::map<std::string, V> stems, forms;
  std::string Name() const override { return "the fake dictionary"; }
  V Stems(const std::string& word) override { return stems.count(word) ? stems[word] : V{}; }
  V Forms(const std::string& stem) override { return forms.count(stem) ? forms[stem] : V{}; }
};

durad::LemmaTable Table(const std::vector<std::pair<std::string, std::string>>& lines) {
  durad::LemmaTable table;
  for (const auto& [form, lemma] : lines) table.lemmasOf[form].push_back(lemma);
  return table;
}

// The plan's invariants, whatever the table: every type has one headword, a
// headword that is a type heads its own family, and so no word is a form of
// one family and the headword of another.
void ExpectOneFamilyEach(const Counts& types, const durad::FamilyPlan& plan) {
  ASSERT_EQ(plan.headOf.size(), types.size());
  for (const auto& [type, head] : plan.headOf) {
    EXPECT_TRUE(plan.headwords.count(head)) << type;
    if (types.count(head)) {
      EXPECT_EQ(plan.headOf.at(head), head) << type << " -> " << head;
    }
  }
}

}  // namespace

TEST(ListWord, ReadsTextAsAListLineReadsIt) {
  const std::string longWord(35, 'a');
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"commande", "COMMANDE"},
      {"  Haus ", "HAUS"},
      {"stra\xC3\x9F"
       "e",
       vp::Upper("stra\xC3\x9F"
                 "e")},
      {"e\xCC\x81t\xC3\xA9", "\xC3\x89T\xC3\x89"},  // decomposed é is é
      {longWord, std::string(30, 'A')},
      {"well-known", "WELL-KNOWN"},
      {"3D", ""},           // a list line reads D
      {"a priori", ""},     // two words
      {"aujourd'hui", ""},  // the apostrophe cuts words here
      {"C#", ""},           // a comment line
      {"", ""},
  };
  for (const auto& [text, word] : cases) EXPECT_EQ(durad::ListWord(text, Classes()), word) << text;
}

// COMMANDES -> COMMANDE -> COMMANDER: the chain is followed to its end, and
// the cycle WENT -> GO -> WENT (entered from GOES too) is one family under its
// least word.
TEST(PlanFamilies, FollowsChainsAndResolvesCycles) {
  const Counts types = {{"COMMANDES", 5}, {"COMMANDE", 4}, {"COMMANDER", 1}, {"WENT", 3},
                        {"GO", 2},        {"GOES", 1},     {"IT", 1}};
  const auto table =
      Table({{"COMMANDES", "COMMANDE"}, {"COMMANDE", "COMMANDER"}, {"WENT", "GO"}, {"GO", "WENT"}, {"GOES", "WENT"}});
  const durad::FamilyPlan plan = durad::PlanFamilies(types, table, nullptr, Classes());
  ExpectOneFamilyEach(types, plan);
  const std::map<std::string, std::string> heads(plan.headOf.begin(), plan.headOf.end());
  const std::map<std::string, std::string> expected = {{"COMMANDES", "COMMANDER"},
                                                       {"COMMANDE", "COMMANDER"},
                                                       {"COMMANDER", "COMMANDER"},
                                                       {"WENT", "GO"},
                                                       {"GO", "GO"},
                                                       {"GOES", "GO"},
                                                       {"IT", "IT"}};
  EXPECT_EQ(heads, expected);
  EXPECT_EQ(plan.cycles, 1);
  // Not under their own lemma: COMMANDES (past COMMANDE), GOES (past WENT), GO (its lemma WENT is in GO's cycle).
  EXPECT_EQ(plan.chained, 3);
  EXPECT_EQ(plan.typesWithLemma, 5);  // COMMANDER and IT the table does not name
  EXPECT_EQ(plan.tokensWithLemma, 15);
}

// A form with several lemmas stands in one family: the lemma that is a type
// of the corpus, the most frequent of those; else the lemma the most tokens
// name; else the first given.
TEST(PlanFamilies, PlacesAFormOfSeveralLemmasInOneFamily) {
  struct Case {
    const char* what;
    Counts types;
    std::vector<std::pair<std::string, std::string>> table;
    std::string form, head;
  };
  const std::vector<Case> cases = {
      {"the lemma that is a type",
       {{"COMMANDES", 9}, {"COMMANDER", 1}},
       {{"COMMANDES", "COMMANDE"}, {"COMMANDES", "COMMANDER"}},
       "COMMANDES",
       "COMMANDER"},
      {"the more frequent of two types", {{"X", 1}, {"A", 2}, {"B", 5}}, {{"X", "A"}, {"X", "B"}}, "X", "B"},
      {"the lemma more tokens name", {{"X", 1}, {"Y", 4}}, {{"X", "P"}, {"X", "Q"}, {"Y", "Q"}}, "X", "Q"},
      {"the first given", {{"X", 1}}, {{"X", "Q"}, {"X", "P"}}, "X", "Q"},
  };
  for (const Case& c : cases) {
    const durad::FamilyPlan plan = durad::PlanFamilies(c.types, Table(c.table), nullptr, Classes());
    EXPECT_EQ(plan.headOf.at(c.form), c.head) << c.what;
    EXPECT_EQ(plan.several, 1) << c.what;
    ExpectOneFamilyEach(c.types, plan);
  }
}

// Tables of random chains, cycles and forms of several lemmas over a small
// vocabulary: the invariants hold, and the forms the corpus lacks go to one
// family each, none of them a type or a headword.
TEST(PlanFamilies, AnyTableGivesOneFamilyPerWord) {
  std::mt19937 random(43);
  const V words = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L"};
  for (int round = 0; round < 300; ++round) {
    Counts types;
    for (const std::string& w : words) {
      if (random() % 2) types[w] = 1 + random() % 9;
    }
    if (types.empty()) continue;
    std::vector<std::pair<std::string, std::string>> lines;
    for (int n = 0; n < 10; ++n) lines.emplace_back(words[random() % words.size()], words[random() % words.size()]);
    const auto table = Table(lines);
    const durad::FamilyPlan plan = durad::PlanFamilies(types, table, nullptr, Classes());
    ExpectOneFamilyEach(types, plan);
    const V ranked(plan.headwords.begin(), plan.headwords.end());
    const durad::UnseenForms unseen = durad::FindUnseenForms(ranked, plan, types, nullptr, Classes());
    std::set<std::string> placed;
    for (const V& forms : unseen.of) {
      for (const std::string& f : forms) {
        EXPECT_TRUE(placed.insert(f).second) << f << " in two families";
        EXPECT_FALSE(types.count(f) || plan.headwords.count(f)) << f;
      }
    }
  }
}

// A family takes every form its lemma has in the table and the dictionary,
// with the corpus's own forms and the headwords left out; a form two families
// ask for goes to the first (most frequent); a type the dictionary has no stem
// for is a family of its own, and the table wins over the dictionary.
TEST(UnseenForms, EachFamilyTakesItsLemmasFormsOnce) {
  FakeSource source;
  source.stems = {
      {"HAUSES", {"Haus"}}, {"HAUS", {"haus", "Haus"}}, {"FRAGT", {"fragen"}}, {"FRAGE", {"Frage", "fragen"}}};
  source.forms = {{"Haus", {"Haus", "Hauses", "Häuser", "Häusern"}},
                  {"haus", {"haus", "hausen"}},
                  {"fragen", {"fragen", "fragt", "frage", "fragte", "3D"}},
                  {"Frage", {"Frage", "Fragen"}}};
  const Counts types = {{"HAUS", 7}, {"HAUSES", 2}, {"FRAGT", 5}, {"FRAGE", 1}, {"ZORP", 3}, {"FRAGTE", 1}};
  const auto table = Table({{"FRAGTE", "FRAGTE"}});  // the table keeps FRAGTE its own
  const durad::FamilyPlan plan = durad::PlanFamilies(types, table, &source, Classes());
  ExpectOneFamilyEach(types, plan);
  EXPECT_EQ(plan.headOf.at("HAUSES"), "HAUS");
  EXPECT_EQ(plan.headOf.at("FRAGT"), "FRAGEN");
  EXPECT_EQ(plan.headOf.at("FRAGE"), "FRAGE");  // a stem that is a type of the corpus first
  EXPECT_EQ(plan.headOf.at("FRAGTE"), "FRAGTE");
  EXPECT_EQ(plan.headOf.at("ZORP"), "ZORP");
  EXPECT_EQ(plan.typesUnknown, 1);
  EXPECT_EQ(plan.tokensUnknown, 3);
  EXPECT_EQ(plan.typesWithLemma, 5);

  const V ranked = {"HAUS", "FRAGEN", "FRAGE", "FRAGTE", "ZORP"};
  const durad::UnseenForms unseen = durad::FindUnseenForms(ranked, plan, types, &source, Classes());
  ASSERT_EQ(unseen.of.size(), ranked.size());
  EXPECT_EQ(unseen.of[0], (V{"HÄUSER", "HÄUSERN", "HAUSEN"}));
  EXPECT_EQ(unseen.of[1], V{});  // FRAGEN is the headword; FRAGT, FRAGE, FRAGTE are types; 3D reads as no word
  EXPECT_EQ(unseen.of[2], V{});  // FRAGEN is a headword
  EXPECT_EQ(unseen.added, 3);
}

TEST(UnseenForms, AFormTwoFamiliesAskForGoesToTheMoreFrequent) {
  FakeSource source;
  source.stems = {{"A", {"a"}}, {"B", {"b"}}};
  source.forms = {{"a", {"a", "ab", "both"}}, {"b", {"b", "both", "bb"}}};
  const Counts types = {{"A", 3}, {"B", 9}};
  const durad::FamilyPlan plan = durad::PlanFamilies(types, {}, &source, Classes());
  const durad::UnseenForms unseen = durad::FindUnseenForms({"B", "A"}, plan, types, &source, Classes());
  EXPECT_EQ(unseen.of[0], (V{"BOTH", "BB"}));
  EXPECT_EQ(unseen.of[1], V{"AB"});
  EXPECT_EQ(unseen.contested, 1);
}

// The rules of tests/dictionaries/tiny.aff applied to its words: a suffix
// with a strip and a condition, a suffix on a suffix, a prefix across both,
// a word that stands only with an affix, and no form for a word it lacks.
TEST(AffixRules, MakeTheFormsOfADictionaryWord) {
  durad::AffixRules rules(testutil::ReadFile(std::string(DICTIONARIES_DIR) + "/tiny.aff"));
  rules.ReadWords(testutil::ReadFile(std::string(DICTIONARIES_DIR) + "/tiny.dic"));
  EXPECT_EQ(rules.words(), 9u);
  const std::map<std::string, std::set<std::string>> cases = {
      {"walk",
       {"walk", "walks", "walked", "walking", "walkings", "unwalk", "unwalks", "unwalked", "unwalking", "unwalkings"}},
      {"city", {"city", "cities"}},
      {"citie", {"citie", "cities"}},
      {"bake", {"bake", "baked"}},
      {"sing", {"sings"}},
      {"went", {"went"}},
      {"ball", {"ball", "balls"}},
      {"zorp", {}},
  };
  for (const auto& [word, forms] : cases) {
    const V made = rules.Forms(word);
    EXPECT_EQ(std::set<std::string>(made.begin(), made.end()), forms) << word;
  }
}

TEST(AffixRules, ReadsEachKindOfFlag) {
  struct Case {
    const char* aff;
    const char* dic;
    const char* word;
    std::set<std::string> forms;
  };
  const std::vector<Case> cases = {
      {"SFX a Y 1\nSFX a 0 s .\n", "1\nbook/a\n", "book", {"book", "books"}},
      {"FLAG num\nSFX 101 Y 1\nSFX 101 0 s .\nSFX 7 Y 1\nSFX 7 0 ed .\n",
       "1\nbook/7,101\n",
       "book",
       {"book", "books", "booked"}},
      {"FLAG UTF-8\nSFX \xC3\xA4 Y 1\nSFX \xC3\xA4 0 e .\n", "1\nTag/\xC3\xA4\n", "Tag", {"Tag", "Tage"}},
      {"FLAG long\nAF 2\nAF AaBb # one\nAF Bb\nSFX Aa Y 1\nSFX Aa 0 s .\nSFX Bb Y 1\nSFX Bb 0 er .\n",
       "2\nbook/1\nlook/2\n",
       "book",
       {"book", "books", "booker"}},
      {"SFX a Y 1\nSFX a 0 s .\n", "1\nback\\/slash/a po:noun\n", "back/slash", {"back/slash", "back/slashs"}},
      {"SFX a Y 1\nSFX a 0 s .\n", "2\nbook/a\nbook\n", "book", {"book", "books"}},  // two lines, one word
  };
  for (const Case& c : cases) {
    durad::AffixRules rules(c.aff);
    rules.ReadWords(c.dic);
    const V made = rules.Forms(c.word);
    EXPECT_EQ(std::set<std::string>(made.begin(), made.end()), c.forms) << c.aff;
  }
}

// Through the library: stems of upper-case words, forms hunspell accepts,
// nothing for a word it does not know, compounds by their last part; a dictionary found by a path to either
// file; one that is not there is named with where it was looked for.
TEST(Dictionary, StemsAndFormsThroughHunspell) {
  const std::string base = std::string(DICTIONARIES_DIR) + "/tiny";
  std::shared_ptr<durad::LemmaSource> dictionary;
  try {
    dictionary = durad::OpenDictionary(base + ".dic");
  } catch (const std::runtime_error& e) {
    GTEST_SKIP() << e.what();  // built without hunspell
  }
  EXPECT_EQ(dictionary->Stems("UNWALKINGS"), V{"walk"});
  EXPECT_EQ(dictionary->Stems("CITIES"), (V{"citie", "city"}));
  EXPECT_EQ(dictionary->Stems("ZORP"), V{});
  EXPECT_EQ(dictionary->Stems("SING"), V{});  // it stands only with an affix
  const V forms = dictionary->Forms("walk");
  EXPECT_EQ(std::set<std::string>(forms.begin(), forms.end()),
            (std::set<std::string>{"walk", "walks", "walked", "walking", "walkings", "unwalk", "unwalks", "unwalked",
                                   "unwalking", "unwalkings"}));
  // A compound: hunspell's stem is its first part's; the lemma is the first
  // part with the last part's stem, and its forms are the last part's.
  EXPECT_EQ(dictionary->Stems("FOOTBALL"), V{"FOOTball"});
  EXPECT_EQ(dictionary->Stems("FOOTBALLS"), V{"FOOTball"});
  EXPECT_EQ(dictionary->Forms("FOOTball"), (V{"FOOTball", "FOOTballs"}));
  EXPECT_NO_THROW(durad::OpenDictionary(base + ".aff"));
  try {
    durad::OpenDictionary("xx_NOWHERE");
    ADD_FAILURE() << "no dictionary xx_NOWHERE";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("/usr/share/hunspell/xx_NOWHERE.dic"), std::string::npos) << e.what();
  }
}

// A dictionary in ISO8859-1: words go to it and come back in UTF-8.
TEST(Dictionary, RecodesADictionaryOfAnotherEncoding) {
  testutil::TempDir dir;
  testutil::WriteFile(dir / "l1.aff", "SET ISO8859-1\nSFX a Y 1\nSFX a 0 n .\n");
  testutil::WriteFile(dir / "l1.dic", "1\nH\xE4user/a\n");
  std::shared_ptr<durad::LemmaSource> dictionary;
  try {
    dictionary = durad::OpenDictionary(dir / "l1");
  } catch (const std::runtime_error& e) {
    GTEST_SKIP() << e.what();
  }
  EXPECT_EQ(dictionary->Stems("H\xC3\x84USERN"), V{"H\xC3\xA4user"});
  EXPECT_EQ(dictionary->Forms("H\xC3\xA4user"), (V{"H\xC3\xA4user", "H\xC3\xA4usern"}));
}
