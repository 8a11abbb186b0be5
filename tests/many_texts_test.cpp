// Runs of more than 64 texts. The counts of the texts past a node's 64 slots
// are kept beside the nodes: that table against a map, and whole runs against
// counts made here by a plain tokenizer, on both sides of 64 texts, in every
// sort order, with families and a stop list; and the texts that a folder or a
// list file (@FILE) names.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "durad/report/textcounts.h"
#include "durad/store/morefiles.h"
#include "tests/support/testutil.h"

using testutil::ReadFile;
using testutil::RunIn;
using testutil::TempDir;
using testutil::WriteFile;

namespace {

using Entries = std::vector<std::pair<int, std::int32_t>>;  // file, count

Entries EntriesOf(const durad::MoreFileCounts& more, std::int32_t node) {
  Entries out;
  for (const durad::MoreFileCounts::Entry& e : more.Of(node)) {
    EXPECT_EQ(e.node, node);
    out.emplace_back(e.file, e.count);
  }
  return out;
}

using Model = std::map<std::pair<std::int32_t, int>, std::int32_t>;  // (node, file) -> count

void ExpectAsModel(const durad::MoreFileCounts& more, const Model& model, std::int32_t nodes) {
  for (std::int32_t n = 0; n <= nodes + 1; ++n) {
    Entries want;
    std::int64_t tokens = 0;
    for (const auto& [key, count] : model) {
      if (key.first != n) continue;
      want.emplace_back(key.second, count);
      tokens += count;
    }
    EXPECT_EQ(EntriesOf(more, n), want) << "node " << n;
    EXPECT_EQ(more.RangeOf(n), static_cast<int>(want.size())) << "node " << n;
    EXPECT_EQ(more.TokensOf(n), tokens) << "node " << n;
  }
}

}  // namespace

// Counts come file by file, as a run reads its texts; queries between files
// settle what has been counted so far, and counting goes on after them.
TEST(MoreFileCounts, AgreeWithAMapWhateverTheOrderOfNodesAndQueries) {
  std::mt19937 random(2024);
  for (int round = 0; round < 30; ++round) {
    durad::MoreFileCounts more;
    Model model;
    int file = durad::kFileSlots + 1;
    const auto nodes = static_cast<std::int32_t>(1 + random() % 60);
    for (int step = 0; step < 500; ++step) {
      if (random() % 12 == 0) file += 1 + static_cast<int>(random() % 3);
      const auto node = static_cast<std::int32_t>(1 + random() % static_cast<unsigned>(nodes));
      const auto count = static_cast<std::int32_t>(1 + random() % 5);
      EXPECT_TRUE(more.Add(node, file, count));
      model[{node, file}] += count;
      if (random() % 60 == 0) ExpectAsModel(more, model, nodes);
    }
    ExpectAsModel(more, model, nodes);
    // One entry for each pair met, none for the texts a word is not in.
    EXPECT_EQ(more.pairs(), model.size());
  }
  durad::MoreFileCounts none;
  EXPECT_TRUE(none.empty());
  EXPECT_TRUE(none.Of(1).empty());
  EXPECT_EQ(none.pairs(), 0u);
}

// A family's entries are the file-by-file sums of its words'; after a sort
// moves the nodes, each node's counts go with it.
TEST(MoreFileCounts, AFamilySumsItsWordsAndTheCountsFollowTheNodesMoved) {
  durad::MoreFileCounts more;
  more.Add(3, 65, 2);
  more.Add(1, 65, 3);
  more.Add(1, 66, 1);
  more.Add(2, 67, 4);
  more.Add(3, 67, 5);
  EXPECT_TRUE(more.AddSum(5, {1, 3, 4}));  // node 4 has no entries
  EXPECT_EQ(EntriesOf(more, 5), (Entries{{65, 5}, {66, 1}, {67, 5}}));
  EXPECT_TRUE(more.AddSum(6, {}));
  EXPECT_TRUE(more.Of(6).empty());
  // Node 1 is now 4, 2 is 1, 3 is 5, 5 is 2; 4 (no entries) is 3.
  more.Renumber({0, 4, 1, 5, 3, 2});
  EXPECT_EQ(EntriesOf(more, 4), (Entries{{65, 3}, {66, 1}}));
  EXPECT_EQ(EntriesOf(more, 1), (Entries{{67, 4}}));
  EXPECT_EQ(EntriesOf(more, 5), (Entries{{65, 2}, {67, 5}}));
  EXPECT_EQ(EntriesOf(more, 2), (Entries{{65, 5}, {66, 1}, {67, 5}}));
  EXPECT_TRUE(more.Of(3).empty());
  EXPECT_EQ(more.pairs(), 8u);
  more.Clear();
  EXPECT_TRUE(more.empty());
  EXPECT_TRUE(more.Of(4).empty());
}

TEST(MoreFileCounts, ACountStopsAtTheLargestItHolds) {
  durad::MoreFileCounts more;
  EXPECT_TRUE(more.Add(1, 65, INT32_MAX));
  EXPECT_FALSE(more.Add(1, 65, 1));
  EXPECT_TRUE(more.Add(2, 65, INT32_MAX - 1));
  EXPECT_EQ(EntriesOf(more, 1), (Entries{{65, INT32_MAX}}));
  EXPECT_FALSE(more.AddSum(3, {1, 2}));
  EXPECT_EQ(EntriesOf(more, 3), (Entries{{65, INT32_MAX}}));
}

// A file's count is read from the node's slot or from beside it, 0 where it has none.
TEST(MoreFileCounts, AFilesCountWhereverItIsKept) {
  durad::WordNode node = durad::BlankNode();
  node.number = 3;
  node.filecount(1) = 4;
  node.filecount(64) = 2;
  durad::MoreFileCounts more;
  more.Add(3, 65, 7);
  more.Add(2, 66, 9);
  more.Add(3, 70, 1);
  const struct {
    int file;
    std::int32_t count;
  } cases[] = {{1, 4}, {2, 0}, {64, 2}, {65, 7}, {66, 0}, {69, 0}, {70, 1}, {71, 0}};
  std::vector<std::int32_t> all;
  durad::AppendFileCounts(node, 71, more, all);
  ASSERT_EQ(all.size(), 71u);
  for (const auto& c : cases) {
    EXPECT_EQ(durad::CountInFile(node, c.file, more), c.count) << c.file;
    EXPECT_EQ(all[static_cast<std::size_t>(c.file - 1)], c.count) << c.file;
  }
  std::vector<std::int32_t> some = {-1};
  durad::AppendFileCounts(node, 10, more, some);
  EXPECT_EQ(some, (std::vector<std::int32_t>{-1, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

// A profile's counts per text read as the vector of them, and keep only the
// texts a type occurs in.
TEST(TextCounts, ReadAsTheVectorOfCountsAndKeepWhatOccurs) {
  const std::vector<std::vector<std::int32_t>> cases = {
      {}, {0}, {5}, {0, 0, 0}, {1, 0, 2, 0, 0, 3}, {0, 0, 0, 0, 0, 0, 0, 9}, {7, 7, 7, 7}};
  for (const auto& v : cases) {
    const durad::TextCounts counts(v);
    ASSERT_EQ(counts.size(), v.size());
    EXPECT_EQ(counts.empty(), v.empty());
    std::vector<std::int32_t> read, iterated;
    for (std::size_t f = 0; f < counts.size(); ++f) read.push_back(counts[f]);
    for (const std::int32_t c : counts) iterated.push_back(c);
    EXPECT_EQ(read, v);
    EXPECT_EQ(iterated, v);
    EXPECT_EQ(std::distance(counts.begin(), counts.end()), static_cast<std::ptrdiff_t>(v.size()));
    EXPECT_EQ(counts.occurrences(), static_cast<std::size_t>(std::count_if(v.begin(), v.end(), [](std::int32_t c) { return c != 0; })));
    EXPECT_TRUE(counts == durad::TextCounts(v));
    std::vector<std::int32_t> other = v;
    other.push_back(0);
    EXPECT_FALSE(counts == durad::TextCounts(other));  // one more text
  }
  durad::TextCounts filled;
  filled.assign(3, 4);
  EXPECT_TRUE(filled == durad::TextCounts({4, 4, 4}));
  durad::TextCounts rare;
  for (int f = 0; f < 1000; ++f) rare.push_back(f == 700 ? 2 : 0);
  EXPECT_EQ(rare.size(), 1000u);
  EXPECT_EQ(rare.occurrences(), 1u);
  EXPECT_EQ(rare[700], 2);
  EXPECT_EQ(rare[699] + rare[701] + rare[5000], 0);
}

namespace {

// Texts of words drawn at random, counted here by splitting at blanks: the
// words are plain ASCII letters, which the scanner cuts the same way.
struct Corpus {
  std::vector<std::string> names;
  std::vector<std::map<std::string, int>> counts;  // per text, upper case
  std::vector<std::string> firstMet;               // the words in the order the texts first give them
};

const std::vector<std::string> kWords = {"walk",  "walks",  "walked", "walking", "talk",     "talked", "run",
                                         "runs",  "ran",    "sing",   "sang",    "zebra",    "quokka", "the",
                                         "yak",   "aardvark"};
// Families of two lists; THE is the stop list's; the rest are in no list.
const char* const kList1 = "walk\n\twalks\n\twalked\n\twalking\ntalk\n\ttalked\n";
const char* const kList2 = "run\n\truns\n\tran\nsing\n\tsang\n";
const std::map<std::string, std::pair<int, std::string>> kFamilyOf = {
    {"WALK", {1, "WALK"}}, {"WALKS", {1, "WALK"}}, {"WALKED", {1, "WALK"}}, {"WALKING", {1, "WALK"}},
    {"TALK", {1, "TALK"}}, {"TALKED", {1, "TALK"}}, {"RUN", {2, "RUN"}},    {"RUNS", {2, "RUN"}},
    {"RAN", {2, "RUN"}},   {"SING", {2, "SING"}},   {"SANG", {2, "SING"}}};

std::string Upper(std::string w) {
  for (char& c : w) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return w;
}

Corpus WriteCorpus(const TempDir& dir, int texts, unsigned seed) {
  Corpus c;
  std::mt19937 random(seed);
  std::set<std::string> met;
  for (int t = 1; t <= texts; ++t) {
    std::vector<std::string> words;
    const int n = 3 + static_cast<int>(random() % 40);
    for (int i = 0; i < n; ++i) words.push_back(kWords[random() % kWords.size()]);
    if (t == 2) words.push_back("firstling");   // in one early text only
    if (t == texts) words.push_back("latecomer");  // in the last only
    std::string text, line;
    std::map<std::string, int> counts;
    for (std::size_t i = 0; i < words.size(); ++i) {
      text += words[i] + (i % 7 == 6 ? "\n" : " ");
      const std::string w = Upper(words[i]);
      ++counts[w];
      if (met.insert(w).second) c.firstMet.push_back(w);
    }
    char name[16];
    std::snprintf(name, sizeof name, "t%03d.txt", t);
    WriteFile(dir / name, text + "\n");
    c.names.push_back(name);
    c.counts.push_back(counts);
  }
  return c;
}

std::string R(long long v, int width) {
  std::string s = std::to_string(v);
  return s.size() >= static_cast<std::size_t>(width) ? s : std::string(static_cast<std::size_t>(width) - s.size(), ' ') + s;
}

struct Figures {
  std::vector<int> perText;
  long long freq = 0;
  int range = 0;
};

// A word's (or a family's) figures, from the per-text counts.
Figures FiguresOf(const Corpus& c, const std::function<int(const std::map<std::string, int>&)>& inText) {
  Figures f;
  for (const auto& counts : c.counts) {
    const int n = inText(counts);
    f.perText.push_back(n);
    f.freq += n;
    f.range += n > 0;
  }
  return f;
}

int CountOf(const std::map<std::string, int>& counts, const std::string& word) {
  const auto found = counts.find(word);
  return found == counts.end() ? 0 : found->second;
}

// The words of a section's entry lines, in order, from the line after its title.
std::vector<std::string> SectionWords(const std::string& results, const std::string& title) {
  std::vector<std::string> words;
  std::size_t at = results.find(title + "\r\n");
  if (at == std::string::npos) return words;
  at = results.find("TYPE", at);
  for (std::size_t line = results.find("\r\n", at) + 2; results.compare(line, 2, "\r\n") != 0;
       line = results.find("\r\n", line) + 2) {
    words.push_back(results.substr(line, results.find(' ', line) - line));
  }
  return words;
}

void ExpectRunCountsEach(int texts, const std::string& sort) {
  SCOPED_TRACE(std::to_string(texts) + " texts, --sort " + sort);
  TempDir dir;
  const Corpus c = WriteCorpus(dir, texts, static_cast<unsigned>(texts));
  WriteFile(dir / "BASEWRD1.txt", kList1);
  WriteFile(dir / "BASEWRD2.txt", kList2);
  WriteFile(dir / "stop.txt", "the\n");
  std::vector<std::string> args = {"run", "--yes", "-o", "out", "-n", "2", "--csv", "--stop-list", "stop.txt", "--sort", sort};
  args.insert(args.end(), c.names.begin(), c.names.end());
  const auto r = RunIn(dir.path(), DURAD_CLI, args);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string results = ReadFile(dir / "out_durad.txt");
  const std::string csv = ReadFile(dir / "out_durad.csv");
  const std::string textsCsv = ReadFile(dir / "out_durad_texts.csv");

  std::string headers;
  for (int i = 1; i <= texts; ++i) headers += "\t    F" + std::to_string(i);
  EXPECT_NE(results.find("TYPE" + std::string(26, ' ') + "\t DURAD\t  FREQ" + headers + "\r\n"), std::string::npos);
  EXPECT_NE(results.find("BASE ONE FAMILIES             \t DURAD\tTYFREQ\tFAFREQ" + headers + "\r\n"), std::string::npos);
  EXPECT_EQ(results.find("\t    F" + std::to_string(texts + 1)), std::string::npos);

  std::set<std::string> all;
  for (const auto& counts : c.counts) {
    for (const auto& [w, n] : counts) all.insert(w);
  }
  std::map<int, long long> typeRanges, familyRanges;
  long long tokens = 0;
  std::vector<std::pair<std::string, Figures>> others;
  for (const std::string& w : all) {
    const Figures f = FiguresOf(c, [&](const auto& counts) { return CountOf(counts, w); });
    std::string columns;
    for (const int n : f.perText) columns += "," + std::to_string(n);
    const auto family = kFamilyOf.find(w);
    const std::string list = w == "THE" ? "stop" : family == kFamilyOf.end() ? "" : std::to_string(family->second.first);
    const std::string head = family == kFamilyOf.end() ? "" : family->second.second;
    EXPECT_NE(csv.find("\r\n" + w + "," + head + "," + list + "," + std::to_string(f.range) + "," +
                       std::to_string(f.freq) + columns + ",,\r\n"),
              std::string::npos)
        << w;
    if (w == "THE") {  // a stop word is listed nowhere
      EXPECT_EQ(results.find("\r\nTHE" + std::string(27, ' ') + "\t"), std::string::npos);
      continue;
    }
    tokens += f.freq;
    ++typeRanges[f.range];
    if (family == kFamilyOf.end()) others.emplace_back(w, f);
    std::string line = w + std::string(30 - w.size(), ' ') + "\t" + R(f.range, 6) + "\t" + R(f.freq, 6);
    for (const int n : f.perText) line += "\t" + R(n, 6);
    EXPECT_NE(results.find("\r\n" + line + "\r\n"), std::string::npos) << w;
  }
  std::set<std::string> heads;
  for (const auto& [w, place] : kFamilyOf) heads.insert(place.second);
  for (const std::string& head : heads) {
    const Figures f = FiguresOf(c, [&](const auto& counts) {
      int n = 0;
      for (const auto& [w, place] : kFamilyOf) n += place.second == head ? CountOf(counts, w) : 0;
      return n;
    });
    if (f.freq == 0) continue;
    ++familyRanges[f.range];
    const Figures own = FiguresOf(c, [&](const auto& counts) { return CountOf(counts, head); });
    std::string line = head + std::string(30 - head.size(), ' ') + "\t" + R(f.range, 6) + "\t" + R(own.freq, 6) + "\t" +
                       R(f.freq, 6);
    for (const int n : f.perText) line += "\t" + R(n, 6);
    EXPECT_NE(results.find("\r\n" + line + "\r\n"), std::string::npos) << head;
  }
  EXPECT_NE(results.find("\r\nTotal" + std::string(18, ' ') + R(tokens, 8)), std::string::npos);
  // The tables of ranges, to the widest range.
  auto rows = [](const std::map<int, long long>& table) {
    std::string out;
    for (const auto& [range, n] : table) out += R(n, 6) + "\tWords appear in " + R(range, 2) + " input files\r\n";
    return out;
  };
  EXPECT_NE(results.find("Table of Ranges: Types\r\n\r\n" + rows(typeRanges) + "\r\n"), std::string::npos);
  EXPECT_NE(results.find("Table of Ranges: Families\r\n\r\n" + rows(familyRanges) + "\r\n"), std::string::npos);
  // The words of no list in the order of the sort.
  std::vector<std::string> order;
  if (sort == "none") {
    for (const std::string& w : c.firstMet) {
      if (w != "THE" && !kFamilyOf.count(w)) order.push_back(w);
    }
  } else {
    std::stable_sort(others.begin(), others.end(), [&](const auto& a, const auto& b) {
      if (sort == "freq" && a.second.freq != b.second.freq) return a.second.freq > b.second.freq;
      if (sort == "range" && a.second.range != b.second.range) return a.second.range > b.second.range;
      return a.first < b.first;
    });
    for (const auto& o : others) order.push_back(o.first);
  }
  EXPECT_EQ(SectionWords(results, "Types Not Found In Any List"), order);
  // One row per text: its tokens (without the stop word), types and families.
  for (int t = 0; t < texts; ++t) {
    const auto& counts = c.counts[static_cast<std::size_t>(t)];
    long long n = 0, types = 0;
    std::set<std::string> families;
    for (const auto& [w, k] : counts) {
      if (w == "THE") continue;
      n += k;
      ++types;
      if (kFamilyOf.count(w)) families.insert(kFamilyOf.at(w).second);
    }
    EXPECT_NE(textsCsv.find("\r\n" + c.names[static_cast<std::size_t>(t)] + "," + std::to_string(n) + "," +
                            std::to_string(types) + "," + std::to_string(families.size()) + ","),
              std::string::npos)
        << c.names[static_cast<std::size_t>(t)];
  }
}

}  // namespace

// Each type's and family's count in each text, its range and frequency, the
// tables of ranges, the tidy table and the texts table: as counted here, with
// 64 texts (the nodes' slots alone) and past them, in every order.
TEST(ManyTexts, EveryTextsCountsAsCountedApart) {
  for (const int texts : {64, 65, 70}) {
    for (const char* sort : {"alpha", "freq", "range", "none"}) ExpectRunCountsEach(texts, sort);
  }
}

// A folder gives its texts in name order, a list file (@FILE) the names it
// holds, a pattern what it matches: the run is the run of those names.
TEST(ManyTexts, AFolderAListFileAndAPatternNameTheirTexts) {
  TempDir dir;
  std::filesystem::create_directory(dir / "texts");
  TempDir scratch;
  const Corpus c = WriteCorpus(scratch, 70, 5);
  std::string list;
  std::vector<std::string> named = {"run", "--yes", "--no-base1", "--no-base2", "--no-base3", "-o"};
  for (const std::string& name : c.names) {
    WriteFile(dir / ("texts/" + name), ReadFile(scratch / name));
    list += "texts/" + name + "\n";
  }
  WriteFile(dir / "texts.lst", list);
  WriteFile(dir / "texts/.hidden", "not a text\n");
  const struct {
    std::vector<std::string> inputs;
  } cases[] = {{{"texts"}}, {{"texts/"}}, {{"@texts.lst"}}, {{"texts/t*.txt"}}};
  std::vector<std::string> byName = named;
  byName.push_back("byname");
  for (const std::string& name : c.names) byName.push_back("texts/" + name);
  ASSERT_EQ(RunIn(dir.path(), DURAD_CLI, byName).status, 0);
  const std::string expected = testutil::MaskVolatile(ReadFile(dir / "byname_durad.txt"));
  EXPECT_NE(expected.find("\t    F70\r\n"), std::string::npos);
  for (const auto& k : cases) {
    std::vector<std::string> args = named;
    args.push_back("given");
    args.insert(args.end(), k.inputs.begin(), k.inputs.end());
    const auto r = RunIn(dir.path(), DURAD_CLI, args);
    ASSERT_EQ(r.status, 0) << k.inputs[0] << ": " << r.err;
    EXPECT_EQ(testutil::MaskVolatile(ReadFile(dir / "given_durad.txt")), expected) << k.inputs[0];
  }
  const auto missing = RunIn(dir.path(), DURAD_CLI, {"run", "--yes", "-o", "x", "@nowhere.lst"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("cannot read the list nowhere.lst"), std::string::npos) << missing.err;
}

// What each text needs is worked out from the tables' profile, or without
// tables from the counts alone: the two agree for the texts past 64 as well.
TEST(ManyTexts, EachTextsNeedsAreTheSameWithAndWithoutTheTables) {
  TempDir dir;
  const Corpus c = WriteCorpus(dir, 70, 11);
  WriteFile(dir / "BASEWRD1.txt", kList1);
  WriteFile(dir / "BASEWRD2.txt", kList2);
  auto needs = [&](const std::vector<std::string>& options) {
    std::vector<std::string> args = {"run", "--yes", "-o", "out", "-n", "2"};
    args.insert(args.end(), options.begin(), options.end());
    args.insert(args.end(), c.names.begin(), c.names.end());
    const auto r = RunIn(dir.path(), DURAD_CLI, args);
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<std::string> lines;
    std::istringstream in(r.out);
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("   t", 0) == 0) lines.push_back(line);
    }
    return lines;
  };
  const std::vector<std::string> plain = needs({});
  ASSERT_EQ(plain.size(), 70u);
  EXPECT_EQ(plain.back().rfind("   t070.txt: ", 0), 0u) << plain.back();
  EXPECT_EQ(needs({"--csv"}), plain);
  // The HTML report's row of the last text: its tokens.
  EXPECT_EQ(needs({"--html"}), plain);
  long long last = 0;
  for (const auto& [w, n] : c.counts.back()) last += n;
  EXPECT_NE(ReadFile(dir / "out_durad.html").find("t070.txt</td><td class=\"n\">" + std::to_string(last) + "</td>"),
            std::string::npos);
}
