// The corpus tools of words: keyness, dispersion, the tidy tables, n-grams,
// the concordance, equal parts, batches and inputs beyond 64 texts. Figures
// are worked out by hand (each case shows its arithmetic) or counted by a
// plain model of the texts, never taken from the program's own output.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <sstream>

#include "common/charclass.h"
#include "common/inputlist.h"
#include "words/concordance.h"
#include "words/dispersion.h"
#include "words/keyness.h"
#include "words/ngrams.h"
#include "words/reading.h"
#include "tests/support/testutil.h"

using testutil::ReadFile;
using testutil::RunIn;
using testutil::TempDir;
using testutil::WriteFile;
using V = std::vector<std::string>;

namespace {

// The fields of a CSV line (RFC 4180; no line breaks inside fields here).
V Fields(const std::string& line) {
  V fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
      fields.back() += '"';
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

// The lines of a file written with CR LF, each checked to end so.
V CrlfLines(const std::string& text) {
  V lines;
  std::size_t at = 0;
  for (std::size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
    EXPECT_TRUE(end > at && text[end - 1] == '\r') << "line " << lines.size() + 1 << " does not end in CR LF";
    lines.push_back(text.substr(at, end > at ? end - at - 1 : 0));
  }
  EXPECT_EQ(at, text.size()) << "the last line has no line end";
  return lines;
}

// A table as rows of fields, by its first column.
std::map<std::string, V> TableByKey(const std::string& path, V* header = nullptr) {
  const V lines = CrlfLines(ReadFile(path));
  std::map<std::string, V> rows;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    V f = Fields(lines[i]);
    rows[f[0]] = f;
  }
  if (header && !lines.empty()) *header = Fields(lines[0]);
  return rows;
}

// Words of lower-case letters, spaces, commas and full stops, lines of 0 to
// 12 words: a text whose words a model can split out by itself.
std::string RandomText(std::mt19937& rng, int words, int vocabulary) {
  const char* stems[] = {"the", "cat", "sat", "on", "a", "mat", "and", "dog", "ran", "far", "away", "home"};
  std::string text;
  int inLine = 0;
  for (int i = 0; i < words; ++i) {
    const int r = static_cast<int>(rng() % static_cast<unsigned>(vocabulary));
    text += stems[r % 12];
    if (r >= 12) text += std::string(1, static_cast<char>('a' + r / 12 % 26)) + std::string(1, static_cast<char>('a' + r / 312 % 26));
    const auto sep = rng() % 10;
    text += sep == 0 ? ", " : sep == 1 ? ". " : " ";
    if (++inLine >= static_cast<int>(rng() % 13)) {
      text += rng() % 4 == 0 ? "\r\n" : "\n";
      if (rng() % 5 == 0) text += "\n";  // an empty line
      inLine = 0;
    }
  }
  return text;
}

// The model: lines split at LF, words the runs of letters, upper-cased.
std::vector<V> ModelLines(const std::string& text) {
  std::vector<V> lines(1);
  std::string word;
  for (char c : text + "\n") {
    if (c >= 'a' && c <= 'z') {
      word += static_cast<char>(c - 32);
      continue;
    }
    if (!word.empty()) lines.back().push_back(word);
    word.clear();
    if (c == '\n') lines.emplace_back();
  }
  return lines;
}

// n-gram -> its count in each text.
using NgramModel = std::map<std::string, std::vector<long long>>;
NgramModel ModelNgrams(const V& texts, int min, int max) {
  NgramModel model;
  for (std::size_t t = 0; t < texts.size(); ++t) {
    for (const V& line : ModelLines(texts[t])) {
      for (std::size_t end = 0; end < line.size(); ++end) {
        std::string key;
        for (int n = 1; n <= max && static_cast<std::size_t>(n) <= end + 1; ++n) {
          key = n == 1 ? line[end] : line[end + 1 - static_cast<std::size_t>(n)] + " " + key;
          if (n < min) continue;
          auto& counts = model[key];
          counts.resize(texts.size());
          ++counts[t];
        }
      }
    }
  }
  return model;
}

}  // namespace

// G2 over the four cells of the 2 x 2 table, worked out cell by cell, p from
// chi-square with 1 degree of freedom, Log Ratio with 0.5 for a zero
// frequency. Target "the cat sat on the mat" (6 tokens), reference "the dog
// ran" (3): N = 9.
TEST(Keyness, WorkedByHand) {
  struct Case {
    const char* type;
    long long a, b, n1, n2;
    double g2, logRatio;
    bool over;
  } cases[] = {
      // THE 2 of 6, 1 of 3: every cell at its expectation (E1 = 6*3/9 = 2, E2 = 1, E3 = 4, E4 = 2).
      {"THE", 2, 1, 6, 3, 0.0, 0.0, false},
      // CAT 1 of 6, 0 of 3: E1 = 2/3, E3 = 16/3, E4 = 8/3; Log Ratio log2((1/6) / (0.5/3)) = 0.
      {"CAT", 1, 0, 6, 3, 2 * (std::log(1.5) + 5 * std::log(15.0 / 16) + 3 * std::log(9.0 / 8)), 0.0, true},
      // DOG 0 of 6, 1 of 3: E2 = 1/3, E3 = 16/3, E4 = 8/3; log2((0.5/6) / (1/3)) = -2.
      {"DOG", 0, 1, 6, 3, 2 * (std::log(3.0) + 6 * std::log(9.0 / 8) + 2 * std::log(3.0 / 4)), -2.0, false},
      // 40 of 1,000 against 10 of 1,000: E1 = E2 = 25, E3 = E4 = 975; log2(4) = 2.
      {"X", 40, 10, 1000, 1000,
       2 * (40 * std::log(40.0 / 25) + 10 * std::log(10.0 / 25) + 960 * std::log(960.0 / 975) + 990 * std::log(990.0 / 975)),
       2.0, true},
      // Corpora of a billion tokens: the cells of the other tokens add 2 * 6.25 / 1e9 / ... next to nothing;
      // G2 is 2 * 5 * ln 2 within 1e-6. Log Ratio log2(5 / 0.5).
      {"Y", 5, 0, 1000000000, 1000000000, 10 * std::log(2.0), std::log2(10.0), true},
  };
  for (const Case& c : cases) {
    const words::Keyness k = words::KeynessOf(c.a, c.b, c.n1, c.n2);
    EXPECT_NEAR(k.g2, c.g2, 1e-6) << c.type;
    EXPECT_NEAR(k.p, std::erfc(std::sqrt(c.g2 / 2)), 1e-9) << c.type;
    EXPECT_NEAR(k.logRatio, c.logRatio, 1e-9) << c.type;
    EXPECT_EQ(k.over, c.over) << c.type;
  }
  // A G2 of 15.13 is p = 0.0001 (the chi-square table's value for 1 df).
  EXPECT_NEAR(words::KeynessOf(40, 10, 1000, 1000).p, std::erfc(std::sqrt(words::KeynessOf(40, 10, 1000, 1000).g2 / 2)), 0);
  EXPECT_NEAR(std::erfc(std::sqrt(15.13 / 2)), 0.0001, 0.000002);
}

// Which types are kept: tested when both frequencies together reach the
// least frequency, kept when p is below 0.0001 divided by the types tested;
// by descending G2.
TEST(Keyness, CutOffsBonferroniAndOrder) {
  using words::TypeCount;
  // Target 10,000 tokens, reference 10,000: A 60/20, B 20/60, C 52/30, D 3/0.
  const std::vector<TypeCount> target = {{"A", 60}, {"B", 20}, {"C", 52}, {"D", 3}};
  const std::vector<TypeCount> reference = {{"A", 20}, {"B", 60}, {"C", 30}, {"E", 2}};
  words::KeywordOptions o;
  const words::Keywords all = words::FindKeywords(target, 10000, reference, 10000, o);
  EXPECT_EQ(all.tested, 5);
  EXPECT_DOUBLE_EQ(all.threshold, 0.0001 / 5);
  // A and B: G2 about 20.4 (p 6e-6, below 2e-5); C: G2 about 5.9 (p 0.015): not kept.
  ASSERT_EQ(all.rows.size(), 2u);
  EXPECT_EQ(all.rows[0].key, "A");  // equal G2: word order
  EXPECT_TRUE(all.rows[0].k.over);
  EXPECT_EQ(all.rows[1].key, "B");
  EXPECT_FALSE(all.rows[1].k.over);
  EXPECT_EQ(all.rows[1].target, 20);
  EXPECT_EQ(all.rows[1].reference, 60);
  o.minFreq = 5;  // A, B and C are tested (80, 80, 82), not D (3) or E (2): the threshold is 0.0001 / 3
  const words::Keywords frequent = words::FindKeywords(target, 10000, reference, 10000, o);
  EXPECT_EQ(frequent.tested, 3);
  EXPECT_DOUBLE_EQ(frequent.threshold, 0.0001 / 3);
  EXPECT_EQ(frequent.rows.size(), 2u);
  o = words::KeywordOptions{};
  o.maxP = 0.05;
  o.bonferroni = false;
  // Now C (G2 about 5.98, p .0145) and D (2 * 3 ln 2 = 4.16 and next to nothing, p .041) are below;
  // E (2 * 2 ln 2 = 2.77, p .096) is not.
  const words::Keywords loose = words::FindKeywords(target, 10000, reference, 10000, o);
  ASSERT_EQ(loose.rows.size(), 4u);
  EXPECT_EQ(loose.rows[2].key, "C");
  EXPECT_EQ(loose.rows[3].key, "D");
  EXPECT_NEAR(loose.rows[3].k.g2, 6 * std::log(2.0), 1e-3);
  EXPECT_GT(loose.rows[1].k.g2, loose.rows[2].k.g2);
}

// DP, DPnorm and Juilland's D worked by hand, with the published cases.
TEST(Dispersion, WorkedByHandAndPublished) {
  using words::UnitCount;
  struct Case {
    const char* what;
    std::vector<long long> sizes;
    std::vector<UnitCount> counts;
    int range;
    double dp;
    std::optional<double> dpNorm, d;
  };
  // Gries (2008): five parts of 9, 10, 10, 10 and 11 words (50 in all), a
  // word a of 15 in them as 1, 2, 3, 4, 5: DP = (|1/15 - .18| + |2/15 - .2| +
  // 0 + |4/15 - .2| + |5/15 - .22|) / 2 = .18. Its rates 1/9, .2, .3, .4, 5/11.
  const double rates[] = {1.0 / 9, 0.2, 0.3, 0.4, 5.0 / 11};
  double mean = 0, squares = 0;
  for (double r : rates) mean += r / 5;
  for (double r : rates) squares += (r - mean) * (r - mean) / 5;
  const double griesD = 1 - std::sqrt(squares) / mean / 2;
  const Case cases[] = {
      {"a, Gries 2008", {9, 10, 10, 10, 11}, {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}}, 5, 0.18, 0.18 / (1 - 0.18), griesD},
      // b, 2 in each part: DP = (.02 + 0 + 0 + 0 + .02) / 2; its rates 2/9, .2, .2, .2, 2/11.
      {"b, Gries 2008", {9, 10, 10, 10, 11}, {{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}}, 5, 0.02, 0.02 / 0.82, std::nullopt},
      // Lijffijt & Gries (2012), table 1: three equal parts holding 2/3, 1/3 and none:
      // DP = (1/3 + 0 + 1/3) / 2 = 1/3, DPnorm = (1/3) / (2/3) = .5; D = 1 - sqrt(2/3) / 1 / sqrt(2).
      {"Lijffijt & Gries 2012", {100, 100, 100}, {{0, 2}, {1, 1}}, 2, 1.0 / 3, 0.5, 1 - std::sqrt(2.0 / 3) / std::sqrt(2.0)},
      // All in one of four equal parts: DP = 3/4, the most it can be; D = 0.
      {"one of four", {5, 5, 5, 5}, {{2, 7}}, 1, 0.75, 1.0, 0.0},
      // Spread as the parts are large: 0 and 1.
      {"even", {10, 20, 30}, {{0, 1}, {1, 2}, {2, 3}}, 3, 0.0, 0.0, 1.0},
      // A text without words counts for nothing: as "one of four" without it, three parts.
      {"an empty text", {5, 0, 5, 5}, {{3, 4}}, 1, 2.0 / 3, 1.0, 0.0},
      // One text: nothing to compare it with.
      {"one text", {8}, {{0, 3}}, 1, 0.0, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    const words::Dispersion d = words::UnitSizes(c.sizes).Of(c.counts);
    EXPECT_EQ(d.range, c.range) << c.what;
    EXPECT_NEAR(d.dp, c.dp, 1e-12) << c.what;
    EXPECT_EQ(d.dpNorm.has_value(), c.dpNorm.has_value()) << c.what;
    if (d.dpNorm && c.dpNorm) {
      EXPECT_NEAR(*d.dpNorm, *c.dpNorm, 1e-12) << c.what;
    }
    if (std::string(c.what) == "b, Gries 2008") {
      // Rates 2/9, .2, .2, .2, 2/11 about their mean.
      const double r[] = {2.0 / 9, 0.2, 0.2, 0.2, 2.0 / 11};
      double m = 0, s = 0;
      for (double x : r) m += x / 5;
      for (double x : r) s += (x - m) * (x - m) / 5;
      EXPECT_NEAR(*d.juillandD, 1 - std::sqrt(s) / m / 2, 1e-12);
    } else {
      EXPECT_EQ(d.juillandD.has_value(), c.d.has_value()) << c.what;
      if (d.juillandD && c.d) {
        EXPECT_NEAR(*d.juillandD, *c.d, 1e-12) << c.what;
      }
    }
  }
  EXPECT_NEAR(griesD, 0.785, 0.001);  // the figure by hand: mean .2931, sd .1260, CV .4297
}

// The tidy table from the command line: its header, one row per type by
// descending frequency, equal frequencies sharing the first rank, the per
// million and dispersion figures, a count per text, RFC 4180, CR LF, UTF-8
// without a mark.
TEST(TidyTable, RowsRanksFiguresAndQuoting) {
  TempDir dir;
  // a: 6 tokens; b: 4 tokens. THE 3+1, CAT 1+1, "X,Y" (the comma continues a word here) 0+2, others 1.
  WriteFile(dir / "a.txt", "The cat sat. The mat the\n");
  WriteFile(dir / "b.txt", "the x,y x,y cat\n");
  std::string classes;
  for (char c = 'a'; c <= 'z'; ++c) classes += std::string(1, c) + " 2\n" + std::string(1, static_cast<char>(c - 32)) + " 2\n";
  WriteFile(dir / "frequency.txt", classes + ", 1\n");
  const auto r = RunIn(dir.path(), WORDS_CLI, {"--yes", "-o", "r.txt", "--table", "t.csv", "a.txt", "b.txt"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string bytes = ReadFile(dir / "t.csv");
  ASSERT_GT(bytes.size(), 3u);
  EXPECT_NE(bytes.substr(0, 3), "\xEF\xBB\xBF");
  const V lines = CrlfLines(bytes);
  const V expected = {
      "type,frequency,rank,per_million,range,dp,dp_norm,juilland_d,a.txt,b.txt",
      // THE: 4 of 10 tokens; shares .6 and .4, its own .75 and .25: DP = (.15 + .15) / 2 = .15;
      // DPnorm .15 / .6; rates .5, .25: mean .375, sd .125, D = 1 - (1/3) / 1.
      "THE,4,1,400000.0000,2,0.150000,0.250000,0.666667,3,1",
      // CAT: .5/.5 against .6/.4: DP = .1, DPnorm 1/6; rates 1/6, 1/4: mean 5/24, sd 1/24, D = .8.
      "CAT,2,2,200000.0000,2,0.100000,0.166667,0.800000,1,1",
      // X,Y: all in b: DP = .6, DPnorm 1, D 0. Quoted for its comma.
      "\"X,Y\",2,2,200000.0000,1,0.600000,1.000000,0.000000,0,2",
      // MAT, SAT: one each in a: DP = (.4 + .4) / 2, DPnorm .4 / .6, D 0; the rank of the first of them.
      "MAT,1,4,100000.0000,1,0.400000,0.666667,0.000000,1,0",
      "SAT,1,4,100000.0000,1,0.400000,0.666667,0.000000,1,0",
  };
  EXPECT_EQ(lines, expected);
  // One text: no figure compares it with another, and the fields are empty.
  ASSERT_EQ(RunIn(dir.path(), WORDS_CLI, {"--yes", "-o", "r.txt", "--table", "one.csv", "b.txt"}).status, 0);
  EXPECT_EQ(CrlfLines(ReadFile(dir / "one.csv"))[1], "\"X,Y\",2,1,500000.0000,1,0.000000,,,2");
  // The table may not replace an input or the results.
  const auto clash = RunIn(dir.path(), WORDS_CLI, {"--yes", "-o", "r.txt", "--table", "a.txt", "a.txt"});
  EXPECT_EQ(clash.status, 1);
  EXPECT_NE(clash.err.find("The table a.txt is also an input file, cannot run"), std::string::npos) << clash.err;
  EXPECT_EQ(ReadFile(dir / "a.txt"), "The cat sat. The mat the\n");
  EXPECT_EQ(RunIn(dir.path(), WORDS_CLI, {"--yes", "-o", "r.txt", "--table", "r_result.txt", "a.txt"}).status, 1);
}

// The differential test: for 70 texts, the table's frequencies are the
// results file's, its columns sum to them, and each column is the results
// file of that text counted alone (a batch).
TEST(TidyTable, CountsEqualTheResultsFilesForMoreThan64Texts) {
  TempDir dir;
  std::mt19937 rng(7);
  V args = {"--yes", "--csv", "--alpha", "--no-freq", "-o", "all.txt", "--table", "t.csv"};
  V texts;
  for (int i = 0; i < 70; ++i) {
    const std::string name = "t" + std::to_string(100 + i) + ".txt";
    WriteFile(dir / name, RandomText(rng, 20 + static_cast<int>(rng() % 300), 400));
    texts.push_back(name);
  }
  args.insert(args.end(), texts.begin(), texts.end());
  const auto r = RunIn(dir.path(), WORDS_CLI, args);
  ASSERT_EQ(r.status, 0) << r.err;
  // "Word Type,Frequency" lines of a CSV results file.
  auto listed = [](const std::string& results) {
    std::map<std::string, long long> counts;
    const V lines = CrlfLines(results);
    const auto head = std::find(lines.begin(), lines.end(), "Word Type,Frequency");
    EXPECT_NE(head, lines.end());
    for (auto it = head == lines.end() ? head : head + 1; it != lines.end(); ++it) {
      const std::size_t comma = it->rfind(',');
      counts[it->substr(0, comma)] = std::stoll(it->substr(comma + 1));
    }
    return counts;
  };
  const std::string all = ReadFile(dir / "all_result.csv");
  EXPECT_NE(all.find("Input files were:\r\n,t100.txt\r\n"), std::string::npos);
  EXPECT_NE(all.find(",t169.txt\r\n"), std::string::npos);  // the 70th
  const auto total = listed(all);
  V header;
  const auto table = TableByKey(dir / "t.csv", &header);
  ASSERT_EQ(header.size(), 8u + 70);
  EXPECT_EQ(header[8 + 69], "t169.txt");
  ASSERT_EQ(table.size(), total.size());
  for (const auto& [type, count] : total) {
    const auto row = table.find(type);
    ASSERT_NE(row, table.end()) << type;
    EXPECT_EQ(std::stoll(row->second[1]), count) << type;
    long long sum = 0;
    int range = 0;
    for (std::size_t c = 8; c < row->second.size(); ++c) {
      sum += std::stoll(row->second[c]);
      range += row->second[c] != "0";
    }
    EXPECT_EQ(sum, count) << type;
    EXPECT_EQ(std::stoi(row->second[4]), range) << type;
  }
  // Each text alone, in a batch: its results file is its column.
  V batch = {"--yes", "--csv", "--alpha", "--no-freq", "--batch", "-o", "each/"};
  batch.insert(batch.end(), texts.begin(), texts.end());
  ASSERT_EQ(RunIn(dir.path(), WORDS_CLI, batch).status, 0);
  for (std::size_t t = 0; t < texts.size(); t += 23) {
    const auto alone = listed(ReadFile(dir / ("each/" + texts[t].substr(0, 4) + "_result.csv")));
    for (const auto& [type, row] : table) {
      const long long n = std::stoll(row[8 + t]);
      const auto it = alone.find(type);
      EXPECT_EQ(n, it == alone.end() ? 0 : it->second) << texts[t] << " " << type;
    }
  }
}

// Runs of words stop at line ends and at a text's end; the second text's
// first words begin runs of their own.
TEST(Ngrams, LineAndTextEdgesBreakRuns) {
  TempDir dir;
  WriteFile(dir / "a.txt", "a b c\r\nd e\n\nb c\n");
  WriteFile(dir / "b.txt", "f g. b c d");
  const auto r = RunIn(dir.path(), WORDS_CLI, {"--yes", "-o", "r.txt", "--ngrams", "2..3", "a.txt", "b.txt"});
  ASSERT_EQ(r.status, 0) << r.err;
  // a: AB BC DE BC, ABC; b: FG GB BC CD, FGB GBC BCD. 12 words, 7 in a, 5 in b; per million of the words.
  const V lines = CrlfLines(ReadFile(dir / "r_result_ngrams.csv"));
  const V expected = {
      "ngram,n,frequency,rank,per_million,range,dp,dp_norm,juilland_d,a.txt,b.txt",
      // B C: 2 of 3 in a, 1 in b: DP = (|2/3 - 7/12| + |1/3 - 5/12|) / 2 = 1/12, DPnorm (1/12) / (7/12);
      // rates 2/7, 1/5: mean .242857, sd .042857, D = 1 - .176471.
      "B C,2,3,1,250000.0000,2,0.083333,0.142857,0.823529,2,1",
      // In a only: DP = (5/12 + 5/12) / 2, DPnorm 5/7; in b only: 7/12, 1.
      "A B,2,1,2,83333.3333,1,0.416667,0.714286,0.000000,1,0",
      "C D,2,1,2,83333.3333,1,0.583333,1.000000,0.000000,0,1",
      "D E,2,1,2,83333.3333,1,0.416667,0.714286,0.000000,1,0",
      "F G,2,1,2,83333.3333,1,0.583333,1.000000,0.000000,0,1",
      "G B,2,1,2,83333.3333,1,0.583333,1.000000,0.000000,0,1",
      "A B C,3,1,1,83333.3333,1,0.416667,0.714286,0.000000,1,0",
      "B C D,3,1,1,83333.3333,1,0.583333,1.000000,0.000000,0,1",
      "F G B,3,1,1,83333.3333,1,0.583333,1.000000,0.000000,0,1",
      "G B C,3,1,1,83333.3333,1,0.583333,1.000000,0.000000,0,1",
  };
  EXPECT_EQ(lines, expected);
  // The least frequency and range leave rows out, not their ranks.
  ASSERT_EQ(RunIn(dir.path(), WORDS_CLI, {"--yes", "-o", "r.txt", "--ngrams", "2", "--min-range", "2", "a.txt", "b.txt"}).status, 0);
  EXPECT_EQ(CrlfLines(ReadFile(dir / "r_result_ngrams.csv")),
            (V{expected[0], expected[1]}));
  EXPECT_EQ(RunIn(dir.path(), WORDS_CLI, {"-o", "r.txt", "--ngrams", "1..3", "a.txt"}).status, 2);
  EXPECT_EQ(RunIn(dir.path(), WORDS_CLI, {"-o", "r.txt", "--ngrams", "4..3", "a.txt"}).status, 2);
}

// However the texts are cut for the threads, the n-grams are those of a
// plain count of the lines: across chunks of 16 bytes and more, on one
// thread and on several, per text and per equal part.
TEST(Ngrams, ChunkEdgesAndThreadsAgreeWithAPlainCount) {
  TempDir dir;
  std::mt19937 rng(11);
  V texts, files, names;
  for (int t = 0; t < 3; ++t) {
    // Past the 64 KB a text's first read takes whole: the chunks after it are as small as asked.
    texts.push_back(RandomText(rng, 14000 + 300 * t, 30));
    files.push_back(dir / ("t" + std::to_string(t) + ".txt"));
    names.push_back("t" + std::to_string(t));
    WriteFile(files.back(), texts.back());
  }
  const NgramModel model = ModelNgrams(texts, 2, 4);
  const words::Reading reading(vp::DefaultCharClasses(vp::DefaultClasses::Words), nullptr);
  for (const std::size_t chunk : {16, 23, 64, 4096}) {
    for (const int threads : {1, 4}) {
      words::NgramOptions o;
      o.min = 2;
      o.max = 4;
      o.threads = threads;
      o.chunkBytes = chunk;
      words::NgramCounts counts;
      words::CountNgrams(files, names, reading, o, counts);
      EXPECT_EQ(counts.missingAtMost, 0);
      const auto& rows = counts.units.ByFrequency();
      ASSERT_EQ(rows.size(), model.size()) << chunk << " " << threads;
      for (const auto& row : rows) {
        const auto it = model.find(std::string(row.key));
        ASSERT_NE(it, model.end()) << row.key;
        std::vector<long long> got(texts.size());
        for (std::size_t c = 0; c < row.cellCount; ++c) got[row.cells[c].unit] = row.cells[c].count;
        EXPECT_EQ(got, it->second) << row.key << " chunk " << chunk << " threads " << threads;
      }
    }
  }
  // Per part: the words of the three texts in a row, cut in 7; an n-gram in the part of its last word.
  std::vector<std::pair<std::vector<std::string>, std::size_t>> ends;  // each n-gram's words, and its last word's index
  V all;
  for (const std::string& text : texts) {
    for (const V& line : ModelLines(text)) {
      for (std::size_t i = 0; i < line.size(); ++i) {
        all.push_back(line[i]);
        for (int n = 2; n <= 4 && static_cast<std::size_t>(n) <= i + 1; ++n) {
          ends.push_back({V(line.begin() + static_cast<std::ptrdiff_t>(i + 1 - static_cast<std::size_t>(n)),
                            line.begin() + static_cast<std::ptrdiff_t>(i + 1)),
                          all.size() - 1});
        }
      }
    }
  }
  const long long tokens = static_cast<long long>(all.size());
  constexpr long long kParts = 7;
  std::map<std::string, std::vector<long long>> byPart;
  for (const auto& [words, last] : ends) {
    std::string key;
    for (const std::string& w : words) key += (key.empty() ? "" : " ") + w;
    auto& counts = byPart[key];
    counts.resize(kParts);
    long long part = 0;
    while (part + 1 < kParts && static_cast<long long>(last) >= (part + 1) * tokens / kParts) ++part;
    ++counts[static_cast<std::size_t>(part)];
  }
  words::NgramOptions o;
  o.min = 2;
  o.max = 4;
  o.parts = kParts;
  o.tokens = tokens;
  o.chunkBytes = 31;
  words::NgramCounts counts;
  words::CountNgrams(files, names, reading, o, counts);
  ASSERT_EQ(counts.units.names().size(), 7u);
  EXPECT_EQ(counts.units.names()[6], "part7");
  ASSERT_NE(tokens % kParts, 0);  // parts of unequal sizes
  EXPECT_EQ(counts.units.sizes()[0], tokens / kParts);
  EXPECT_EQ(counts.units.sizes()[6], tokens - 6 * tokens / kParts);
  ASSERT_EQ(counts.units.ByFrequency().size(), byPart.size());
  for (const auto& row : counts.units.ByFrequency()) {
    std::vector<long long> got(kParts);
    for (std::size_t c = 0; c < row.cellCount; ++c) got[row.cells[c].unit] = row.cells[c].count;
    EXPECT_EQ(got, byPart[std::string(row.key)]) << row.key;
  }
}

// With too little memory the first pass drops rare n-grams, and says how
// rare: every frequency given is still exact, and none more frequent than
// that is missing.
TEST(Ngrams, FullMemoryKeepsExactCountsAndTellsWhatMayBeMissing) {
  TempDir dir;
  std::mt19937 rng(5);
  // One text of ever new n-grams that fill the memory; one of four words whose n-grams come hundreds of times.
  const V texts = {RandomText(rng, 6000, 5000), RandomText(rng, 6000, 4)};
  V files = {dir / "a.txt", dir / "b.txt"};
  for (std::size_t i = 0; i < texts.size(); ++i) WriteFile(files[i], texts[i]);
  const NgramModel model = ModelNgrams(texts, 2, 3);
  const words::Reading reading(vp::DefaultCharClasses(vp::DefaultClasses::Words), nullptr);
  for (const int threads : {1, 3}) {
    words::NgramOptions o;
    o.min = 2;
    o.max = 3;
    o.threads = threads;
    o.memory = 400 << 10;
    o.chunkBytes = 2048;
    words::NgramCounts counts;
    words::CountNgrams(files, {"a", "b"}, reading, o, counts);
    ASSERT_GT(counts.missingAtMost, 0) << "the memory was not full";
    std::size_t shown = 0;
    for (const auto& row : counts.units.ByFrequency()) {
      const auto it = model.find(std::string(row.key));
      ASSERT_NE(it, model.end());
      EXPECT_EQ(row.total, it->second[0] + it->second[1]) << row.key;
      ++shown;
    }
    std::size_t frequent = 0;
    for (const auto& [key, n] : model) {
      if (n[0] + n[1] <= counts.missingAtMost) continue;
      ++frequent;
      bool found = false;
      for (const auto& row : counts.units.ByFrequency()) found |= row.key == key;
      EXPECT_TRUE(found) << key << " met " << n[0] + n[1] << " times is missing";
    }
    EXPECT_GT(frequent, 20u);
    EXPECT_LT(shown, model.size());
  }
}

// A word's concordance has as many lines as the word's frequency, with the
// context as the text has it, line ends as blanks, across chunk edges.
TEST(Concordance, LinesEqualTheFrequencyAndShowTheText) {
  TempDir dir;
  // After 72,000 bytes of other lines, past the first read: small chunks cut the lines of the cats.
  std::string filler;
  for (int i = 0; i < 4000; ++i) filler += "filler words here\n";
  WriteFile(dir / "a.txt", filler + "The cat sat on the mat.\r\nThen the cat\tran away;\nthe end");
  WriteFile(dir / "b.txt", "No cats here, only a Cat.\n");
  const words::Reading reading(vp::DefaultCharClasses(vp::DefaultClasses::Words), nullptr);
  const V files = {dir / "a.txt", dir / "b.txt"};
  for (const std::size_t chunk : {16, 1 << 20}) {
    words::ConcordOptions o;
    o.pattern = "cat";
    o.context = 12;
    o.chunkBytes = chunk;
    const auto lines = words::Concordance(files, reading, o);
    ASSERT_EQ(lines.size(), 3u) << chunk;
    EXPECT_EQ(lines[0].line, 4001);
    EXPECT_EQ(lines[0].left, "ds here The ");  // the line end before it read as a blank
    EXPECT_EQ(lines[0].key, "cat");
    EXPECT_EQ(lines[0].right, " sat on the ");
    EXPECT_EQ(lines[1].line, 4002);
    EXPECT_EQ(lines[1].left, "t. Then the ");  // 12 characters: the CR LF read as one blank
    EXPECT_EQ(lines[1].right, " ran away; t");
    EXPECT_EQ(lines[2].text, 1u);
    EXPECT_EQ(lines[2].key, "Cat");
    EXPECT_EQ(lines[2].left, "ere, only a ");
    EXPECT_EQ(lines[2].right, ". ");
    // The key in one column: the place, two blanks, the left side right-aligned in 12.
    EXPECT_EQ(words::ConcordText(lines, {"a.txt", "b.txt"}, 12),
              (V{"a.txt:4001   ds here The  cat  sat on the",
                 "a.txt:4002   t. Then the  cat  ran away; t", "b.txt:1      ere, only a  Cat  ."}));
  }
}

// From the command line: as many lines as the results file's frequency, for
// a word and for a pattern (the sum of the types it matches); sorted by the
// words to the left, nearest first, or to the right.
TEST(Concordance, MatchesPatternsAndSortsByEitherSide) {
  TempDir dir;
  std::mt19937 rng(3);
  WriteFile(dir / "a.txt", RandomText(rng, 3000, 50));
  WriteFile(dir / "b.txt", "she walked. he walks, we walk on\nthey walk home; walker\n");
  ASSERT_EQ(RunIn(dir.path(), WORDS_CLI, {"--yes", "--csv", "--alpha", "-o", "r.txt", "a.txt", "b.txt"}).status, 0);
  std::map<std::string, long long> freq;
  for (const std::string& line : CrlfLines(ReadFile(dir / "r_result.csv"))) {
    const V f = Fields(line);
    if (f.size() == 2 && f[1].find_first_not_of("0123456789") == std::string::npos && !f[1].empty()) freq[f[0]] = std::stoll(f[1]);
  }
  auto lines = [&](const V& args) {
    V all = {"--concord"};
    all.insert(all.end(), args.begin(), args.end());
    const auto r = RunIn(dir.path(), WORDS_CLI, all);
    EXPECT_EQ(r.status, 0) << r.err;
    V out;
    std::istringstream in(r.out);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
  };
  for (const char* word : {"the", "CAT", "mat", "awayab"}) {
    std::string upper = word;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(static_cast<long long>(lines({word, "a.txt", "b.txt"}).size()), freq[upper]) << word;
  }
  long long ca = 0;  // CA*: every type that begins so
  for (const auto& [type, n] : freq) ca += type.rfind("CA", 0) == 0 ? n : 0;
  EXPECT_EQ(static_cast<long long>(lines({"ca*", "a.txt", "b.txt"}).size()), ca);
  // Eight characters each side, the left ones without their last blank, the right ones without their first.
  EXPECT_EQ(lines({"walk*", "--context", "8", "b.txt"}),
            (V{"b.txt:1       she  walked  . he wal", "b.txt:1   ked. he  walks  , we wal",
               "b.txt:1   lks, we  walk  on they", "b.txt:2   on they  walk  home; w", "b.txt:2   k home;  walker"}));
  // By the word to the right: HOME, ON, and no word (the text's end) first; then by the one after.
  const V right = lines({"w?lk*", "--context", "8", "--sort", "right", "b.txt"});
  ASSERT_EQ(right.size(), 5u);
  EXPECT_NE(right[0].find("walker"), std::string::npos);
  EXPECT_NE(right[1].find("walked"), std::string::npos);  // HE
  EXPECT_NE(right[2].find("walk  home"), std::string::npos);
  EXPECT_NE(right[3].find("walk  on"), std::string::npos);
  EXPECT_NE(right[4].find("walks"), std::string::npos);   // WE
  // By the word to the left: HE (walks), HOME (walker), SHE, THEY, WE.
  const V left = lines({"walk*", "--context", "8", "--sort", "left", "b.txt"});
  ASSERT_EQ(left.size(), 5u);
  EXPECT_NE(left[0].find("walks"), std::string::npos);
  EXPECT_NE(left[1].find("walker"), std::string::npos);
  EXPECT_NE(left[2].find("walked"), std::string::npos);
  EXPECT_NE(left[3].find("they  walk"), std::string::npos);
  EXPECT_NE(left[4].find("we  walk"), std::string::npos);
  EXPECT_EQ(RunIn(dir.path(), WORDS_CLI, {"--concord", "x", "nothere.txt"}).status, 1);
  EXPECT_EQ(RunIn(dir.path(), WORDS_CLI, {"--sort", "left", "-o", "r.txt", "a.txt"}).status, 2);
}

// Equal parts: ten words in three parts of 3, 3 and 4 (from floor(p * 10 / 3)).
TEST(Parts, EqualPartsOfTheWords) {
  TempDir dir;
  WriteFile(dir / "a.txt", "x y x\ny x y\n");
  WriteFile(dir / "b.txt", "z z x y");
  const auto r = RunIn(dir.path(), WORDS_CLI, {"--yes", "-o", "r.txt", "--parts", "3", "--table", "t.csv", "a.txt", "b.txt"});
  ASSERT_EQ(r.status, 0) << r.err;
  // Parts: X Y X | Y X Y | Z Z X Y. X 4: 2, 1, 1 against shares .3 .3 .4: DP = (|.5-.3| + |.25-.3| + |.25-.4|) / 2 = .2.
  const V lines = CrlfLines(ReadFile(dir / "t.csv"));
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "type,frequency,rank,per_million,range,dp,dp_norm,juilland_d,part1,part2,part3");
  EXPECT_EQ(Fields(lines[1]), (V{"X", "4", "1", "400000.0000", "3", "0.200000", "0.285714", Fields(lines[1])[7], "2", "1", "1"}));
  // Y 1, 2, 1: (|.25-.3| + |.5-.3| + |.25-.4|) / 2 = .2 too; DPnorm .2 / .7.
  EXPECT_EQ(Fields(lines[2]), (V{"Y", "4", "1", "400000.0000", "3", "0.200000", "0.285714", Fields(lines[2])[7], "1", "2", "1"}));
  EXPECT_EQ(Fields(lines[3]), (V{"Z", "2", "3", "200000.0000", "1", "0.600000", "0.857143", "0.000000", "0", "0", "2"}));
  // X's rates 2/3, 1/3, 1/4: mean 5/12; D = 1 - sd / mean / sqrt(2).
  const double m = 5.0 / 12, sd = std::sqrt((std::pow(2.0 / 3 - m, 2) + std::pow(1.0 / 3 - m, 2) + std::pow(0.25 - m, 2)) / 3);
  EXPECT_NEAR(std::stod(Fields(lines[1])[7]), 1 - sd / m / std::sqrt(2.0), 1e-6);
}

// Keywords from the command line: the results file's section, the table,
// and a reference given as a table of types gives what its texts give.
TEST(Keywords, ResultsSectionTableAndATableAsReference) {
  TempDir dir;
  // Target 1,000 tokens: 40 X, 960 fillers; reference 1,000: 10 X, 990 fillers (the worked case above).
  std::string target, reference;
  for (int i = 0; i < 40; ++i) target += "x ";
  for (int i = 0; i < 960; ++i) target += "filler ";
  for (int i = 0; i < 10; ++i) reference += "x ";
  for (int i = 0; i < 990; ++i) reference += "filler ";
  WriteFile(dir / "t.txt", target + "\n");
  WriteFile(dir / "ref.txt", reference + "\n");
  const auto r = RunIn(dir.path(), WORDS_CLI, {"--yes", "-o", "k.txt", "--reference", "ref.txt", "--max-p", "0.001", "t.txt"});
  ASSERT_EQ(r.status, 0) << r.err;
  const double g2x = 2 * (40 * std::log(40.0 / 25) + 10 * std::log(10.0 / 25) + 960 * std::log(960.0 / 975) + 990 * std::log(990.0 / 975));
  const V table = CrlfLines(ReadFile(dir / "k_result_keywords.csv"));
  // X, and FILLER: with two types the table of one is the other's, so their G2 is the same; word order.
  ASSERT_EQ(table.size(), 3u);
  EXPECT_EQ(table[0], "type,target_frequency,reference_frequency,target_per_million,reference_per_million,g2,p,log_ratio,sign");
  const V x = Fields(table[2]);
  EXPECT_EQ(V(x.begin(), x.begin() + 5), (V{"X", "40", "10", "40000.0000", "10000.0000"}));
  EXPECT_NEAR(std::stod(x[5]), g2x, 0.0001);
  EXPECT_NEAR(std::stod(x[6]), std::erfc(std::sqrt(g2x / 2)), 1e-11);
  EXPECT_EQ(x[7], "2.0000");
  EXPECT_EQ(x[8], "+");
  EXPECT_EQ(Fields(table[1])[0], "FILLER");
  EXPECT_EQ(Fields(table[1])[5], x[5]);
  EXPECT_EQ(Fields(table[1])[8], "-");
  const std::string results = ReadFile(dir / "k_result.txt");
  const std::size_t at = results.find(" ... keywords against the reference ...\r\n\r\nReference file was:   ref.txt\r\n"
                                      "Reference tokens:     1000\r\nTypes tested:            2\r\nKeywords:                2\r\n");
  ASSERT_NE(at, std::string::npos) << results;
  char g2[32];
  std::snprintf(g2, sizeof g2, "%12.2f", g2x);
  EXPECT_NE(results.find("\r\nX" + std::string(39, ' ') + "  +         40         10 " + g2), std::string::npos) << results.substr(at);
  // The target's own table as the reference: the same keywords as its text gives.
  ASSERT_EQ(RunIn(dir.path(), WORDS_CLI, {"--yes", "-o", "ref.txt", "--table", "ref.csv", "ref.txt"}).status, 0);
  ASSERT_EQ(RunIn(dir.path(), WORDS_CLI, {"--yes", "-o", "k2.txt", "--reference", "ref.csv", "--max-p", "0.001", "t.txt"}).status, 0);
  EXPECT_EQ(ReadFile(dir / "k2_result_keywords.csv"), ReadFile(dir / "k_result_keywords.csv"));
  const auto missing = RunIn(dir.path(), WORDS_CLI, {"--yes", "-o", "k.txt", "--reference", "nothere.txt", "t.txt"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("Reference nothere.txt doesn't seem to exist"), std::string::npos) << missing.err;
}

// --batch: each text's results as a run of that text alone writes them,
// beside it or in the folder -o names; the tables beside the results.
TEST(WordsBatch, EachTextAsItsOwnRun) {
  TempDir dir;
  WriteFile(dir / "a.txt", "one two two\n");
  testutil::InDir in(dir.path());
  ::mkdir("sub", 0755);
  WriteFile(dir / "sub/b.txt", "three three three\n");
  const auto r = RunIn(dir.path(), WORDS_CLI, {"--yes", "--batch", "--table", "t.csv", "a.txt", "sub/b.txt"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(testutil::ListDir(dir.path()), (V{"a.txt", "a_result.txt", "a_t.csv", "sub"}));
  EXPECT_EQ(testutil::ListDir(dir / "sub"), (V{"b.txt", "b_result.txt", "b_t.csv"}));
  ASSERT_EQ(RunIn(dir.path(), WORDS_CLI, {"--yes", "-o", "alone.txt", "sub/b.txt"}).status, 0);
  const std::string alone = ReadFile(dir / "alone_result.txt");
  const std::string batch = ReadFile(dir / "sub/b_result.txt");
  EXPECT_EQ(alone.substr(alone.find("\r\n\r\n")), batch.substr(batch.find("\r\n\r\n")));  // but the results file's name
  EXPECT_EQ(CrlfLines(ReadFile(dir / "sub/b_t.csv"))[1], "THREE,3,1,1000000.0000,1,0.000000,,,3");
  ASSERT_EQ(RunIn(dir.path(), WORDS_CLI, {"--yes", "--batch", "--csv", "-o", "out", "a.txt", "sub/b.txt"}).status, 2);
  ASSERT_EQ(RunIn(dir.path(), WORDS_CLI, {"--yes", "--batch", "--csv", "-o", "out/", "a.txt", "sub/b.txt"}).status, 0);
  EXPECT_EQ(testutil::ListDir(dir / "out"), (V{"a_result.csv", "b_result.csv"}));
  // Two texts of one name would write one results file: refused before anything is read.
  WriteFile(dir / "sub/a.txt", "x\n");
  const auto clash = RunIn(dir.path(), WORDS_CLI, {"--yes", "--batch", "-o", "out/", "a.txt", "sub/a.txt"});
  EXPECT_EQ(clash.status, 1);
  EXPECT_NE(clash.err.find("would both write out/a_result.txt"), std::string::npos) << clash.err;
  // A text that cannot be read leaves the others written: status 3.
  const auto some = RunIn(dir.path(), WORDS_CLI, {"--yes", "--batch", "-o", "out/", "a.txt", "gone.txt"});
  EXPECT_EQ(some.status, 3) << some.err;
}

// Folders, lists of names and patterns name the texts; any number of them.
TEST(WordsInputs, FoldersListsAndPatterns) {
  TempDir dir;
  testutil::InDir in(dir.path());
  ::mkdir("texts", 0755);
  ::mkdir("texts/deeper", 0755);
  for (int i = 0; i < 80; ++i) WriteFile(dir / ("texts/t" + std::to_string(100 + i) + ".txt"), "w" + std::to_string(i) + "\n");
  WriteFile(dir / "texts/.hidden", "hidden\n");
  WriteFile(dir / "texts/deeper/d.txt", "deep\n");
  WriteFile(dir / "list", "texts/t100.txt\r\n\ntexts/t1[01]?.txt\ntexts/deeper\n");
  V texts;
  std::string problem;
  ASSERT_TRUE(vp::ExpandInputs({"texts"}, texts, problem)) << problem;
  ASSERT_EQ(texts.size(), 80u);
  EXPECT_EQ(texts.front(), "texts/t100.txt");
  EXPECT_EQ(texts.back(), "texts/t179.txt");
  texts.clear();
  ASSERT_TRUE(vp::ExpandInputs({"@list", "texts/t17*.txt", "texts/none*.txt"}, texts, problem)) << problem;
  ASSERT_EQ(texts.size(), 1u + 20 + 1 + 10 + 1);
  EXPECT_EQ(texts[1], "texts/t100.txt");
  EXPECT_EQ(texts[20], "texts/t119.txt");
  EXPECT_EQ(texts[21], "texts/deeper/d.txt");
  EXPECT_EQ(texts[22], "texts/t170.txt");
  EXPECT_EQ(texts.back(), "texts/none*.txt");  // matches nothing: reported as missing by the run
  EXPECT_FALSE(vp::ExpandInputs({"@nolist"}, texts, problem));
  EXPECT_NE(problem.find("cannot read the list nolist"), std::string::npos) << problem;
  const auto r = RunIn(dir.path(), WORDS_CLI, {"--yes", "--alpha", "--no-freq", "-o", "r.txt", "texts/t*.txt"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string results = ReadFile(dir / "r_result.txt");
  EXPECT_NE(results.find("Total types:            80\r\n"), std::string::npos);
  EXPECT_NE(results.find("\r\n     texts/t179.txt\r\n"), std::string::npos);
  EXPECT_EQ(RunIn(dir.path(), WORDS_CLI, {"--yes", "-o", "r.txt", "@nolist"}).status, 1);
}

// The HTML report: range, DP and D beside each type for two texts or more,
// the keyness plot and the keywords, the n-grams of each length.
TEST(WordsReport, DispersionKeywordsAndNgrams) {
  TempDir dir;
  WriteFile(dir / "a.txt", "the cat sat on the mat\n");
  WriteFile(dir / "b.txt", "the dog sat\n");
  std::string reference;
  for (int i = 0; i < 200; ++i) reference += "a dog ran far away and home again\n";
  WriteFile(dir / "ref.txt", reference);
  const auto r = RunIn(dir.path(), WORDS_CLI, {"--yes", "--html", "-o", "r.txt", "--reference", "ref.txt", "--ngrams", "2",
                                               "a.txt", "b.txt"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string page = ReadFile(dir / "r_result.html");
  // THE: 3 of 9 tokens, 2 in a (6 tokens), 1 in b (3): shares .667 and .333 as the texts'.
  EXPECT_NE(page.find("<th class=\"sort n\">range</th><th class=\"sort n\">DP</th><th class=\"sort n\">D</th>"), std::string::npos)
      << page.substr(page.find("id=\"frequencies\""), 600);
  EXPECT_NE(page.find("<td>THE</td><td class=\"n\">3</td><td class=\"n\">33.33</td><td class=\"n\">2</td><td class=\"n\">0.000</td>"
                      "<td class=\"n\">1.000</td>"),
            std::string::npos);
  EXPECT_NE(page.find("<svg id=\"keyness\""), std::string::npos);
  EXPECT_NE(page.find("id=\"keywords\""), std::string::npos);
  EXPECT_NE(page.find("<summary>2-grams</summary>"), std::string::npos);
  // One text: no dispersion to show.
  ASSERT_EQ(RunIn(dir.path(), WORDS_CLI, {"--yes", "--html", "-o", "one.txt", "a.txt"}).status, 0);
  EXPECT_EQ(ReadFile(dir / "one_result.html").find(">DP</th>"), std::string::npos);
}
