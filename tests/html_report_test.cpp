// The HTML reports, checked in a real headless browser (Debian's chromium):
// the page loads without a script error, its table sorting works, its figures
// are the results file's, and a hostile text stays inert. The tidy table is
// read back as CSV and checked against the results file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

#include "tests/support/testutil.h"

using testutil::ReadFile;
using testutil::RunIn;
using testutil::TempDir;
using testutil::WriteFile;

namespace {

const char* const kChromium = "/usr/bin/chromium";

// The page's DOM after its script ran, with ?selftest: the script sorts every table.
std::string DumpDom(const std::string& page) {
  TempDir profile;
  const auto r = RunIn(profile.path(), kChromium,
                       {"--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                        "--disable-background-networking", "--disable-component-update", "--disable-sync",
                        "--user-data-dir=" + profile.path(), "--virtual-time-budget=5000", "--dump-dom",
                        "file://" + page + "?selftest"});
  EXPECT_EQ(r.status, 0) << r.err;
  return r.out;
}

// The share ("73.13") of each list's tokens in a results file's summary table, by row label.
std::map<std::string, std::string> SummaryShares(const std::string& results) {
  std::map<std::string, std::string> shares;
  const std::size_t table = results.find("WORD LIST");
  for (std::size_t at = results.find("\r\n", table) + 2; at < results.size(); at = results.find("\r\n", at) + 2) {
    const std::string line = results.substr(at, results.find("\r\n", at) - at);
    if (line.rfind("Total", 0) == 0) break;
    const std::size_t slash = line.find('/');
    if (slash == std::string::npos) continue;
    std::string label = line.substr(0, slash);
    label = label.substr(0, label.find_last_not_of("0123456789 ") + 1);
    std::string share = line.substr(slash + 1, 5);
    share.erase(0, share.find_first_not_of(' '));
    shares[label] = share;
  }
  return shares;
}

// RFC 4180 records.
std::vector<std::vector<std::string>> ParseCsv(const std::string& text) {
  std::vector<std::vector<std::string>> rows(1);
  std::string field;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field.push_back('"');
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field.push_back(c);
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      rows.back().push_back(field);
      field.clear();
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      rows.back().push_back(field);
      field.clear();
      rows.emplace_back();
      ++i;
    } else {
      field.push_back(c);
    }
  }
  if (rows.back().empty()) rows.pop_back();
  return rows;
}

const char* const kHostile =
    "The cat <script>document.title='pwned'</script> sat.\n"
    "A \"><img src=x onerror=\"document.title='pwned'\"> dog, caf\xC3\xA9 & co.\n";

}  // namespace

TEST(HtmlReport, OpensInABrowserWithTheResultsFilesFigures) {
  if (::access(kChromium, X_OK) != 0) GTEST_SKIP() << "chromium is not installed (scripts/setup.sh installs it)";
  TempDir dir;
  testutil::CopyFixture("profile", dir);
  WriteFile(dir / "hostile.txt", kHostile);
  const auto r = RunIn(dir.path(), DURAD_CLI, {"run", "--yes", "--html", "--csv", "-o", "out", "a.txt", "hostile.txt"});
  ASSERT_EQ(r.status, 3) << r.err;  // the fixture's lists 1 and 2 both hold THE: the second is left out
  const std::string dom = DumpDom(dir / "out_durad.html");
  EXPECT_NE(dom.find("<title>selftest passed</title>"), std::string::npos) << dom.substr(0, 400);
  // The hostile markup is text: the page's own script is its only one, and it has no image.
  auto count = [&](const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = dom.find(what); at != std::string::npos; at = dom.find(what, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("<script"), 1u);
  EXPECT_EQ(count("<img"), 0u);
  EXPECT_EQ(count("pwned</title>"), 0u);
  EXPECT_GE(count("&lt;"), 3u);
  EXPECT_NE(dom.find("caf\xC3\xA9"), std::string::npos);  // UTF-8, shown as written

  // The coverage table's shares are the results file's.
  const auto shares = SummaryShares(ReadFile(dir / "out_durad.txt"));
  const char* const names[] = {"one", "two", "three"};
  for (int l = 1; l <= 3; ++l) {
    const std::string row = "<tr data-list=\"" + std::to_string(l) + "\">";
    const std::size_t at = dom.find(row);
    ASSERT_NE(at, std::string::npos) << row;
    const std::size_t cell = dom.find("class=\"n share\">", at);
    const std::string share = dom.substr(cell + 16, dom.find('<', cell + 16) - cell - 16);
    EXPECT_EQ(share, shares.at(names[l - 1])) << "list " << l;
  }

  // The tidy table, read back: its frequencies add up to the results file's tokens.
  const auto rows = ParseCsv(ReadFile(dir / "out_durad.csv"));
  ASSERT_GT(rows.size(), 1u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"type", "family", "list", "range", "frequency", "a.txt", "hostile.txt",
                                               "name_in", "not_in_dictionary"}));
  std::map<std::string, long long> tokens;
  for (std::size_t i = 1; i < rows.size(); ++i) {
    ASSERT_EQ(rows[i].size(), 9u) << i;
    tokens[rows[i][2]] += std::stoll(rows[i][4]);
    EXPECT_EQ(std::stoll(rows[i][4]), std::stoll(rows[i][5]) + std::stoll(rows[i][6])) << rows[i][0];
  }
  const std::string results = ReadFile(dir / "out_durad.txt");
  for (const auto& [list, label] : std::map<std::string, std::string>{{"1", "one   "}, {"", "not in the lists"}}) {
    const std::size_t at = results.find("\r\n" + label);
    ASSERT_NE(at, std::string::npos) << label;
    const std::string line = results.substr(at + 2, results.find('/', at) - at - 2);
    EXPECT_EQ(std::stoll(line.substr(line.find_last_of(' ') + 1)), tokens[list]) << "list '" << list << "'";
  }
}

TEST(HtmlReport, WordsReportOpensAndSorts) {
  if (::access(kChromium, X_OK) != 0) GTEST_SKIP() << "chromium is not installed (scripts/setup.sh installs it)";
  TempDir dir;
  WriteFile(dir / "t.txt", std::string(kHostile) + "the the the cat cat dog\n");
  const auto r = RunIn(dir.path(), WORDS_CLI, {"--yes", "--html", "-o", "c.txt", "t.txt"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string dom = DumpDom(dir / "c_result.html");
  EXPECT_NE(dom.find("<title>selftest passed</title>"), std::string::npos) << dom.substr(0, 400);
  EXPECT_NE(dom.find("id=\"rank-frequency\""), std::string::npos);
  EXPECT_NE(dom.find("<td>THE</td><td class=\"n\">4</td>"), std::string::npos);
}
