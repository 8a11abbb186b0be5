// The concordance: the words it finds against the input pass's counts, its
// contexts against a plain model of the text shown, a worked example of its
// lines and orders, and durad-cli concord against a profile of the same texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <random>
#include <sstream>

#include "common/unicode.h"
#include "common/wordrules.h"
#include "durad/report/concordance.h"
#include "durad/scan/textpass.h"
#include "durad/scan/wordsites.h"
#include "durad/store/forest.h"
#include "tests/support/store_fixture.h"
#include "tests/support/testutil.h"

using testutil::ReadFile;
using testutil::RunIn;
using testutil::TempDir;
using testutil::WriteFile;

namespace {

vp::WordRules Rules(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::vector<vp::RulesProblem> problems;
  vp::WordRules rules = vp::ParseWordRules(lines, problems);
  for (const vp::RulesProblem& p : problems) ADD_FAILURE() << "line " << p.line << ": " << p.message;
  return rules;
}

// A text with what the reading must get right: comment lines, blanks at a
// line's ends, long lines cut into pieces, words of more than 30 letters,
// <...> spans, two-byte letters, forms the rules split, and letters the rules
// give capitals of another length.
std::string HardText() {
  std::string text = "  The first line, isn't it?\n\n# a comment: not counted\n   # indented, still a comment\n";
  for (int i = 0; i < 25; ++i) {
    text += "independent <b>well-known</b> don't can't O'Clock 4th " + std::string(static_cast<std::size_t>(28 + i), 'x') +
            " caf\xC3\xA9 \xD0\xB4\xD0\xBE\xD0\xBC istanbul\t" + std::string(static_cast<std::size_t>(i % 4), ' ') + "-y";
    // Letters the quick cutter leaves to the plain scan: a capital of other bytes, three and four bytes.
    if (i % 3 == 0) text += " stra\xC3\x9F" "e \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9D\x90\x80x";
  }
  return text + "\n\t last line  \n";
}

std::map<std::string, long long> SiteCounts(const std::string& path, const vp::CharClassTable& classes,
                                            const durad::WordSitesOptions& options, long long& lines) {
  std::map<std::string, long long> counts;
  lines = 0;
  const std::string text = ReadFile(path);
  durad::ReadWordSites(path, classes, options, [&](const durad::SitedPiece& p) {
    lines = std::max(lines, p.line);
    for (const durad::WordSite& s : *p.words) {
      ++counts[s.word];
      EXPECT_LE(s.from, s.to);
      EXPECT_LE(s.to, p.text.size());
      EXPECT_LE(vp::CharCount(s.word), 30u);
    }
  });
  return counts;
}

}  // namespace

// Every word the sites give is a word the input pass counts, as often: with
// and without word rules and '<...>' spans, whatever the size of the pieces.
TEST(WordSites, FindEachWordAsOftenAsTheInputPassCountsIt) {
  testutil::StoreFixture fixture;
  const std::string path = fixture.dir / "hard.txt";
  WriteFile(path, HardText());
  const vp::CharClassTable classes = vp::DefaultCharClasses(vp::DefaultClasses::Durad);
  const vp::WordReader reader(Rules("language en\nsplit N'T = NOT\nword CAN'T = CAN NOT\nword O'CLOCK\nsplit 'S\n"
                                    "hyphens\nnumbers ST ND RD TH\nupper i \xC4\xB0\n"),
                              classes, durad::kMaxWord);
  for (const vp::WordReader* rules : {static_cast<const vp::WordReader*>(nullptr), &reader}) {
    for (const bool ignoreAngle : {false, true}) {
      for (const std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{33}, vp::LineReader::kPieceSize}) {
        SCOPED_TRACE(std::string(rules ? "rules" : "no rules") + ", ignoreAngle " + std::to_string(ignoreAngle) +
                     ", pieces of " + std::to_string(piece));
        durad::WordStore words;
        words.store.OpenStore();
        durad::TextPassOptions pass;
        pass.ignoreAngle = ignoreAngle;
        pass.pieceSize = piece;
        pass.rules = rules;
        const durad::TextPassResult counted = durad::TextPass(path, classes, pass).Count(words, [](long long) {});
        durad::WordSitesOptions options;
        options.ignoreAngle = ignoreAngle;
        options.pieceSize = piece;
        options.rules = rules;
        long long lines = 0;
        const auto sites = SiteCounts(path, classes, options, lines);
        long long total = 0;
        for (const auto& [w, n] : sites) {
          EXPECT_EQ(durad::wordfrequency(words, w), n) << w;
          total += n;
        }
        EXPECT_EQ(total, counted.words);
        EXPECT_EQ(lines, counted.lines);
        EXPECT_GT(sites.size(), 10u);
        words.store.CloseStore();
      }
    }
  }
}

namespace {

// The text as a concordance shows it, made alongside the text: every run of
// blanks, tabs and line ends one blank; where each key begins and ends in it.
struct Shown {
  std::string text;  // the file
  std::u32string stream;  // the file as shown
  std::vector<std::pair<std::size_t, std::size_t>> keys;  // in `stream`
};

Shown RandomText(std::mt19937& random) {
  // After "," and "(" a word may follow at once; after the rest a gap always
  // does, so that each "cat" is a word of its own.
  static const char* const kPieces[] = {"cat", "dog", "a", "caf\xC3\xA9", ",", "(", "\xE2\x80\x9C", "\xF0\x9F\x98\x80", "x1"};
  Shown s;
  bool blank = true;
  auto show = [&](std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
      int length;
      const char32_t c = vp::DecodeUtf8At(text.data() + i, text.data() + text.size(), length);
      i += static_cast<std::size_t>(length);
      if (c <= 32) {  // a line end too
        if (!blank) s.stream += U' ';
        blank = true;
      } else {
        s.stream += c;
        blank = false;
      }
    }
  };
  const int count = static_cast<int>(random() % 400);
  bool glue = true;  // the next piece may follow with no gap
  for (int i = 0; i < count; ++i) {
    const auto r = random() % 20;
    std::string gap = r < 2 ? "\n" : r < 4 ? std::string(1 + random() % 300, ' ') : r < 6 ? "\t \n\n \t" : " ";
    if (glue && random() % 3 == 0) gap = "";
    show(gap);
    s.text += gap;
    const std::string piece = kPieces[random() % std::size(kPieces)];
    const std::size_t from = s.stream.size();
    show(piece);
    if (piece == "cat") s.keys.emplace_back(from, s.stream.size());
    s.text += piece;
    glue = piece == "," || piece == "(";
  }
  return s;
}

std::string Utf8(std::u32string_view text) {
  std::string out;
  for (const char32_t c : text) vp::AppendUtf8(c, out);
  return out;
}

}  // namespace

// The left and right context of every key, with long stretches between keys
// and runs of blanks hundreds long, against the model, at several widths.
TEST(Concordance, ContextsAreTheTextShownEachSideOfTheKey) {
  TempDir dir;
  std::mt19937 random(99);
  const vp::CharClassTable classes = vp::DefaultCharClasses(vp::DefaultClasses::Durad);
  for (int round = 0; round < 60; ++round) {
    const Shown s = RandomText(random);
    WriteFile(dir / "t.txt", s.text);
    for (const std::size_t width : {std::size_t{0}, std::size_t{1}, std::size_t{6}, std::size_t{40}}) {
      durad::ConcordanceBuilder builder(durad::ConcordanceQuery::OfWord("CAT"), width);
      builder.BeginText(0);
      durad::WordSitesOptions options;
      options.pieceSize = 1 + random() % 64;
      durad::ReadWordSites(dir / "t.txt", classes, options, [&](const durad::SitedPiece& p) { builder.Take(p); });
      builder.EndText();
      const auto& lines = builder.lines();
      ASSERT_EQ(lines.size(), s.keys.size()) << s.text;
      for (std::size_t k = 0; k < lines.size(); ++k) {
        const auto [from, to] = s.keys[k];
        std::u32string_view before(s.stream.data(), from), after(s.stream.data() + to, s.stream.size() - to);
        if (!before.empty() && before.back() == U' ') before.remove_suffix(1);
        if (!after.empty() && after.front() == U' ') after.remove_prefix(1);
        before = before.substr(before.size() - std::min(width, before.size()));
        after = after.substr(0, width);
        EXPECT_EQ(lines[k].left, Utf8(before)) << "width " << width << ", key " << k << " of\n" << s.text;
        EXPECT_EQ(lines[k].right, Utf8(after)) << "width " << width << ", key " << k << " of\n" << s.text;
        EXPECT_EQ(lines[k].key, "cat");
        EXPECT_EQ(lines[k].place, k);
      }
    }
  }
}

namespace {

std::vector<durad::ConcordanceLine> LinesOf(const TempDir& dir, const std::vector<std::string>& texts,
                                            const std::string& query, std::size_t width) {
  durad::ConcordanceBuilder builder(durad::ConcordanceQuery::OfWord(query), width);
  const vp::CharClassTable classes = vp::DefaultCharClasses(vp::DefaultClasses::Durad);
  for (std::size_t t = 0; t < texts.size(); ++t) {
    builder.BeginText(t);
    durad::ReadWordSites(dir / texts[t], classes, {}, [&](const durad::SitedPiece& p) { builder.Take(p); });
    builder.EndText();
  }
  return builder.lines();
}

}  // namespace

// Worked by hand: three texts, width 10. "A cat," shows its comma after the
// key; a text of the key alone has no context; comment lines are not shown.
TEST(Concordance, AWorkedExampleInEachOrder) {
  TempDir dir;
  WriteFile(dir / "a.txt", "The cat sat on the mat.\n# a note\nA cat, a hat.\n");
  WriteFile(dir / "b.txt", "cat\n");
  WriteFile(dir / "c.txt", "zebra cat apple\n");
  const std::vector<std::string> texts = {"a.txt", "b.txt", "c.txt"};
  std::vector<durad::ConcordanceLine> lines = LinesOf(dir, texts, "CAT", 10);
  const std::string a1 = "a.txt:1         The  cat  sat on the\n";
  const std::string a3 = "a.txt:3  the mat. A  cat  , a hat.\n";
  const std::string b1 = "b.txt:1              cat\n";
  const std::string c1 = "c.txt:1       zebra  cat  apple\n";
  const struct {
    durad::ConcordanceOrder order;
    std::string text;
  } cases[] = {
      {durad::ConcordanceOrder::Text, a1 + a3 + b1 + c1},
      {durad::ConcordanceOrder::Left, b1 + a3 + a1 + c1},   // by the words before: none, A, THE, ZEBRA
      {durad::ConcordanceOrder::Right, b1 + a3 + c1 + a1},  // by the words after: none, ",", APPLE, SAT
  };
  for (const auto& c : cases) {
    durad::SortConcordance(lines, c.order);
    EXPECT_EQ(durad::ConcordanceText(lines, texts, 10), c.text);
  }
  durad::SortConcordance(lines, durad::ConcordanceOrder::Text);
  EXPECT_EQ(durad::ConcordanceTable(lines, texts),
            "text\tline\tleft\tkey\tword\tright\n"
            "a.txt\t1\tThe\tcat\tCAT\tsat on the\n"
            "a.txt\t3\tthe mat. A\tcat\tCAT\t, a hat.\n"
            "b.txt\t1\t\tcat\tCAT\t\n"
            "c.txt\t1\tzebra\tcat\tCAT\tapple\n");
  // A pattern: * any run of characters, ? one; the words as counted.
  const struct {
    const char* pattern;
    std::vector<std::string> words;
  } patterns[] = {
      {"?AT", {"CAT", "SAT", "MAT", "CAT", "HAT", "CAT", "CAT"}},
      {"*A*", {"CAT", "SAT", "MAT", "A", "CAT", "A", "HAT", "CAT", "ZEBRA", "CAT", "APPLE"}},
      {"C*T", {"CAT", "CAT", "CAT", "CAT"}},
      {"ZEBRA*", {"ZEBRA"}},
      {"*Q*", {}},
  };
  for (const auto& p : patterns) {
    std::vector<std::string> words;
    for (const auto& l : LinesOf(dir, texts, p.pattern, 10)) words.push_back(l.word);
    EXPECT_EQ(words, p.words) << p.pattern;
  }
}

namespace {

std::map<std::string, long long> ColumnCounts(const std::string& table, std::size_t column) {
  std::map<std::string, long long> counts;
  std::istringstream in(table);
  std::string line;
  std::getline(in, line);  // the header
  while (std::getline(in, line)) {
    std::vector<std::string> fields;
    std::istringstream f(line);
    for (std::string field; std::getline(f, field, '\t');) fields.push_back(field);
    if (line.back() == '\t') fields.emplace_back();
    EXPECT_EQ(fields.size(), 6u) << line;
    if (fields.size() > column) ++counts[fields[column]];
  }
  return counts;
}

// A family's FAFREQ in a results file: the first entry line of `head` after `section`.
long long FamilyFrequency(const std::string& results, const std::string& section, const std::string& head) {
  std::size_t at = results.find(section);
  if (at == std::string::npos) return -1;
  at = results.find("\r\n" + head + std::string(30 - head.size(), ' ') + "\t", at);
  if (at == std::string::npos) return -1;
  std::istringstream fields(results.substr(at + 2, results.find("\r\n", at + 2) - at - 2));
  std::string word;
  long long range, own, family;
  fields >> word >> range >> own >> family;
  return family;
}

}  // namespace

// durad-cli concord with the default lists and their word rules: every word
// has as many lines as a profile of the same texts counts it, and a family as
// many as its family frequency.
TEST(Concordance, LinesOfEachWordAndFamilyAreItsFrequencyInAProfile) {
  TempDir dir;
  std::vector<std::string> texts;
  for (const auto& e : std::filesystem::directory_iterator(std::string(EXAMPLES_DIR) + "/texts")) {
    texts.push_back(e.path().filename().string());
    std::filesystem::copy_file(e.path(), dir / texts.back());
  }
  std::sort(texts.begin(), texts.end());
  ASSERT_GE(texts.size(), 2u);
  const std::string lists = LISTS_DIR;
  std::vector<std::string> run = {"run", "--yes", "-o", "p", "--csv", "--list-dir", lists, "-n", "12"};
  run.insert(run.end(), texts.begin(), texts.end());
  const auto profiled = RunIn(dir.path(), DURAD_CLI, run);
  ASSERT_EQ(profiled.status, 0) << profiled.err;
  std::map<std::string, long long> frequency;
  {
    std::istringstream csv(ReadFile(dir / "p_durad.csv"));
    std::string line;
    std::getline(csv, line);
    while (std::getline(csv, line)) {
      std::vector<std::string> fields;
      std::istringstream f(line);
      for (std::string field; std::getline(f, field, ',');) fields.push_back(field);
      ASSERT_GE(fields.size(), 5u) << line;  // the words hold no comma or quote
      frequency[fields[0]] = std::stoll(fields[4]);
    }
  }
  ASSERT_GT(frequency.size(), 1000u);
  std::vector<std::string> concord = {"concord", "*", "--tsv", "--list-dir", lists};
  concord.insert(concord.end(), texts.begin(), texts.end());
  const auto all = RunIn(dir.path(), DURAD_CLI, concord);
  ASSERT_EQ(all.status, 0) << all.err;
  EXPECT_EQ(ColumnCounts(all.out, 4), frequency);
  EXPECT_NE(frequency.find("NOT"), frequency.end());  // "don't" and "can't" read as two words each
  const std::string results = ReadFile(dir / "p_durad.txt");
  const struct {
    const char* asked;
    const char* section;
    const char* head;
  } families[] = {{"walk", "BASE ONE FAMILIES", "WALK"}, {"governed", "BASE ONE FAMILIES", "GOVERN"},
                  {"Nations", "BASE ONE FAMILIES", "NATION"}};
  for (const auto& f : families) {
    std::vector<std::string> args = {"concord", "--family", f.asked, "--tsv", "--list-dir", lists};
    args.insert(args.end(), texts.begin(), texts.end());
    const auto r = RunIn(dir.path(), DURAD_CLI, args);
    ASSERT_EQ(r.status, 0) << r.err;
    long long lines = 0;
    for (const auto& [word, n] : ColumnCounts(r.out, 4)) lines += n;
    EXPECT_EQ(lines, FamilyFrequency(results, f.section, f.head)) << f.asked;
    EXPECT_NE(r.err.find("the family of " + std::string(f.head) + " (list 1)"), std::string::npos) << r.err;
    EXPECT_GT(lines, 0) << f.asked;
  }
  // One word, in every order: as many lines as its frequency.
  for (const char* order : {"text", "left", "right"}) {
    std::vector<std::string> args = {"concord", "Government", "--sort", order, "--list-dir", lists};
    args.insert(args.end(), texts.begin(), texts.end());
    const auto r = RunIn(dir.path(), DURAD_CLI, args);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(static_cast<long long>(std::count(r.out.begin(), r.out.end(), '\n')), frequency.at("GOVERNMENT")) << order;
  }
}

// What concord refuses, and what it goes on without.
TEST(Concordance, UsageErrorsAndTextsLeftOut) {
  TempDir dir;
  WriteFile(dir / "a.txt", "a cat\n");
  WriteFile(dir / "BASEWRD1.txt", "cat\n\tcats\n");
  const struct {
    std::vector<std::string> args;
    int status;
    std::string err;
  } cases[] = {
      {{"concord"}, 2, "concord needs a word"},
      {{"concord", "cat"}, 2, "concord needs the texts"},
      {{"concord", "cat", "a.txt", "--sort", "up"}, 2, "--sort needs text, left or right"},
      {{"concord", "cat", "a.txt", "--width", "x"}, 2, "--width needs a number"},
      {{"concord", "cat", "a.txt", "--bogus"}, 2, "unknown option --bogus"},
      {{"concord", "--family", "dog", "a.txt"}, 1, "DOG is in no family of lists 1 to 1"},
      {{"concord", "cat", "a.txt", "missing.txt"}, 3, "missing.txt not found"},
      {{"concord", "--family", "cats", "a.txt"}, 0, "the family of CAT (list 1): 2 forms"},
      {{"concord", "cat", "@nolist"}, 1, "cannot read the list nolist"},
      // A text that cannot be read fails the concordance, told after the family it looked for.
      {{"concord", "--family", "cats", "a.txt", "/proc/self/mem"}, 1,
       "the family of CAT (list 1): 2 forms\ndurad-cli: Cannot read /proc/self/mem"},
  };
  for (const auto& c : cases) {
    const auto r = RunIn(dir.path(), DURAD_CLI, c.args);
    EXPECT_EQ(r.status, c.status) << c.args.back() << ": " << r.err;
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
  }
}

// The lists folder's word rules as concord meets them: a line it cannot take
// is told and left out (status 3), a file that reads as nothing refuses the
// concordance, and a list the family needs must be there.
TEST(Concordance, RulesAndListsItCannotUse) {
  const struct {
    const char* name;
    std::string rules;  // "" writes no rules file
    std::vector<std::string> args;
    int status;
    std::string err;
  } cases[] = {
      {"a line left out", "word DON'T = DO NOT\nsplt here\n", {"concord", "do", "a.txt"}, 3, "unknown keyword"},
      {"reads as nothing", std::string("\xFF\xFE", 2) + "word DON'T = DO NOT\n", {"concord", "do", "a.txt"}, 1,
       "reads as nothing"},
      {"a list missing", "", {"concord", "--family", "cat", "--lists", "2", "a.txt"}, 1, "BASEWRD2.txt not found"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    WriteFile(dir / "a.txt", "I don't know the cat\n");
    WriteFile(dir / "BASEWRD1.txt", "cat\n\tcats\n");
    if (!c.rules.empty()) WriteFile(dir / "wordrules.txt", c.rules);
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--list-dir", dir.path()});
    const auto r = RunIn(dir.path(), DURAD_CLI, args);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    if (c.status == 3) {
      EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;  // DO, from DON'T
    }
  }
}
