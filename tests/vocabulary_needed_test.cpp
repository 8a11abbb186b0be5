// The figures a teacher decides with: the lists a text needs for 95 % and
// 98 %, its coverage at the learners' level, the words to pre-teach, and the
// diversity measures, on worked examples and against simple second versions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <set>
#include <unordered_set>

#include "common/diversity.h"
#include "durad/report/htmlreport.h"
#include "durad/report/needs.h"
#include "common/text.h"
#include "common/unicode.h"
#include "common/textio.h"
#include "durad/scan/nextword.h"
#include "durad/scan/textpass.h"
#include "tests/support/testutil.h"

using testutil::ReadFile;
using testutil::WriteFile;

namespace {

vp::TokenTypes Tokens(const std::string& letters) {
  vp::TokenTypes t;
  for (char c : letters) t.push_back(static_cast<std::uint32_t>(c));
  return t;
}

// The definitions read directly, in quadratic time.
double SimpleMattr(const vp::TokenTypes& t, std::size_t w) {
  double sum = 0;
  for (std::size_t i = 0; i + w <= t.size(); ++i) sum += static_cast<double>(std::set<std::uint32_t>(t.begin() + i, t.begin() + i + w).size()) / static_cast<double>(w);
  return sum / static_cast<double>(t.size() - w + 1);
}

double SimpleMtldOneWay(vp::TokenTypes t) {
  double factors = 0;
  std::size_t start = 0;
  double ttr = 1;
  for (std::size_t i = 0; i < t.size(); ++i) {
    const std::set<std::uint32_t> types(t.begin() + start, t.begin() + i + 1);
    ttr = static_cast<double>(types.size()) / static_cast<double>(i + 1 - start);
    if (ttr <= 0.72) {
      factors += 1;
      start = i + 1;
      ttr = 1;
    }
  }
  if (start < t.size()) factors += (1 - ttr) / 0.28;
  return static_cast<double>(t.size()) / factors;
}

}  // namespace

TEST(Diversity, WorkedExamples) {
  // ABA closes a factor at its third word (2/3); CDCE closes one at the
  // sixth and leaves E, a part of 0. Backward, ECDCABA runs to 5/7 at its
  // end: one factor. MTLD = (7/2 + 7/1) / 2.
  EXPECT_DOUBLE_EQ(vp::MtldOneWay(Tokens("ABACDCE"), false), 3.5);
  EXPECT_DOUBLE_EQ(vp::MtldOneWay(Tokens("ABACDCE"), true), 7.0);
  // A factor cut by the end of the text: ABCA stops at a TTR of 3/4, a part
  // of (1 - 0.75) / (1 - 0.72) of a factor.
  EXPECT_NEAR(vp::MtldOneWay(Tokens("ABCA"), false), 4 / (0.25 / 0.28), 1e-12);
  EXPECT_NEAR(vp::MtldOneWay(Tokens("ABCA"), true), 4 / (0.25 / 0.28), 1e-12);
  // Windows of 3 over ABAC: ABA 2/3, BAC 3/3.
  EXPECT_DOUBLE_EQ(vp::Mattr(Tokens("ABAC"), 3), (2.0 / 3 + 1) / 2);

  std::string cycle;
  for (int i = 0; i < 100; ++i) cycle += static_cast<char>('a' + i % 10);
  const auto d = vp::MeasureDiversity(Tokens(cycle));
  ASSERT_TRUE(d);
  EXPECT_DOUBLE_EQ(d->ttr, 0.1);
  EXPECT_DOUBLE_EQ(d->mattr, 0.2);  // every window of 50 holds the ten types
  EXPECT_FALSE(vp::MeasureDiversity(Tokens(cycle.substr(1))));  // 99 words: no figures
}

// On the bundled texts, one by one and all together (more than one batch of
// the text pass, on several threads), the measures agree with the
// definitions read directly.
TEST(Diversity, AgreesWithTheDefinitionsOnRealTexts) {
  const vp::CharClassTable classes = vp::DefaultCharClasses(vp::DefaultClasses::Durad);
  const std::string texts = std::string(GOLDEN_DIR) + "/../../examples/texts/";
  testutil::TempDir dir;
  std::string all;
  for (const std::string& name : testutil::ListDir(texts)) all += ReadFile(texts + name) + "\n";
  ASSERT_GT(all.size(), 300000u);
  WriteFile(dir / "all.txt", all);
  for (const std::string& path : {texts + "sotu_1790_george_washington.txt", texts + "sotu_1941_franklin_d_roosevelt.txt", dir / "all.txt"}) {
    SCOPED_TRACE(path);
    std::vector<vp::TokenTypes> pieces;
    durad::TextPassOptions options;
    options.tokenTypes = &pieces;
    options.threads = 3;
    durad::WordStore store;
    store.store.OpenStore();
    durad::TextPass pass(path, classes, options);
    const durad::TextPassResult counted = pass.Count(store, [](long long) {});
    store.store.CloseStore();
    const vp::TokenTypes tokens = vp::Joined(pieces);
    ASSERT_EQ(static_cast<long long>(tokens.size()), counted.words);
    // The same words cut line by line, with no pipeline: the pass keeps them in the order of the text.
    vp::TokenTypes direct;
    for (const std::string& line : vp::ReadTextLines(path).lines) {
      const std::string upper = vp::Upper(line);
      std::string_view word;
      for (std::size_t pos = 1; durad::NextWordView(upper, pos, word, classes, false);) {
        direct.push_back(vp::TokenType(durad::WordCache::HashOf(word)));
      }
    }
    ASSERT_EQ(direct.size(), tokens.size());
    ASSERT_TRUE(direct == tokens);
    const auto d = vp::MeasureDiversity(pieces);  // read across the pieces, as a run does
    ASSERT_TRUE(d);
    EXPECT_NEAR(d->mattr, SimpleMattr(tokens, 50), 1e-9);
    vp::TokenTypes reversed(tokens.rbegin(), tokens.rend());
    EXPECT_NEAR(d->mtld, (SimpleMtldOneWay(tokens) + SimpleMtldOneWay(reversed)) / 2, 1e-9);
    EXPECT_NEAR(d->ttr, static_cast<double>(std::set<std::uint32_t>(tokens.begin(), tokens.end()).size()) / static_cast<double>(tokens.size()), 1e-12);
    if (path == dir / "all.txt") {
      EXPECT_GT(pieces.size(), 1u);
    }
  }
}

namespace {

// A profile of one text with `tokens` per list ([0]: in no list), 1,000
// families a list.
durad::ProfileData OneText(const std::vector<long long>& tokens, bool namesKnown = true) {
  durad::ProfileData p;
  p.files = {"t.txt"};
  p.listCount = static_cast<int>(tokens.size()) - 1;
  p.lists.assign(tokens.size(), {});
  p.listFamilies.assign(tokens.size(), 1000);
  p.fileTokens = {tokens};
  long long total = 0;
  for (long long n : tokens) total += n;
  p.fileTotals = {total};
  p.totalTokens = total;
  for (std::size_t l = 1; l < tokens.size(); ++l) p.lists[l].tokens = tokens[l];
  p.offList.tokens = tokens[0];
  p.diversity = {std::nullopt};
  p.namesKnown = namesKnown;
  // Twelve lists are the default set, whose lists.txt names 11 and 12.
  if (p.listCount >= 12) p.nameLists = {11}, p.marginalLists = {12};
  return p;
}

std::string Needs(const durad::ProfileData& p) { return durad::NeededText(durad::NeededFor(durad::CoverageOfFile(p, 0), p)); }

}  // namespace

TEST(VocabularyNeeded, ListsForNinetyFiveAndNinetyEight) {
  // 95 and 98 fall exactly on lists 2 and 3.
  EXPECT_EQ(Needs(OneText({2, 90, 5, 3})), "needs lists 1-2 (2,000 families) for 95 %, 1-3 (3,000 families) for 98 %");
  // One token short of each.
  EXPECT_EQ(Needs(OneText({3, 90, 4, 3})), "needs lists 1-3 (3,000 families) for 95 %, 98 % not reached with all lists (97.00 %)");
  EXPECT_EQ(Needs(OneText({6, 90, 4, 0})), "95 % not reached with all lists (94.00 %)");
  EXPECT_EQ(Needs(OneText({0})), "95 % not reached with all lists (0.00 %)");
  // Names (list 11) count as known at every level, and are no step of their own.
  std::vector<long long> withNames(13, 0);
  withNames[0] = 5, withNames[1] = 93, withNames[11] = 2;
  EXPECT_EQ(Needs(OneText(withNames)), "needs lists 1-1 (1,000 families) for 95 %, 98 % not reached with all lists (95.00 %)");
  EXPECT_EQ(Needs(OneText(withNames, false)),
            "needs lists 1-11 (11,000 families) for 95 %, 98 % not reached with all lists (95.00 %)");
  EXPECT_DOUBLE_EQ(durad::CoverageAt(durad::CoverageOfFile(OneText(withNames), 0), 1, OneText(withNames)), 95.0);
  EXPECT_DOUBLE_EQ(durad::CoverageAt(durad::CoverageOfFile(OneText(withNames), 0), 1, OneText(withNames, false)), 93.0);
  EXPECT_DOUBLE_EQ(durad::PlainCoverageAt(durad::CoverageOfFile(OneText(withNames), 0), 1), 93.0);
  // Lists that say nothing of names (made from a corpus): list 11 is a step like any other.
  durad::ProfileData corpusLists = OneText(withNames);
  corpusLists.nameLists.clear();
  corpusLists.marginalLists.clear();
  EXPECT_EQ(Needs(corpusLists), "needs lists 1-11 (11,000 families) for 95 %, 98 % not reached with all lists (95.00 %)");
  EXPECT_EQ(durad::KnownLabel(corpusLists, 3), "lists 1-3");
  EXPECT_EQ(durad::KnownLabel(OneText(withNames), 3), "lists 1-3 with names and marginal words");
  EXPECT_EQ(durad::KnownLabel(OneText(withNames, false), 3), "lists 1-3");
  EXPECT_EQ(durad::ReachText(97.99), "readable with support");
  EXPECT_EQ(durad::ReachText(98), "readable unaided");
  EXPECT_EQ(durad::ReachText(94.99), "below 95 %");
}

TEST(VocabularyNeeded, WordsToPreteachAndTheTables) {
  std::vector<long long> tokens(13, 0);
  tokens[0] = 3, tokens[1] = 10, tokens[2] = 4, tokens[11] = 2;
  durad::ProfileData p = OneText(tokens);
  p.knownLists = 1;
  auto type = [](std::string w, std::string fam, int list, long long n) {
    durad::ProfileType t;
    t.word = std::move(w), t.family = std::move(fam), t.list = list, t.freq = n, t.range = 1, t.counts = {static_cast<std::int32_t>(n)};
    return t;
  };
  p.types = {type("CAT", "CAT", 2, 1), type("DOG", "DOG", 2, 3), type("JOHN", "JOHN", 11, 2), type("THE", "THE", 1, 10),
             type("WUG", "", 0, 3), type("ZAP", "", durad::StopListNumber, 4)};
  // Names, known lists and stop words aside; DOG and WUG have 3 tokens each,
  // and DOG's list comes first. 12 of 19 tokens are known; 95 % takes all 19.
  EXPECT_EQ(durad::PreteachTable(p),
            "text,headword,forms,list,tokens_in_text,decision\r\n"
            "t.txt,DOG,DOG,list 2,3,teach for 95 %\r\nt.txt,WUG,WUG,no list,3,teach for 95 %\r\n"
            "t.txt,CAT,CAT,list 2,1,teach for 95 %\r\n");
  // 19 tokens: list 1 52.63 %, list 2 21.05 %, list 11 10.53 %, none 15.79 %;
  // at list 1 with names, 12 of 19 known: 63.16 %.
  const std::string table = durad::TextsTable(p);
  const std::string row = table.substr(table.find("\r\n") + 2);
  EXPECT_EQ(row,
            "t.txt,19,5,4,52.63,21.05,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,10.53,0.00,15.79,"
            "52.63,73.68,73.68,73.68,73.68,73.68,73.68,73.68,73.68,73.68,84.21,84.21,,,,,1,63.16,,,,"
            // The families by list: THE; CAT, DOG; JOHN; and WUG, of no list: 1, 2, 1 and 1 of 5.
            "20.00,40.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,20.00,0.00,20.00,"
            // Three families to teach for 95 % and for 98 %.
            "3,3\r\n");
}

// One run with --csv --html --known: the texts table, the HTML report and the
// log give one text the same figures.
TEST(VocabularyNeeded, TheTableTheReportAndTheLogAgree) {
  testutil::TempDir dir;
  std::string text;
  for (int i = 0; i < 40; ++i) text += "the cat sat on the mat with a wug ";
  WriteFile(dir / "t.txt", text + "\n");
  WriteFile(dir / "BASEWRD1.txt", "THE 0\r\nON 0\r\nWITH 0\r\nA 0\r\n");
  WriteFile(dir / "BASEWRD2.txt", "CAT 0\r\nSAT 0\r\n");
  WriteFile(dir / "BASEWRD3.txt", "MAT 0\r\n");
  const auto r = testutil::RunIn(dir.path(), DURAD_CLI, {"run", "--csv", "--html", "--known", "2", "-o", "p", "t.txt"});
  ASSERT_EQ(r.status, 0) << r.err;
  // 360 tokens: list 1 200, list 2 80, list 3 40, WUG 40; 88.89 % with all
  // lists. Eight types, seven families (each list word its own).
  const std::string csv = ReadFile(dir / "p_durad_texts.csv");
  EXPECT_NE(csv.find("t.txt,360,8,7,55.56,22.22,11.11,11.11,55.56,77.78,88.89,,,,,2,77.78,"), std::string::npos) << csv;
  const std::string html = ReadFile(dir / "p_durad.html");
  // 280 known at list 2; MAT and WUG, 40 each, take it to 360: both are needed for 95 %.
  EXPECT_NE(csv.find(",2,2\r\n"), std::string::npos) << csv;
  EXPECT_NE(html.find("<td class=\"n\">not reached</td><td class=\"n\">not reached</td><td class=\"n\">88.89</td><td class=\"n\">77.78</td>"
                      "<td class=\"n\">77.78</td><td>below 95 %</td><td class=\"n\">2</td><td class=\"n\">2</td>"),
            std::string::npos);
  EXPECT_NE(r.out.find("t.txt: lists 1-2: 77.78 %, below 95 %; teach 2 words for 95 %, 2 for 98 %"), std::string::npos) << r.out;
  // At a learners' level the words to teach are in the results file's log too.
  EXPECT_NE(ReadFile(dir / "p_durad.txt").find("teach 2 words for 95 %, 2 for 98 %"), std::string::npos);
  // MAT and WUG have as many tokens: the listed family first.
  EXPECT_EQ(ReadFile(dir / "p_durad_preteach.csv"), "text,headword,forms,list,tokens_in_text,decision\r\n"
                                                    "t.txt,MAT,MAT,list 3,40,teach for 95 %\r\nt.txt,WUG,WUG,no list,40,teach for 95 %\r\n");
  const auto bad = testutil::RunIn(dir.path(), DURAD_CLI, {"run", "--known", "0", "-o", "p", "t.txt"});
  EXPECT_EQ(bad.status, 2);
}

// words and durad cut a plain English text into the same words: their reports
// give it the same MTLD, MATTR and TTR.
TEST(Diversity, WordsAndDuradAgreeOnAText) {
  testutil::TempDir dir;
  const std::string text = ReadFile(std::string(GOLDEN_DIR) + "/../../examples/texts/sotu_1941_franklin_d_roosevelt.txt");
  WriteFile(dir / "t.txt", text);
  const auto durad = testutil::RunIn(dir.path(), DURAD_CLI, {"run", "--csv", "--no-base1", "--no-base2", "--no-base3", "-o", "d", "t.txt"});
  ASSERT_EQ(durad.status, 0) << durad.err;
  const auto words = testutil::RunIn(dir.path(), WORDS_CLI, {"--yes", "--html", "-o", "w.txt", "t.txt"});
  ASSERT_EQ(words.status, 0) << words.err;
  const std::string csv = ReadFile(dir / "d_durad_texts.csv");
  auto split = [](const std::string& line) {
    std::vector<std::string> fields;
    std::size_t at = 0;
    for (std::size_t comma; (comma = line.find(',', at)) != std::string::npos; at = comma + 1) fields.push_back(line.substr(at, comma - at));
    fields.push_back(line.substr(at));
    return fields;
  };
  const std::vector<std::string> header = split(csv.substr(0, csv.find("\r\n")));
  const std::size_t rowAt = csv.find("\r\nt.txt,") + 2;
  const std::vector<std::string> fields = split(csv.substr(rowAt, csv.find("\r\n", rowAt) - rowAt));
  ASSERT_EQ(fields.size(), header.size());
  auto field = [&](const std::string& name) {
    return fields[static_cast<std::size_t>(std::find(header.begin(), header.end(), name) - header.begin())];
  };
  // The texts table has six decimals, the reports two.
  const std::string precise = field("mtld");
  ASSERT_EQ(precise.size() - precise.find('.'), 7u) << precise;
  const std::string mtld = durad::Figure(std::stod(field("mtld"))), mattr = durad::Figure(std::stod(field("mattr"))),
                    ttr = durad::Figure(std::stod(field("ttr")));
  const std::string html = ReadFile(dir / "w_result.html");
  EXPECT_NE(html.find("<td>t.txt</td><td class=\"n\">3,287</td><td class=\"n\">" + mtld + "</td><td class=\"n\">" + mattr +
                      "</td><td class=\"n\">" + ttr + "</td>"),
            std::string::npos)
      << mtld << " " << mattr << " " << ttr;
}

// Every run with lists says what its texts need, for all of them and for each,
// with reports or without, in batch mode for each text; the line is the log's
// (standard output), never the results file's. The figures are worked out by
// hand: stop words count for nothing, and a family is a headword line.
TEST(VocabularyNeeded, EveryRunWithListsSaysItInTheLog) {
  testutil::TempDir dir;
  auto times = [](const std::string& word, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += word + " ";
    return s;
  };
  // a.txt: list 1 95, list 2 3, none 2 (and 50 stop words); b.txt: list 1 90,
  // list 2 8, list 3 1, none 1. Both: 185, 11, 1, 3 of 200.
  WriteFile(dir / "a.txt", times("the", 95) + times("cat", 3) + times("zork", 2) + "\n");
  WriteFile(dir / "b.txt", times("a", 50) + times("of", 40) + times("dog", 8) + "mat zork\n");
  WriteFile(dir / "BASEWRD1.txt", "THE\r\nA\r\n\tAN\r\nOF\r\n");
  WriteFile(dir / "BASEWRD2.txt", "CAT\r\nDOG\r\n");
  WriteFile(dir / "BASEWRD3.txt", "MAT\r\n");
  WriteFile(dir / "stop.txt", "WUG\n");
  WriteFile(dir / "c.txt", times("the", 95) + times("cat", 3) + times("zork", 2) + times("wug", 50) + "\n");
  const std::string a = "needs lists 1-1 (3 families) for 95 %, 1-2 (5 families) for 98 %";
  const std::string b = "needs lists 1-2 (5 families) for 95 %, 1-2 (5 families) for 98 %";
  const std::string both = b;
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> lines;  // of standard output that give what the texts need
    std::vector<std::string> results;  // the results files
  } cases[] = {
      {{"-o", "p", "a.txt", "b.txt"}, {" Vocabulary needed: " + both, "   a.txt: " + a, "   b.txt: " + b}, {"p_durad.txt"}},
      {{"--csv", "--html", "-o", "p", "a.txt", "b.txt"}, {" Vocabulary needed: " + both, "   a.txt: " + a, "   b.txt: " + b}, {"p_durad.txt"}},
      {{"--stop-list", "stop.txt", "-o", "p", "c.txt", "b.txt"},
       {" Vocabulary needed: " + both, "   c.txt: " + a, "   b.txt: " + b}, {"p_durad.txt"}},
      {{"--batch", "a.txt", "b.txt"}, {" Vocabulary needed: " + a, " Vocabulary needed: " + b}, {"a_durad.txt", "b_durad.txt"}},
      {{"--batch", "--csv", "a.txt", "b.txt"}, {" Vocabulary needed: " + a, " Vocabulary needed: " + b}, {"a_durad.txt", "b_durad.txt"}},
      {{"--no-base1", "--no-base2", "--no-base3", "-o", "p", "a.txt"}, {}, {"p_durad.txt"}},  // no lists, nothing to need
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    std::vector<std::string> args = {"run", "--yes"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const auto r = testutil::RunIn(dir.path(), DURAD_CLI, args);
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> lines;
    for (std::size_t at = 0, end; (end = r.out.find('\n', at)) != std::string::npos; at = end + 1) {
      const std::string line = r.out.substr(at, end - at);
      if (line.find(" for 95 %") != std::string::npos || line.find("Vocabulary needed") != std::string::npos) lines.push_back(line);
    }
    EXPECT_EQ(lines, c.lines) << r.out;
    for (const std::string& results : c.results) {
      const std::string text = ReadFile(dir / results);
      EXPECT_NE(text.find("...Finished"), std::string::npos);
      EXPECT_EQ(text.find("Vocabulary needed"), std::string::npos) << results;
      EXPECT_EQ(text.find(" for 95 %"), std::string::npos) << results;
    }
  }
}
