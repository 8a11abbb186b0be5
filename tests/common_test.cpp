#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "common/charclass.h"
#include "common/encoding.h"
#include "common/files.h"
#include "common/heap.h"
#include "common/html.h"
#include "common/largepages.h"
#include "common/text.h"
#include "common/unicode.h"
#include "common/textio.h"
#include "tests/support/testutil.h"

using testutil::TempDir;
using testutil::WriteFile;

TEST(CharClassLine, RulesOfTheClassFile) {
  struct Case {
    std::string line;
    unsigned char ch;
    int expected;  // -1: the line sets nothing
  } cases[] = {
      {"A 2", 'A', 2},       {"A2 ", 'A', -1},     {"'1", '\'', 1},      {"#1", '#', -1},
      {" #1", '#', 1},       {"\tQ$10", 'Q', 16},  {"Qx1f", 'Q', 31},    {"Q0X1F", 'Q', 31},
      {"Q-1", 'Q', 255},     {"Q258", 'Q', 2},     {"Q+7", 'Q', 7},      {"Qabc", 'Q', -1},
      {"Q", 'Q', -1},        {"Q 0x", 'Q', -1},    {"", 'Q', -1},        {"   ", ' ', -1},
      {"Q99999999999", 'Q', -1},
  };
  for (const auto& c : cases) {
    vp::CharClassTable t;
    t.cls.fill(77);
    const bool set = vp::ApplyCharClassLine(c.line, t);
    EXPECT_EQ(set, c.expected >= 0) << c.line;
    EXPECT_EQ(t[c.ch], c.expected >= 0 ? c.expected : 77) << c.line;
  }
}

TEST(CharClassFile, FileReplacesDefaultsAndCommentsOnlyMakeEverythingASeparator) {
  TempDir dir;
  const std::string path = dir / "durad.txt";
  WriteFile(path, "# only a comment\r\n\r\n#another\r\n");
  const auto t = vp::LoadCharClassFile(path, vp::DefaultClasses::Durad);
  for (int c = 0; c < 256; ++c) EXPECT_EQ(t[static_cast<unsigned char>(c)], 0) << c;

  WriteFile(path, "A 2\nB1\nA 0x03\n");
  const auto u = vp::LoadCharClassFile(path, vp::DefaultClasses::Durad);
  EXPECT_EQ(u['A'], 3);  // later lines win
  EXPECT_EQ(u['B'], 1);
  EXPECT_EQ(u['C'], 0);
}

TEST(CharClassFile, DefaultsOfBothPrograms) {
  const auto d = vp::DefaultCharClasses(vp::DefaultClasses::Durad);
  const auto w = vp::DefaultCharClasses(vp::DefaultClasses::Words);
  EXPECT_EQ(d['-'], 1);
  EXPECT_EQ(d['7'], 1);
  EXPECT_EQ(d['Q'], 2);
  EXPECT_EQ(d['q'], 0);
  EXPECT_EQ(w['q'], 2);
  EXPECT_EQ(d['\''], 0);
  // Every letter of Windows-1252 begins a word; × and ÷ do not.
  for (int c = 128; c < 256; ++c) {
    const bool letter = (c >= 192 && c != 215 && c != 247) || c == 0x8A || c == 0x8C || c == 0x8E || c == 0x9A ||
                        c == 0x9C || c == 0x9E || c == 0x9F;
    EXPECT_EQ(d[static_cast<unsigned char>(c)], letter ? 2 : 0) << c;
    EXPECT_EQ(w[static_cast<unsigned char>(c)], letter ? 2 : 0) << c;
  }
  const auto missing = vp::LoadCharClassFile("/nonexistent/durad.txt", vp::DefaultClasses::Durad);
  EXPECT_EQ(missing.cls, d.cls);
}

// The printed default table, read back as a class file, is the default table.
TEST(CharClassFile, PrintedDefaultsReadBackAsTheDefaults) {
  TempDir dir;
  for (const auto which : {vp::DefaultClasses::Durad, vp::DefaultClasses::Words}) {
    const vp::CharClassTable table = vp::DefaultCharClasses(which);
    WriteFile(dir / "classes.txt", vp::ClassFileText(table, "classes.txt"));
    EXPECT_EQ(vp::LoadCharClassFile(dir / "classes.txt", which).cls, table.cls);
  }
}

TEST(LineReader, LineEndsLoneCrAndEndOfFileMark) {
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"a\nb\n", {"a", "b"}},
      {"a\r\nb", {"a", "b"}},
      {"a\rb\r\n", {"ab"}},
      {"a\r", {"a"}},
      {"\n\n", {"", ""}},
      {"one\n\x1aignored\nmore\n", {"one"}},
      {"x\x1ay\n", {"x\x1ay"}},
      {std::string("n\0l\n", 4), {std::string("n\0l", 3)}},
  };
  TempDir dir;
  for (const auto& c : cases) {
    WriteFile(dir / "f", c.bytes);
    EXPECT_EQ(vp::ReadAllLines(dir / "f"), c.lines) << c.bytes;
  }
}

TEST(LineReader, LinesLongerThanTheBufferAndSplitCrLf) {
  TempDir dir;
  const std::string longLine(3 * 1000 * 1000, 'x');
  std::string bytes = longLine + "\r\n";
  bytes += std::string(65535, 'y') + "\r\nz";  // CR LF across the first buffer's end
  WriteFile(dir / "f", bytes);
  const auto lines = vp::ReadAllLines(dir / "f");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], longLine);
  EXPECT_EQ(lines[1], std::string(65535, 'y'));
  EXPECT_EQ(lines[2], "z");
}

TEST(LineReader, MissingFileIsAnIoError) { EXPECT_THROW(vp::LineReader("/nonexistent/file"), vp::IoError); }

TEST(Text, Windows1252UpperCasing) {
  const auto u = [](const char* text1252) { return vp::EncodeFrom1252(text1252, vp::FileEncoding::Utf8); };
  // µ, ƒ and ß stay: Windows-1252 has no upper case for them, whatever Unicode says.
  EXPECT_EQ(vp::Upper(u("abz\xe0\xfe\xf7\x9a\x9c\x9e\xff\xdf\xb5\x83")), u("ABZ\xc0\xde\xf7\x8a\x8c\x8e\x9f\xdf\xb5\x83"));
  // Every ASCII character, at every offset from a longer character: only a to z change.
  for (std::size_t lead = 0; lead < 9; ++lead) {
    std::string text = std::string(lead, 'x') + "\xC3\xA9", expected = std::string(lead, 'X') + "\xC3\x89";
    for (int c = 1; c < 128; ++c) {
      text += static_cast<char>(c);
      expected += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    }
    EXPECT_EQ(vp::Upper(text), expected) << lead;
  }
}

// Upper-casing many bytes at a time gives what upper-casing character by
// character gives, on mixes of ASCII, longer characters and stray bytes.
TEST(Text, UpperCasingOfMixedTextAgreesWithCharacterByCharacter) {
  const std::vector<std::string> parts = {"a", "z", "q", "A", " ", "{", "`", "\xC3\xA9", "\xC3\x89", "\xD0\xB6",
                                          "\xC5\x93", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\xE9", "\x80", "\xFF", "\xC3"};
  std::mt19937 random(7);
  for (int round = 0; round < 2000; ++round) {
    std::string text;
    const int length = static_cast<int>(random() % 40);
    for (int k = 0; k < length; ++k) text += parts[random() % parts.size()];
    std::vector<std::uint32_t> origins;
    ASSERT_EQ(vp::Upper(text), vp::UpperWithOrigins(text, origins)) << text;
  }
}

// Text sorts by Windows-1252's byte order for its characters, then by code
// point; the quick ways (ASCII, two-byte characters from U+0300 on) agree
// with the slow way through sort keys, pair by pair.
TEST(Text, OrderOfCharactersOfEveryKind) {
  const struct {
    const char* a;
    const char* b;
  } before[] = {
      {"A", "B"},
      {"Z", "\xC3\x80"},                  // ASCII before any other character
      {"\xC5\xA0", "\xC5\x92"},          // Š (0x8A) before Œ (0x8C), though U+0160 > U+0152
      {"\xC5\xBE", "\xC3\xBF"},          // ž (0x9E) before ÿ (0xFF), though U+017E > U+00FF
      {"\xE2\x82\xAC", "\xC5\xA0"},      // € (0x80) before Š (0x8A)
      {"\xC3\xBF", "\xC4\x80"},          // ÿ before Ā, the first character Windows-1252 lacks
      {"\xC3\xBF", "\xD0\x94"},          // and before Cyrillic
      {"\xD0\x94", "\xD0\x96"},          // Д before Ж: the second byte differs
      {"\xD0\xBF", "\xD1\x80"},          // п before р: the first byte differs
      {"\xCE\xA9", "\xD0\x90"},          // Greek before Cyrillic
      {"\xD0\x94\xD0\x90", "\xD0\x94\xD0\x90\xD0\x90"},  // a prefix first
      {"\xD7\x90", "\xE0\xA4\x85"},      // Hebrew before Devanagari
      {"\xE2\x84\xA2", "\xE2\x82\xAD"},  // ™ (0x99), of Windows-1252, before ₭ (U+20AD)
  };
  for (const auto& p : before) {
    EXPECT_LT(vp::CompareText(p.a, p.b), 0) << p.a << " before " << p.b;
    EXPECT_GT(vp::CompareText(p.b, p.a), 0) << p.b << " after " << p.a;
    EXPECT_EQ(vp::CompareText(p.a, p.a), 0) << p.a;
    const std::string pa = std::string("X") + p.a + "Y", pb = std::string("X") + p.b + "Y";
    EXPECT_LT(vp::CompareText(pa, pb), 0) << "in words: " << p.a << " before " << p.b;
    EXPECT_LT(vp::OrderHead(p.a, 8), vp::OrderHead(p.b, 8)) << "order bytes: " << p.a << " before " << p.b;
  }
  // Every pair of characters up to U+07FF, and a few longer ones, after a
  // shared start: CompareText orders them as their sort keys do.
  std::vector<std::uint32_t> cps = {'A', 'Z', 0x20AC, 0x2122, 0x20AD, 0x0905, 0x1F600};
  for (std::uint32_t cp = 0x80; cp < 0x800; ++cp) cps.push_back(cp);
  // The shared start is short, or long enough to be compared eight bytes at a time.
  for (const std::string start : {"X", "\xD0\x94\xD0\x9E\xD0\x9C\xD0\x90X", "ABCDEFGHIJKLMNOP"}) {
    for (const std::uint32_t x : cps) {
      std::string a = start;
      vp::AppendUtf8(x, a);
      for (const std::uint32_t y : cps) {
        std::string b = start;
        vp::AppendUtf8(y, b);
        const std::uint32_t kx = vp::SortKeyOf(x), ky = vp::SortKeyOf(y);
        const int expected = kx < ky ? -1 : (kx > ky ? 1 : 0);
        ASSERT_EQ(vp::CompareText(a + "EFGHIJKLMNOPQ", b + "EFGHIJKLMNOPQ"), expected) << start << ": " << std::hex << x << " against " << y;
      }
    }
  }
}

// The table of every character below U+10000, built from ranges, says what
// asking the library character by character says.
TEST(Text, PropertiesTableAgreesWithEachCharacter) {
  const std::uint8_t* table = vp::UnicodeProperties();
  int letters = 0, marks = 0, changing = 0;
  for (std::uint32_t cp = 0; cp < 0x10000; ++cp) {
    ASSERT_EQ(table[cp], vp::UnicodePropertiesBeyond(cp)) << std::hex << cp;
    letters += (table[cp] & 3) == 2;
    marks += (table[cp] & 3) == 1;
    changing += (table[cp] & vp::kMayChangeInNfc) != 0;
  }
  EXPECT_EQ(table[0x0416] & 3, 2);  // Ж
  EXPECT_EQ(table[0x0301], 1 | vp::kMayChangeInNfc);  // a combining acute
  EXPECT_EQ(table[0x00E9], 2);  // é, already composed
  EXPECT_EQ(table[0x2126], 2 | vp::kMayChangeInNfc);  // the ohm sign, which NFC makes Ω
  EXPECT_EQ(table[' '], 0);
  EXPECT_GT(letters, 40000);
  EXPECT_GT(marks, 1000);
  EXPECT_GT(changing, 1000);
}

TEST(Text, PaddingAndNumberFormats) {
  EXPECT_EQ(vp::PadRight("Total", 8), "Total   ");
  EXPECT_EQ(vp::PadRight("Totally long", 8), "Totally long");
  EXPECT_EQ(vp::ZeroPad("1000", 7), "0001000");
  EXPECT_EQ(vp::ZeroPad("12345678", 7), "12345678");
  EXPECT_EQ(vp::RightAlign(42, 6), "    42");
  EXPECT_EQ(vp::RightAlign(1234567, 6), "1234567");
  EXPECT_EQ(vp::Fixed(12.345, 12, 2), "       12.35");
  EXPECT_EQ(vp::Trim(std::string(" \t\x01x y\r ")), "x y");
  // The appending forms agree with printf, ties and large values included.
  std::mt19937_64 rng(5);
  std::vector<double> values = {0, 0.125, 0.375, 2.675, 1.005, 99.995, 100, 1e15, 123456789012.345, -0.004};
  for (int i = 0; i < 20000; ++i) values.push_back(std::ldexp(static_cast<double>(rng() >> 11), -40));
  for (const double v : values) {
    std::string line = "x";
    vp::AppendFixed(line, v, 12, 2);
    EXPECT_EQ(line, "x" + vp::Fixed(v, 12, 2)) << v;
  }
  for (const long long n : {0LL, 7LL, -42LL, 1234567890123LL}) {
    std::string line;
    vp::AppendRightAligned(line, n, 10);
    EXPECT_EQ(line, vp::RightAlign(n, 10));
  }
}

TEST(Files, LookupIgnoringCaseTakesExactNameFirstThenByteOrder) {
  TempDir dir;
  const std::string d = dir.path() + "/";
  WriteFile(d + "basewrd1.TXT", "");
  WriteFile(d + "Basewrd1.txt", "");
  EXPECT_EQ(vp::FindInDir(d, "BASEWRD1.txt"), d + "Basewrd1.txt");  // 'B' < 'b'
  WriteFile(d + "BASEWRD1.txt", "");
  EXPECT_EQ(vp::FindInDir(d, "BASEWRD1.txt"), d + "BASEWRD1.txt");
  EXPECT_EQ(vp::FindInDir(d, "BASEWRD2.txt"), "");
}

TEST(Files, NameParts) {
  EXPECT_EQ(vp::ChangeExtension("dir.x/notes", ".mrk"), "dir.x/notes.mrk");
  EXPECT_EQ(vp::ChangeExtension("a/b.c.doc", ".txt"), "a/b.c.txt");
  EXPECT_EQ(vp::ReplaceDotsInName("t.d/MY.STORY.txt", "_durad."), "t.d/MY_durad.STORY_durad.txt");
}

// Large buffers come whole-page aligned from their own mappings and count in
// the heap a run reports; small ones come from the ordinary heap. Both hold
// what is written to them, and a vector grows across the threshold intact.
TEST(LargePages, AllocationsAlignmentAndAccounting) {
  const std::size_t before = vp::LargeBytesInUse();
  {
    vp::LargeArray<char> small(1000), large(3u << 20);
    if (vp::kLargePagesOn) {
      EXPECT_EQ(vp::LargeBytesInUse() - before, 4u << 20);  // 3 MB rounded up to two 2 MB pages
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(large.get()) % (2u << 20), 0u);
      EXPECT_EQ(vp::LargeCapacity(1u << 20), 2u << 20);
      EXPECT_GE(vp::HeapInUse(), 4u << 20);
    }
    EXPECT_EQ(vp::LargeCapacity(1000), 1000u);
    std::memset(large.get(), 'x', large.size());
    std::memset(small.get(), 'y', small.size());
    EXPECT_EQ(large[large.size() - 1], 'x');
    vp::LargeArray<char> moved = std::move(large);
    EXPECT_FALSE(large);
    EXPECT_EQ(moved[0], 'x');
    std::vector<std::uint64_t, vp::LargePageAllocator<std::uint64_t>> grown;
    for (std::uint64_t i = 0; i < 400000; ++i) grown.push_back(i * 7);
    struct alignas(64) Line {
      char bytes[64];
    };
    std::vector<Line, vp::LargePageAllocator<Line>> lines(40000);  // 2.5 MB of over-aligned records
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(lines.data()) % 64, 0u);
    EXPECT_EQ(grown[123456], 123456u * 7);
    EXPECT_EQ(grown.back(), 399999u * 7);
  }
  EXPECT_EQ(vp::LargeBytesInUse(), before);
}

// A reserve counts as held only the large pages its front has reached, and
// gives them all back when released.
TEST(LargePages, AReserveHoldsWhatItsFrontReaches) {
  const std::size_t before = vp::LargeBytesInUse();
  {
    vp::LargeReserve reserve(64u << 20);
    EXPECT_EQ(vp::LargeBytesInUse(), before);
    reserve.Hold(3u << 20);
    std::memset(reserve.get(), 'x', 3u << 20);
    reserve.Hold(1u << 20);  // less than held: no change
    if (vp::kLargePagesOn) {
      EXPECT_EQ(vp::LargeBytesInUse() - before, 4u << 20);
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(reserve.get()) % (2u << 20), 0u);
    }
    reserve.Hold(64u << 20);
    reserve.get()[(64u << 20) - 1] = 'y';
    EXPECT_EQ(reserve.get()[(3u << 20) - 1], 'x');
    if (vp::kLargePagesOn) {
      EXPECT_EQ(vp::LargeBytesInUse() - before, 64u << 20);
    }
    reserve.Release();
    EXPECT_EQ(vp::LargeBytesInUse(), before);
    reserve.Hold(1);
    reserve.get()[0] = 'z';
  }
  EXPECT_EQ(vp::LargeBytesInUse(), before);
}

// The appending forms of the report helpers write what the returning forms
// return, after what `out` already holds: the reports are built with them.
TEST(ReportAppenders, HtmlCsvAndNumbersAppendWhatTheyReturn) {
  struct Case {
    std::string text, html, csv;
  };
  const Case cases[] = {
      {"PLAIN", "PLAIN", "PLAIN"},
      {"", "", ""},
      {"a<b>&\"c'", "a&lt;b&gt;&amp;&quot;c&#39;", "\"a<b>&\"\"c'\""},
      {"one,two", "one,two", "\"one,two\""},
      {"line\r\nend", "line\r\nend", "\"line\r\nend\""},
      {"NA\xC3\x8FVE", "NA\xC3\x8FVE", "NA\xC3\x8FVE"},          // valid UTF-8 stays
      {"caf\xE9 \x80", "caf\xC3\xA9 \xE2\x82\xAC", "caf\xE9 \x80"},  // a lone byte is its Windows-1252 character in HTML
  };
  for (const Case& c : cases) {
    std::string html = "<p>", csv = "x,";
    vp::AppendHtml(html, c.text);
    vp::AppendCsvField(csv, c.text);
    EXPECT_EQ(html, "<p>" + c.html) << c.text;
    EXPECT_EQ(vp::Html(c.text), c.html) << c.text;
    EXPECT_EQ(csv, "x," + c.csv) << c.text;
    EXPECT_EQ(vp::CsvField(c.text), c.csv) << c.text;
  }
  const std::pair<long long, const char*> numbers[] = {
      {0, "0"}, {7, "7"}, {999, "999"}, {1000, "1,000"}, {51016, "51,016"}, {1234567, "1,234,567"}, {-1000, "-1,000"}, {-12, "-12"}};
  for (const auto& [n, grouped] : numbers) {
    std::string out = "n=";
    vp::AppendWithThousands(out, n);
    EXPECT_EQ(out, std::string("n=") + grouped);
    EXPECT_EQ(vp::WithThousands(n), grouped);
    std::string plain = "n=";
    vp::AppendNumber(plain, n);
    EXPECT_EQ(plain, "n=" + std::to_string(n));
  }
}

// A block larger than the writer's buffer goes out where it lies, after what
// the buffer held and before what comes next.
TEST(TextWriter, ABlockLargerThanTheBufferKeepsItsPlace) {
  testutil::TempDir dir;
  const std::string path = dir.path() + "/big.txt";
  std::string big((1 << 18) + 12345, 'b');  // past the writer's buffer of 256 KB
  for (std::size_t i = 0; i < big.size(); i += 4099) big[i] = static_cast<char>('c' + i % 20);
  {
    vp::TextWriter w;
    w.Create(path, vp::FileEncoding::Utf8);
    w.Write("first ");
    w.Write(big);
    w.Write(" last");
    w.Write(big);
    w.Close();
  }
  EXPECT_EQ(testutil::ReadFile(path), "first " + big + " last" + big);
}
