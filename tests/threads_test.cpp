// The threaded readers against the one-thread pass: on a generated corpus that
// spills the store past memory, rotates its trees often and has every kind of
// line end, both programs give byte-identical results with 1 and with 8
// threads: results files with their counters, marked texts and rewritten lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "tests/support/testutil.h"

using testutil::MaskVolatile;
using testutil::ReadFile;
using testutil::RunIn;
using testutil::TempDir;
using testutil::WithDirMarked;
using testutil::WriteFile;

namespace {

std::string RandomWord(std::mt19937& rng, std::size_t length) {
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz";
  std::string w;
  for (std::size_t i = 0; i < length; ++i) w += kLetters[rng() % 26];
  return w;
}

struct Corpus {
  std::vector<std::string> common;  // met everywhere
  std::vector<std::string> rare;    // enough of them to spill the store
};

Corpus MakeCorpus(std::mt19937& rng) {
  Corpus c;
  for (int i = 0; i < 800; ++i) c.common.push_back(RandomWord(rng, 2 + rng() % 6));
  for (int i = 0; i < 300000; ++i) c.rare.push_back(RandomWord(rng, 6 + rng() % 8));
  return c;
}

// A text of about `bytes` bytes with lines ended by `eol`, and the oddities a
// reader must get right wherever a chunk happens to end: comments, tags,
// apostrophes, digits, accents, lone CRs inside words, words over 40 bytes and
// a line of over a megabyte.
std::string MakeText(std::mt19937& rng, const Corpus& c, std::size_t bytes, const std::string& eol, bool utf8) {
  std::string text;
  std::string line;
  long long n = 0;
  while (text.size() < bytes) {
    ++n;
    const auto pick = rng() % 100;
    std::string w = pick < 55 ? c.common[rng() % c.common.size()] : c.rare[rng() % c.rare.size()];
    if (pick % 17 == 0) w[0] = static_cast<char>(w[0] - 32);
    if (pick == 3) w += "'s";
    if (pick == 4) w = "<tag" + w + ">";
    if (pick == 5) w += utf8 ? "\xC3\xA9" : "\xE9";
    if (pick == 6 && eol != "\r") w.insert(1, "\r");
    if (pick == 7) w = std::to_string(n);
    if (n % 5003 == 0) w = RandomWord(rng, 45);
    line += w + (pick % 9 == 0 ? ", " : " ");
    if (line.size() > 60 + rng() % 60) {
      if (rng() % 40 == 0) line = "# " + line;
      text += line + eol;
      line.clear();
    }
    if ((n == 40000 || n == 80000) && bytes >= (4u << 20)) {  // a line, then a comment, of 1.5 MB
      if (n == 80000) line = "# ";
      for (std::size_t k = 0; line.size() < (3u << 19); ++k) line += c.rare[(k * 7919) % c.rare.size()] + " ";
      text += line + eol;
      line.clear();
    }
  }
  return text + line + eol;
}

// A text of the forms a lists folder's word rules read (contractions,
// possessives, -in' forms, numbers with endings, compounds, stutters and runs
// of hyphens, with ' ’ and ʼ), more of them than a worker remembers, among
// plain words: about `bytes` bytes.
std::string RulesText(std::mt19937& rng, const Corpus& c, std::size_t bytes) {
  static const char* const kEndings[] = {"n't", "'s", "'ll", "'ve", "in'", "\xE2\x80\x99s", "\xCA\xBCre", "'d"};
  std::string text, line;
  for (long long n = 1; text.size() < bytes; ++n) {
    const auto pick = rng() % 100;
    std::string w = c.common[rng() % c.common.size()];
    if (pick < 10) w += kEndings[pick % 8];
    if (pick >= 10 && pick < 14) w = c.rare[rng() % c.rare.size()] + kEndings[pick % 8];
    if (pick == 14) w += "-" + c.common[rng() % c.common.size()];
    if (pick == 15) w = w.substr(0, 1) + "-" + w.substr(0, 1) + "-" + w;
    if (pick == 16) w = std::to_string(n % 3000) + (n % 2 ? "th" : "s");
    if (pick == 17) w = "don't it's 'em o'clock y'all";
    if (pick == 18) w += "--";
    if (pick == 19) w[0] = static_cast<char>(w[0] - 32);
    line += w + (pick % 7 == 0 ? ", " : " ");
    if (line.size() > 60 + rng() % 60) {
      text += line + "\n";
      line.clear();
    }
  }
  return text + line + "\n";
}

struct Inputs {
  std::vector<std::string> names;
  std::vector<std::pair<std::string, std::string>> files;
};

const Inputs& TheInputs() {
  static const Inputs inputs = [] {
    std::mt19937 rng(20261218);
    const Corpus c = MakeCorpus(rng);
    Inputs in;
    in.files.emplace_back("lf.txt", MakeText(rng, c, 4u << 20, "\n", false));
    in.files.emplace_back("crlf.txt", MakeText(rng, c, 2u << 20, "\r\n", false));
    in.files.emplace_back("cr.txt", MakeText(rng, c, 1u << 20, "\r", false));
    // UTF-8 with a byte-order mark; a line that begins with byte 26 ends it.
    in.files.emplace_back("utf8.txt", "\xEF\xBB\xBF" + MakeText(rng, c, 1u << 20, "\n", true) + "\x1A after the end\n");
    for (const auto& f : in.files) in.names.push_back(f.first);
    // Lists that claim some of the common words, for the lists' counts.
    std::string lists[3];
    for (std::size_t i = 0; i < 300; ++i) {
      std::string family = c.common[i];
      for (char& ch : family) ch = static_cast<char>(ch - 32);
      lists[i % 3] += family + " 1\n\t" + family + "S 2\n";
    }
    for (int l = 0; l < 3; ++l) in.files.emplace_back("BASEWRD" + std::to_string(l + 1) + ".txt", lists[l]);
    return in;
  }();
  return inputs;
}

void WriteInputs(const TempDir& dir) {
  for (const auto& f : TheInputs().files) WriteFile(dir / f.first, f.second);
}

std::vector<std::string> With(std::vector<std::string> args, const std::string& threads) {
  args.push_back("--threads");
  args.push_back(threads);
  for (const auto& name : TheInputs().names) args.push_back(name);
  return args;
}

std::string Profile(const TempDir& dir, const std::string& name) {
  return MaskVolatile(WithDirMarked(ReadFile(dir / name), dir.path()));
}

// "" when the two are equal, else where they first differ: large files are not
// printed whole.
std::string FirstDifference(const std::string& a, const std::string& b) {
  if (a == b) return "";
  std::size_t at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
  const std::size_t line = static_cast<std::size_t>(std::count(a.begin(), a.begin() + static_cast<long>(at), '\n')) + 1;
  const std::size_t from = at < 60 ? 0 : at - 60;
  return "line " + std::to_string(line) + ": \"" + a.substr(from, 120) + "\" against \"" + b.substr(from, 120) + "\"";
}

// The number after `label` in a results file, or -1.
long long Figure(const std::string& profile, const std::string& label) {
  const std::size_t at = profile.find(label);
  return at == std::string::npos ? -1 : std::atoll(profile.c_str() + at + label.size());
}

}  // namespace

TEST(Threads, DuradGivesTheSameProfileMarkedTextsAndListsOnEightThreads) {
  TempDir one, eight;
  WriteInputs(one);
  WriteInputs(eight);
  const std::vector<std::string> args = {"run", "--yes", "--mark-texts", "--update-basewords", "--sort", "freq", "-o", "p"};
  const auto a = RunIn(one.path(), DURAD_CLI, With(args, "1"));
  const auto b = RunIn(eight.path(), DURAD_CLI, With(args, "8"));
  ASSERT_EQ(a.status, 0) << a.err;
  ASSERT_EQ(b.status, 0) << b.err;
  const std::string profile = Profile(one, "p_durad.txt");
  // The corpus is what the test means: past memory, and every text was read.
  EXPECT_GT(Figure(profile, "Number of disk nodes written:"), 0) << "the store never spilled";
  EXPECT_NE(profile.find("Processing file: utf8.txt"), std::string::npos);
  EXPECT_EQ(FirstDifference(profile, Profile(eight, "p_durad.txt")), "");
  for (const char* name : {"lf.mrk", "crlf.mrk", "cr.mrk", "utf8.mrk", "BASEWRD1.txt", "BASEWRD2.txt", "BASEWRD3.txt"}) {
    EXPECT_EQ(FirstDifference(ReadFile(one / name), ReadFile(eight / name)), "") << name;
  }
  EXPECT_NE(ReadFile(one / "BASEWRD1.txt"), TheInputs().files[4].second) << "the lists were not updated";
}

TEST(Threads, DuradBatchModeGivesTheSameResultsOnEightThreads) {
  TempDir one, eight;
  WriteInputs(one);
  WriteInputs(eight);
  const std::vector<std::string> args = {"run", "--yes", "--batch", "--sort", "range"};
  ASSERT_EQ(RunIn(one.path(), DURAD_CLI, With(args, "1")).status, 0);
  ASSERT_EQ(RunIn(eight.path(), DURAD_CLI, With(args, "8")).status, 0);
  for (const char* name : {"lf_durad.txt", "crlf_durad.txt", "cr_durad.txt", "utf8_durad.txt"}) {
    EXPECT_EQ(FirstDifference(Profile(one, name), Profile(eight, name)), "") << name;
  }
}

TEST(Threads, WordsGivesTheSameCountsOnEightThreads) {
  TempDir one, eight;
  WriteInputs(one);
  WriteInputs(eight);
  for (const bool csv : {false, true}) {
    std::vector<std::string> args = {"--yes", "--alpha", "-o", "w.txt"};
    if (csv) args.push_back("--csv");
    const auto a = RunIn(one.path(), WORDS_CLI, With(args, "1"));
    const auto b = RunIn(eight.path(), WORDS_CLI, With(args, "8"));
    ASSERT_EQ(a.status, 0) << a.err;
    ASSERT_EQ(b.status, 0) << b.err;
    const std::string name = csv ? "w_result.csv" : "w_result.txt";
    const std::string counts = ReadFile(one / name);
    EXPECT_GT(counts.size(), 1000000u) << "too few types to need merging";
    EXPECT_EQ(FirstDifference(counts, ReadFile(eight / name)), "") << name;
  }
}

// With the word rules of the default lists, whose forms each worker reads
// and remembers on its own: the same profile and counts on eight threads.
TEST(Threads, WordRulesReadTheSameOnEightThreads) {
  TempDir one, eight;
  std::mt19937 rng(20270103);
  const Corpus c = MakeCorpus(rng);
  const std::string text = RulesText(rng, c, 3u << 20);
  const std::string rules = ReadFile(std::string(SOURCE_DIR) + "/lists/wordrules.txt");
  for (const TempDir* dir : {&one, &eight}) {
    WriteInputs(*dir);
    WriteFile(*dir / "rules.txt", text);
    WriteFile(*dir / "wordrules.txt", rules);
  }
  const std::vector<std::string> args = {"run", "--yes", "--sort", "freq", "-o", "p", "--threads"};
  for (const char* threads : {"1", "8"}) {
    TempDir& dir = threads[0] == '1' ? one : eight;
    std::vector<std::string> a = args;
    a.push_back(threads);
    a.push_back("rules.txt");
    const auto run = RunIn(dir.path(), DURAD_CLI, a);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto counted = RunIn(dir.path(), WORDS_CLI, {"--yes", "--alpha", "--rules", "wordrules.txt", "-o", "w.txt",
                                                       "--threads", threads, "rules.txt"});
    ASSERT_EQ(counted.status, 0) << counted.err;
  }
  const std::string profile = Profile(one, "p_durad.txt");
  EXPECT_NE(profile.find("Word rules:"), std::string::npos) << "the rules were not read";
  EXPECT_EQ(FirstDifference(profile, Profile(eight, "p_durad.txt")), "");
  const std::string counts = ReadFile(one / "w_result.txt");
  EXPECT_NE(counts.find("WILL"), std::string::npos);
  EXPECT_EQ(FirstDifference(counts, ReadFile(eight / "w_result.txt")), "");
}
