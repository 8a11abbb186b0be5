/*
 * Gathers texts and type tables into one set of counts. LoadReference checks each source in turn
 * and adds a table's rows at once, but only collects the names of the texts, which CountTexts then
 * counts together into the same counts. The type list is rebuilt from those counts last. A failure
 * returns early and leaves `out` partly filled.
 */
#include "words/reference.h"

#include <limits>

#include "common/encoding.h"
#include "common/files.h"
#include "common/textio.h"
#include "words/tidytable.h"

namespace words {

bool LoadReference(const std::vector<std::string>& sources, const Reading& reading, vp::ReadEncoding how,
                   int threads, Reference& out, std::string& problem) {
  out.sources = sources;
  std::vector<std::string> texts;
  for (const std::string& source : sources) {
    if (!vp::Exists(source)) {
      problem = "reference " + vp::DisplayName(source) + " doesn't seem to exist";
      return false;
    }
    if (vp::IsDirectory(source)) {
      problem = "reference " + vp::DisplayName(source) + " is a folder, not a text or a table";
      return false;
    }
    if (!IsTypeTable(source)) {
      texts.push_back(source);
      continue;
    }
    std::vector<TableRow> rows;
    if (!ReadTypeTable(source, rows, problem)) return false;
    CountTable table;
    for (const TableRow& row : rows) {
      // The table gets 32-bit counts, so a frequency of 3,000,000,000 is held at 2,147,483,647
      // here; a bare cast would make it negative and the row would be skipped.
      const auto n = static_cast<std::int32_t>(std::min<long long>(row.count, std::numeric_limits<std::int32_t>::max()));
      // A word keeps 40 characters, as when it is counted.
      const std::string_view key = std::string_view(row.key).substr(0, vp::ByteOffsetOfCharacter(row.key, kMaxKey));
      if (n > 0) table.Add(key, CountTable::HashOf(key), n);
      out.counts.tokens += row.count;
      for (char c : row.key) out.counts.unicodeRead |= static_cast<unsigned char>(c) >= 0x80;  // a table is UTF-8
    }
    out.counts.types.Add(std::move(table));
  }
  try {
    CountTexts(texts, reading, how, threads, out.counts);
  } catch (const vp::IoError& e) {
    problem = vp::DisplayName(e.what());
    return false;
  }
  out.types.clear();
  out.counts.types.Walk([&](const WordType& t) { out.types.push_back({t.key(), t.count}); });
  return true;
}

}  // namespace words
