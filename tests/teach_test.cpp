// The words to teach: worked examples of the fewest families for 95 % and
// 98 %, names told by capitals as the text pass reads them, what a lists
// folder says of its lists, and a run's files and log agreeing on all of it.
#include <gtest/gtest.h>

#include <map>

#include "durad/report/htmlreport.h"
#include "durad/report/listsinfo.h"
#include "durad/report/needs.h"
#include "durad/report/teach.h"
#include "durad/scan/capitals.h"
#include "durad/scan/textpass.h"
#include "durad/store/wordcache.h"
#include "tests/support/testutil.h"

using testutil::ReadFile;
using testutil::WriteFile;

namespace {

struct Word {
  std::string word, family;  // family "" for a word of no list
  int list;                  // 0: no list
  std::vector<std::int32_t> counts;  // per text
  std::vector<std::uint8_t> nameIn = {};
  bool unknown = false;
};

// A profile of texts t1.txt, t2.txt ... holding `words`, against `lists` lists.
durad::ProfileData Profile(const std::vector<Word>& words, int lists = 3) {
  durad::ProfileData p;
  p.listCount = lists;
  const std::size_t texts = words.empty() ? 1 : words[0].counts.size();
  for (std::size_t f = 0; f < texts; ++f) p.files.push_back("t" + std::to_string(f + 1) + ".txt");
  p.lists.assign(static_cast<std::size_t>(lists) + 1, {});
  p.listFamilies.assign(p.lists.size(), 1000);
  p.fileTokens.assign(texts, std::vector<long long>(p.lists.size(), 0));
  p.fileTotals.assign(texts, 0);
  p.diversity.assign(texts, std::nullopt);
  for (const Word& w : words) {
    durad::ProfileType t;
    t.word = w.word;
    t.family = w.family;
    t.list = w.list;
    t.counts = w.counts;
    t.nameIn = w.nameIn;
    t.unknown = w.unknown;
    for (std::size_t f = 0; f < texts; ++f) {
      t.freq += w.counts[f];
      t.range += w.counts[f] > 0;
      if (w.list == durad::StopListNumber) continue;
      p.fileTokens[f][static_cast<std::size_t>(w.list)] += w.counts[f];
      p.fileTotals[f] += w.counts[f];
    }
    if (w.list != durad::StopListNumber) p.totalTokens += t.freq;
    t.name = !w.nameIn.empty() && std::find(w.nameIn.begin(), w.nameIn.end(), 0) == w.nameIn.end();
    p.types.push_back(std::move(t));
  }
  return p;
}

std::vector<std::string> Headwords(const durad::TeachPlan& plan) {
  std::vector<std::string> out;
  for (const auto& f : plan.families) out.push_back(f.headword);
  return out;
}

}  // namespace

// Each case is worked out by hand from the token counts; learners know list 1.
TEST(TeachPlan, WorkedExamples) {
  using V = std::vector<std::string>;
  const int kNone = -1;
  struct Case {
    const char* what;
    std::vector<Word> words;
    int for95, for98;
    V order;
    bool teachAll = false;
    bool namesKnown = true;
  } cases[] = {
      {"a text already at 95 %: nothing to teach for it; CAT's 3 tokens give 98 of 100",
       {{"THE", "THE", 1, {95}}, {"CAT", "CAT", 2, {3}}, {"WUG", "", 0, {2}}}, 0, 1, {"CAT", "WUG"}},
      {"one family gives 95 %: DOG and DOGS are one family of 4 tokens, more than CAT's 3",
       {{"THE", "THE", 1, {91}}, {"DOG", "DOG", 2, {2}}, {"DOGS", "DOG", 2, {2}}, {"CAT", "CAT", 2, {3}}, {"ZIP", "ZIP", 3, {2}}},
       1, 2, {"DOG", "CAT", "ZIP"}},
      {"ties of 2 tokens: the lower list first, no list last, then by headword",
       {{"THE", "THE", 1, {92}}, {"ZAP", "", 0, {2}}, {"ANT", "ANT", 3, {2}}, {"BEE", "BEE", 2, {2}}, {"BAT", "BAT", 2, {2}}},
       2, 3, {"BAT", "BEE", "ANT", "ZAP"}},
      {"98 % needs every family beyond list 1: 37 + 3 of 40, where 39 is one short of 39.2",
       {{"THE", "THE", 1, {37}}, {"CAT", "CAT", 2, {1}}, {"DOG", "DOG", 3, {1}}, {"WUG", "", 0, {1}}}, 1, 3, {"CAT", "DOG", "WUG"}},
      {"a word no dictionary knows is not taught: 98 % is out of reach",
       {{"THE", "THE", 1, {95}}, {"ZZQ", "", 0, {5}, {}, true}}, 0, kNone, {}},
      {"... unless all are taught", {{"THE", "THE", 1, {95}}, {"ZZQ", "", 0, {5}, {}, true}}, 0, 1, {"ZZQ"}, true},
      {"a name of the text is known",
       {{"THE", "THE", 1, {93}}, {"KHALED", "", 0, {4}, {1}}, {"WUG", "", 0, {3}}}, 0, 1, {"WUG"}},
      {"... and taught when names count as unknown",
       {{"THE", "THE", 1, {93}}, {"KHALED", "", 0, {4}, {1}}, {"WUG", "", 0, {3}}}, 1, 2, {"KHALED", "WUG"}, false, false},
      {"stop words count for nothing: 19 of 20 tokens",
       {{"THE", "THE", 1, {19}}, {"OF", "", durad::StopListNumber, {50}}, {"CAT", "CAT", 2, {1}}}, 0, 1, {"CAT"}},
      {"an empty text needs nothing", {{"OF", "", durad::StopListNumber, {5}}}, 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    durad::ProfileData p = Profile(c.words);
    p.namesKnown = c.namesKnown;
    const durad::TeachPlan plan = durad::PlanTeaching(p, 0, 1, c.teachAll);
    EXPECT_EQ(plan.for95, c.for95);
    EXPECT_EQ(plan.for98, c.for98);
    EXPECT_EQ(Headwords(plan), c.order);
  }
}

TEST(TeachPlan, GroupsFormsTextsAndWhatTheyAreCalled) {
  // t1: known 90 of 100 at list 1, and ANT and BEE of the marginal list 3;
  // DOG (DOGS 3, DOG 2) 5, CAT 3. t2: 40 of list 1, CAT 1, MR 9 (list 3) and
  // ZZQ 6, which no dictionary knows.
  durad::ProfileData p = Profile({{"THE", "THE", 1, {90, 40}},
                                  {"DOG", "DOG", 2, {2, 0}},
                                  {"DOGS", "DOG", 2, {3, 0}},
                                  {"CAT", "CAT", 2, {3, 1}},
                                  {"ANT", "ANT", 3, {1, 0}},
                                  {"BEE", "BEE", 3, {1, 0}},
                                  {"MR", "MR", 3, {0, 9}},
                                  {"ZZQ", "", 0, {0, 6}, {}, true}});
  p.marginalLists = {3};  // as a lists.txt may say
  const durad::TeachPlan t1 = durad::PlanTeaching(p, 0, 1, false);
  ASSERT_EQ(Headwords(t1), (std::vector<std::string>{"DOG", "CAT"}));  // list 3 is known: marginal words
  EXPECT_EQ(durad::FormsText(t1.families[0]), "DOGS DOG");
  EXPECT_EQ(t1.for95, 1);
  EXPECT_EQ(t1.for98, 2);
  EXPECT_EQ(t1.GroupOf(0), durad::TeachGroup::For95);
  EXPECT_EQ(t1.GroupOf(1), durad::TeachGroup::For98);
  EXPECT_EQ(durad::TeachText(t1), "teach 1 word for 95 %, 2 for 98 %");
  EXPECT_EQ(durad::LevelText(p, t1, 1), "lists 1-1: 90.00 %, with marginal words: 92.00 %, below 95 %");
  // All texts together: 130 + 11 known of 156 by lists 1 and 3; DOG 5, CAT 4
  // bring 150, past 95 % (148.2) but short of 98 % (152.88).
  const durad::TeachPlan all = durad::PlanTeaching(p, durad::kAllTexts, 1, false);
  EXPECT_EQ(all.Known(), 141);
  EXPECT_EQ(all.total, 156);
  EXPECT_EQ(all.check, 6);
  EXPECT_EQ(all.for95, 2);
  EXPECT_EQ(all.for98, -1);
  EXPECT_EQ(durad::TeachText(all), "teach 2 words for 95 %, 98 % not reached by teaching");
  p.namesKnown = false;  // the marginal list is a step like any other: t2 reaches 50 of 56
  EXPECT_EQ(Headwords(durad::PlanTeaching(p, 1, 1, false)), (std::vector<std::string>{"MR", "CAT"}));
  EXPECT_EQ(durad::TeachText(durad::PlanTeaching(p, 1, 1, false)), "95 % not reached by teaching");
  // Teaching ZZQ too: MR 9 and ZZQ 6 bring 55, past 98 % (54.88).
  EXPECT_EQ(durad::TeachText(durad::PlanTeaching(p, 1, 1, true)), "teach 2 words for 95 %, 2 for 98 %");
  EXPECT_EQ(durad::GroupName(durad::TeachGroup::Gloss), "gloss or leave");
  EXPECT_EQ(durad::ListOfFamily(0), "no list");
  EXPECT_EQ(durad::ListOfFamily(4), "list 4");
}

namespace {

// The capitals a text pass notes of `text`, by word.
std::map<std::string, durad::Capitals> CapitalsOf(const std::string& text, int threads = 1, std::size_t pieceSize = 0) {
  testutil::TempDir dir;
  WriteFile(dir / "t.txt", text);
  std::vector<durad::CapitalsPiece> pieces;
  durad::TextPassOptions options;
  options.capitals = &pieces;
  options.threads = threads;
  if (pieceSize > 0) options.pieceSize = pieceSize;
  durad::WordStore store;
  store.store.OpenStore();
  const vp::CharClassTable classes = vp::DefaultCharClasses(vp::DefaultClasses::Durad);
  durad::TextPass pass(dir / "t.txt", classes, options);
  pass.Count(store, [](long long) {});
  store.store.CloseStore();
  const durad::TextCapitals all = durad::JoinedCapitals(std::move(pieces));
  std::map<std::string, durad::Capitals> out;
  for (const char* w : {"KHALED", "WUG", "BILL", "THEN", "THE", "EU", "МОСКВУ", "שלום", "AFFAIR", "I", "\xC3\x89RIC"}) {
    const auto found = all.find(durad::WordCache::HashOf(w));
    if (found != all.end()) out[w] = found->second;
  }
  return out;
}

}  // namespace

// Each case: the word, how often the text writes it with a capital, and how
// often where a capital tells (not a sentence's start, not a heading).
TEST(NamesByCapitals, WhereACapitalTells) {
  struct Case {
    const char* text;
    const char* word;
    std::uint32_t written, telling;
  } cases[] = {
      {"Khaled went home. Then Khaled ate.\n", "KHALED", 2, 1},  // the text's first word starts a sentence
      {"Khaled went home. Then Khaled ate.\n", "THEN", 1, 0},
      {"Wug is here! Wug? Wug: Wug.\n", "WUG", 4, 0},            // only at sentence starts
      {"he said \"Wug is here\" and \xE2\x80\x9CWug\xE2\x80\x9D too\n", "WUG", 2, 0},  // an opening quote starts one
      {"THE KHALED AFFAIR\nthe text goes on\n", "KHALED", 1, 0},   // an all-capital heading tells nothing
      {"THE KHALED AFFAIR\nthe text goes on\n", "AFFAIR", 1, 0},
      {"the talks with the EU went on\n", "EU", 1, 1},             // capitals in a line of lower case
      {"we met Bill and bill paid\n", "BILL", 1, 1},              // the lower-case one is not counted here
      {"the visit of\nKhaled was long\n", "KHALED", 1, 1},        // a line that goes on a sentence
      {"it was the end.\nKhaled came\n", "KHALED", 1, 0},          // a line after a full stop
      {"a saying\n%\nKhaled came\n", "KHALED", 1, 0},              // a line after one of no word
      {"мы видели Москву вчера\n", "МОСКВУ", 1, 1},               // Cyrillic capitals
      {"אמרנו שלום לכולם\n", "שלום", 0, 0},                       // letters without case are no capitals
      {"and so I went\n", "I", 1, 1},
      {"the visit of\n\"Khaled came\"\n", "KHALED", 1, 0},        // a quote before a line's first word
      {"we saw \xC3\xA9ric and Khaled\n", "KHALED", 1, 1},          // after a word that begins with a small é
      {"we saw \xC3\x89ric. Khaled came\n", "\xC3\x89RIC", 1, 1},   // a capital É that tells
      {"we saw \xC3\x89ric. Khaled came\n", "KHALED", 1, 0},         // and a full stop after it
      {"\xC3\x89RIC ET KHALED\nthe text\n", "\xC3\x89RIC", 1, 0},  // a heading of two-byte capitals
      {"\xC3\x89RIC ET KHALED\nthe text\n", "KHALED", 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto got = CapitalsOf(c.text);
    const auto found = got.find(c.word);
    const durad::Capitals capitals = found == got.end() ? durad::Capitals{} : found->second;
    EXPECT_EQ(capitals.written, c.written) << c.word;
    EXPECT_EQ(capitals.telling, c.telling) << c.word;
  }
}

// A long text read in small pieces and on several threads notes the same capitals.
TEST(NamesByCapitals, TheSameOnAnyThreadsAndPieces) {
  std::string text;
  for (int i = 0; i < 20000; ++i) text += i % 7 == 0 ? "Khaled met the EU. Wug said so.\n" : "then Khaled and the wug and Bill\n";
  const auto one = CapitalsOf(text, 1);
  ASSERT_EQ(one.at("KHALED").written, 20000u);
  // Every line goes on the last one's sentence, but where a batch of the pass begins.
  EXPECT_GT(one.at("KHALED").telling, 19990u);
  EXPECT_EQ(one.at("WUG").telling, 0u);
  for (const auto& [threads, piece] : {std::pair<int, std::size_t>{4, 0}, {3, 64}}) {
    const auto other = CapitalsOf(text, threads, piece);
    for (const auto& [word, c] : one) {
      EXPECT_EQ(other.at(word).written, c.written) << word << " threads " << threads;
      EXPECT_EQ(other.at(word).telling, c.telling) << word << " threads " << threads;
    }
  }
}

TEST(ListsInfo, WhatALine) {
  const durad::ListsInfo info = durad::ParseListsInfo(
      "# comment\r\nnames 11\r\n\r\nmarginal 12 13 # two\r\ndictionary words.txt /usr/share/dict/x\r\n"
      "names\r\nmarginal 0\r\nlists 4\r\nnames x\r\n",
      "lists.txt");
  EXPECT_EQ(info.names, std::vector<int>{11});
  EXPECT_EQ(info.marginal, (std::vector<int>{12, 13}));
  EXPECT_EQ(info.dictionaries, (std::vector<std::string>{"words.txt", "/usr/share/dict/x"}));
  EXPECT_EQ(info.problems, (std::vector<std::string>{
                               "lists.txt line 6: \"names\" names no list",
                               "lists.txt line 7: \"0\" is no list number (1 to 64)",
                               "lists.txt line 8: \"lists\" is not understood (names, marginal, dictionary or easier)",
                               "lists.txt line 9: \"x\" is no list number (1 to 64)",
                           }));
  testutil::TempDir dir;
  EXPECT_TRUE(durad::ReadListsInfo(dir.path() + "/").names.empty());  // no file: nothing said
  WriteFile(dir / "words.txt", "caf\xC3\xA9\nwug\r\n\nzork\n");
  const durad::Dictionary d = durad::ReadDictionary({"missing.txt", "words.txt"}, dir.path() + "/");
  EXPECT_EQ(d.from, dir / "words.txt");
  EXPECT_EQ(d.words, (std::unordered_set<std::string>{"CAF\xC3\x89", "WUG", "ZORK"}));
  EXPECT_TRUE(durad::ReadDictionary({"missing.txt"}, dir.path() + "/").from.empty());
}

namespace {

// The fields of the CSV row that begins with `key` (no quoted fields).
std::vector<std::string> Row(const std::string& csv, const std::string& key) {
  std::size_t at = csv.find("\r\n" + key);
  std::vector<std::string> fields;
  if (at == std::string::npos) return fields;
  at += 2;
  const std::string line = csv.substr(at, csv.find("\r\n", at) - at);
  std::size_t from = 0;
  for (std::size_t comma; (comma = line.find(',', from)) != std::string::npos; from = comma + 1) fields.push_back(line.substr(from, comma - from));
  fields.push_back(line.substr(from));
  return fields;
}

}  // namespace

// A run of two texts against four lists, the fourth of names, with a lists.txt
// and a dictionary: the tidy table marks the names and the words to check, the
// log, the texts table, the pre-teach table and the HTML give the same plan.
TEST(TeachRun, NamesAndWordsToCheckThroughARun) {
  testutil::TempDir dir;
  // a.txt: 45 tokens. The, cat, sat, on, a, mat ...: list 1 (34); dog: list 2 (2);
  // Khaled (3, always with a telling capital): a name; Zork (1): written at a
  // sentence start only; wugs (1): the dictionary knows it; blorp (1): it does
  // not; London (1): list 4, names. Bill, with a telling capital, and bill:
  // no name, since the text writes it in lower case too.
  WriteFile(dir / "a.txt",
            "The cat sat on a mat with Khaled. Zork sat on the mat.\n"
            "the cat and Khaled sat on the mat, a dog and a dog and Khaled\n"
            "on a mat, the wugs. A cat blorp sat on the mat in London, Bill and bill\n");
  WriteFile(dir / "b.txt", "the cat sat on the mat and Khaled ate it\n");
  WriteFile(dir / "BASEWRD1.txt", "THE\r\nCAT\r\nSAT\r\nON\r\nA\r\nMAT\r\nWITH\r\nAND\r\nIN\r\nATE\r\nIT\r\n");
  WriteFile(dir / "BASEWRD2.txt", "DOG\r\n");
  WriteFile(dir / "BASEWRD3.txt", "ELK\r\n");
  WriteFile(dir / "BASEWRD4.txt", "LONDON\r\n");
  WriteFile(dir / "lists.txt", "names 4\nmarginal 9\ndictionary words.txt\n");
  WriteFile(dir / "words.txt", "wugs\nzork\nbill\n");
  const auto r = testutil::RunIn(dir.path(), DURAD_CLI, {"run", "--yes", "-n", "4", "--csv", "--html", "--known", "1", "-o", "p", "a.txt", "b.txt"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string tidy = ReadFile(dir / "p_durad.csv");
  ASSERT_EQ(tidy.substr(0, tidy.find("\r\n")), "type,family,list,range,frequency,a.txt,b.txt,name_in,not_in_dictionary");
  EXPECT_EQ(Row(tidy, "KHALED,"), (std::vector<std::string>{"KHALED", "", "", "2", "4", "3", "1", "1 2", "yes"}));
  EXPECT_EQ(Row(tidy, "ZORK,"), (std::vector<std::string>{"ZORK", "", "", "1", "1", "1", "0", "", ""}));
  EXPECT_EQ(Row(tidy, "BLORP,"), (std::vector<std::string>{"BLORP", "", "", "1", "1", "1", "0", "", "yes"}));
  EXPECT_EQ(Row(tidy, "BILL,"), (std::vector<std::string>{"BILL", "", "", "1", "2", "2", "0", "", ""}));
  EXPECT_EQ(Row(tidy, "LONDON,"), (std::vector<std::string>{"LONDON", "LONDON", "4", "1", "1", "1", "0", "", ""}));
  // a.txt: 45 tokens; list 1 34, LONDON 1, KHALED 3: 38 known. Then DOG 2,
  // BILL 2, WUGS 1 reach 43, past 95 % (42.75); ZORK 1 makes 44, short of 98 %
  // (44.1): BLORP, to check, is not taught.
  const std::string texts = ReadFile(dir / "p_durad_texts.csv");
  EXPECT_NE(texts.find("teach_for_95,teach_for_98\r\n"), std::string::npos);
  const std::vector<std::string> a = Row(texts, "a.txt,");
  ASSERT_GE(a.size(), 2u);
  EXPECT_EQ(a[1], "45");
  EXPECT_EQ(a[a.size() - 2], "3");
  EXPECT_EQ(a.back(), "");  // not reached
  const std::vector<std::string> b = Row(texts, "b.txt,");  // 10 tokens, all known with KHALED
  EXPECT_EQ(b[b.size() - 2], "0");
  EXPECT_EQ(b.back(), "0");
  EXPECT_NE(r.out.find("a.txt: lists 1-1: 75.56 %, with names: 77.78 %, with the text's names: 84.44 %, below 95 %; "
                       "teach 3 words for 95 %, 98 % not reached by teaching; names in the text: 1; words to check: 1"),
            std::string::npos)
      << r.out;
  EXPECT_NE(ReadFile(dir / "p_durad.txt").find("b.txt: lists 1-1: 90.00 %, with names: 90.00 %, with the text's names: 100.00 %"),
            std::string::npos);
  EXPECT_EQ(ReadFile(dir / "p_durad_preteach.csv"),
            "text,headword,forms,list,tokens_in_text,decision\r\n"
            "a.txt,DOG,DOG,list 2,2,teach for 95 %\r\n"
            "a.txt,BILL,BILL,no list,2,teach for 95 %\r\n"
            "a.txt,WUGS,WUGS,no list,1,teach for 95 %\r\n"
            "a.txt,ZORK,ZORK,no list,1,teach for 98 %\r\n"
            "a.txt,KHALED,KHALED,no list,3,name\r\n"
            "a.txt,BLORP,BLORP,no list,1,check\r\n"
            "b.txt,KHALED,KHALED,no list,1,name\r\n");
  const std::string html = ReadFile(dir / "p_durad.html");
  EXPECT_NE(html.find("<b>Names in this text</b> (known, not taught): KHALED (3)"), std::string::npos);
  EXPECT_NE(html.find("<b>Check these</b>"), std::string::npos);
  EXPECT_NE(html.find("with names (list 4) counted as known"), std::string::npos);
  EXPECT_EQ(html.find("lists 11 and 12"), std::string::npos);
  EXPECT_NE(html.find("<span class=\"w name\" title=\"not in the lists \xC2\xB7 a name in this text"), std::string::npos);

  // With --teach-all BLORP is one to teach, and the first of the words of one
  // token. Without lists.txt, LONDON is a list like any other, and needed:
  // 37 known, then DOG, BILL, LONDON and BLORP for 43.
  const auto all = testutil::RunIn(dir.path(), DURAD_CLI, {"run", "--yes", "-n", "4", "--csv", "--known", "1", "--teach-all", "-o", "q", "a.txt"});
  ASSERT_EQ(all.status, 0) << all.err;
  EXPECT_NE(ReadFile(dir / "q_durad_preteach.csv").find("a.txt,BLORP,BLORP,no list,1,teach for 95 %\r\n"), std::string::npos);
  std::remove((dir / "lists.txt").c_str());
  const auto plain = testutil::RunIn(dir.path(), DURAD_CLI, {"run", "--yes", "-n", "4", "--known", "1", "-o", "q", "a.txt"});
  ASSERT_EQ(plain.status, 0) << plain.err;
  EXPECT_NE(plain.out.find("a.txt: lists 1-1: 75.56 %, with the text's names: 82.22 %, below 95 %; teach 4 words"),
            std::string::npos)
      << plain.out;
  EXPECT_NE(plain.out.find("Words to check: none set apart, the lists name no dictionary (lists.txt)"), std::string::npos);
  EXPECT_NE(ReadFile(dir / "q_durad_preteach.csv").find("a.txt,LONDON,LONDON,list 4,1,teach for 95 %\r\n"), std::string::npos);
}

// The HTML of many long texts stays under 10 MB: the first texts coloured in
// full, the rest as links; the tables whole.
TEST(TeachRun, TheReportOfManyLongTextsStaysSmall) {
  durad::ProfileData p = Profile({{"THE", "THE", 1, std::vector<std::int32_t>(40, 30000)},
                                  {"ZEBRA", "", 0, std::vector<std::int32_t>(40, 30000)}});
  std::string head;
  while (head.size() < durad::kColouredTextBytes - 12) head += "the zebra ";
  for (std::size_t f = 0; f < p.files.size(); ++f) {
    p.heads.push_back({head, true});
    p.textLinks.push_back("/texts/t " + std::to_string(f + 1) + ".mrk");
  }
  p.typeIndex = {{"THE", 0}, {"ZEBRA", 1}};
  const std::string html = durad::HtmlReport(p, vp::DefaultCharClasses(vp::DefaultClasses::Durad));
  EXPECT_LT(html.size(), durad::kMostPageBytes);
  const auto count = [&](const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = html.find(what); at != std::string::npos; at = html.find(what, at + 1)) ++n;
    return n;
  };
  const std::size_t shown = count("<div class=\"text\">"), linked = count("Not shown here");
  EXPECT_GE(shown, 1u);
  EXPECT_EQ(shown + linked, 40u);
  EXPECT_NE(html.find("<a href=\"file:///texts/t%2040.mrk\">/texts/t 40.mrk</a>, marked by list"), std::string::npos);
  EXPECT_NE(html.find("id=\"types-0\""), std::string::npos);  // the tables are there, after the texts
}
