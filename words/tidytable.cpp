/*
 * Writes types, n-grams and keywords as CSV tables, and reads a table of types back in. The type
 * and n-gram writers share WriteRows, which expects its rows by descending frequency and works out
 * ranks, dispersion and a column for each unit. On the way back, IsTypeTable only looks at the
 * name and first line, while ReadTypeTable checks every row, then sorts the rows and merges equal
 * types.
 */
#include "words/tidytable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "common/encoding.h"
#include "common/files.h"
#include "common/textio.h"
#include "common/unicode.h"

namespace words {
namespace {

// Must stay the beginning of the header WriteTypeTable writes, or its tables are no longer
// recognized. The other two headers begin differently, so n-gram and keyword tables are not taken
// for tables of types.
constexpr const char* kTypeHeader = "type,frequency,";

std::string PerMillion(long long count, long long tokens) {
  return Figure(tokens > 0 ? static_cast<double>(count) * 1e6 / static_cast<double>(tokens) : 0, 4);
}

std::string Optional(const std::optional<double>& value, int decimals) {
  return value ? Figure(*value, decimals) : std::string();
}

// The fields of one CSV line, RFC 4180; false when a quote is left open.
bool SplitFields(const std::string& line, std::vector<std::string>& fields) {
  // Starts with one empty field, so each comma outside quotes adds exactly one more. A doubled
  // quote inside quotes stands for one: "a""b",3 gives a"b and 3.
  fields.assign(1, std::string());
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        fields.back().push_back('"');
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        fields.back().push_back(c);
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      fields.emplace_back();
    } else {
      fields.back().push_back(c);
    }
  }
  return !quoted;
}

}  // namespace

std::string Figure(double value, int decimals) {
  // An infinite or undefined value leaves its field empty, where printf would write inf or nan.
  if (!std::isfinite(value)) return {};
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
  return buf;
}

namespace {

// The rows of `rows` (by descending frequency) from the columns after the
// first on; ranks among all of `rows`.
void WriteRows(UnitCounts& units, const std::vector<const UnitCounts::Row*>& rows, const std::string& first,
               long long minFreq, int minRange, vp::ReplacementFile& out) {
  const UnitSizes sizes(units.sizes());
  std::vector<std::int32_t> counts(units.units(), 0);
  std::size_t rank = 0;
  std::string line;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const UnitCounts::Row& row = *rows[r];
    // Equal totals share a rank, and the next one skips ahead: 9, 7, 7, 4 rank 1, 2, 2, 4. This
    // comes before the filter below, so rows left out still take up their ranks.
    if (r == 0 || row.total != rows[r - 1]->total) rank = r + 1;
    if (row.total < minFreq || static_cast<long long>(row.cellCount) < minRange) continue;
    const Dispersion d = sizes.Of(row.cells, row.cellCount);
    line = vp::CsvField(row.key);
    line += first;
    line += std::to_string(row.total);
    line += ',';
    line += std::to_string(rank);
    line += ',';
    line += PerMillion(row.total, units.tokens());
    line += ',';
    line += std::to_string(d.range);
    line += ',';
    line += Figure(d.dp, 6);
    line += ',';
    line += Optional(d.dpNorm, 6);
    line += ',';
    line += Optional(d.juillandD, 6);
    // Cells name only some units; the rest must read 0. With four units and cells of 5 in unit 1
    // and 2 in unit 3, the line ends ,0,5,0,2. Each count is set back to 0 once written, ready for
    // the next row.
    for (std::size_t c = 0; c < row.cellCount; ++c) counts[row.cells[c].unit] = row.cells[c].count;
    for (std::int32_t& n : counts) {
      line += ',';
      line += std::to_string(n);
      n = 0;
    }
    out.Line(line);
  }
}

std::string UnitHeads(const UnitCounts& units) {
  std::string heads;
  for (const std::string& name : units.names()) heads += "," + vp::CsvField(name);
  return heads;
}

}  // namespace

void WriteTypeTable(UnitCounts& units, vp::ReplacementFile& out, long long minFreq, int minRange) {
  out.Line("type,frequency,rank,per_million,range,dp,dp_norm,juilland_d" + UnitHeads(units));
  std::vector<const UnitCounts::Row*> rows;
  // Only pointers are kept, so the rows must stay where they are until WriteRows is done.
  for (const UnitCounts::Row& row : units.ByFrequency()) rows.push_back(&row);
  WriteRows(units, rows, ",", minFreq, minRange, out);
}

void WriteNgramTable(UnitCounts& units, vp::ReplacementFile& out, long long minFreq, int minRange) {
  out.Line("ngram,n,frequency,rank,per_million,range,dp,dp_norm,juilland_d" + UnitHeads(units));
  std::vector<std::vector<const UnitCounts::Row*>> byLength;
  for (const UnitCounts::Row& row : units.ByFrequency()) {
    // An n-gram's words are parted by single spaces, so two spaces mean n is 3. Rows keep their
    // descending order within each length, and WriteRows ranks each length from 1.
    const auto n = static_cast<std::size_t>(std::count(row.key.begin(), row.key.end(), ' ') + 1);
    if (byLength.size() <= n) byLength.resize(n + 1);
    byLength[n].push_back(&row);
  }
  for (std::size_t n = 0; n < byLength.size(); ++n) {
    if (!byLength[n].empty()) WriteRows(units, byLength[n], "," + std::to_string(n) + ",", minFreq, minRange, out);
  }
}

void WriteKeywordTable(const Keywords& keywords, vp::ReplacementFile& out) {
  out.Line("type,target_frequency,reference_frequency,target_per_million,reference_per_million,g2,p,log_ratio,sign");
  char p[32];
  for (const Keyword& k : keywords.rows) {
    // Six significant digits rather than fixed decimals, which would turn a very small p into 0.
    std::snprintf(p, sizeof p, "%.6g", k.k.p);
    out.Line(vp::CsvField(k.key) + "," + std::to_string(k.target) + "," + std::to_string(k.reference) + "," +
             PerMillion(k.target, keywords.targetTokens) + "," + PerMillion(k.reference, keywords.referenceTokens) + "," +
             Figure(k.k.g2, 4) + "," + p + "," + Figure(k.k.logRatio, 4) + "," + (k.k.over ? "+" : "-"));
  }
}

bool IsTypeTable(const std::string& path) {
  std::string name = vp::NamePart(path);
  for (char& c : name) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  // A .csv file without the header, or one that can't be opened, is no table of types;
  // LoadReference then treats it as a text.
  if (name.size() < 4 || name.compare(name.size() - 4, 4, ".csv") != 0 || !vp::IsFile(path)) return false;
  try {
    vp::LineReader reader(path);
    std::string first;
    return reader.Next(first) && first.rfind(kTypeHeader, 0) == 0;
  } catch (const vp::IoError&) {
    return false;
  }
}

bool ReadTypeTable(const std::string& path, std::vector<TableRow>& rows, std::string& problem) {
  rows.clear();
  try {
    vp::LineReader reader(path);
    std::string line;
    std::vector<std::string> fields;
    if (!reader.Next(line) || line.rfind(kTypeHeader, 0) != 0) {
      problem = vp::DisplayName(path) + " is not a table of types (its first line must begin \"type,frequency,\")";
      return false;
    }
    for (long long number = 2; reader.Next(line); ++number) {
      if (line.empty()) continue;
      long long count = -1;
      // Digits alone rule out signs, spaces and decimals, and at most 18 of them fit a long long,
      // so stoll can't throw. Anything else leaves count at -1, which marks the line as bad;
      // columns after the second are ignored.
      if (SplitFields(line, fields) && fields.size() >= 2 && !fields[1].empty() &&
          fields[1].find_first_not_of("0123456789") == std::string::npos && fields[1].size() < 19) {
        count = std::stoll(fields[1]);
      }
      if (count < 0) {
        problem = vp::DisplayName(path) + " line " + std::to_string(number) + ": no type and frequency";
        return false;
      }
      rows.push_back({fields[0], count});
    }
  } catch (const vp::IoError& e) {
    problem = vp::DisplayName(e.what());
    return false;
  }
  // The merge below compares neighbours only, so equal types must first be brought together.
  std::sort(rows.begin(), rows.end(), [](const TableRow& a, const TableRow& b) { return vp::CompareText(a.key, b.key) < 0; });
  // A type named twice (a table put together by hand) counts once, with both frequencies.
  std::size_t kept = 0;
  // Rows are packed towards the front: a 3, b 2, b 5 becomes a 3, b 7, with kept at 2. The test of
  // kept against i avoids moving a row onto itself, which could lose its key.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (kept > 0 && rows[kept - 1].key == rows[i].key) {
      rows[kept - 1].count += rows[i].count;
    } else {
      if (kept != i) rows[kept] = std::move(rows[i]);
      ++kept;
    }
  }
  rows.resize(kept);
  return true;
}

}  // namespace words
