/*
 * Turns the counts of the node store into tab-separated sections, one line for a word type or
 * family with its range, frequency and counts by file. WriteTypeList and WriteFamilyList write the
 * column titles and leave the rows to WriteEntries, which scans the store by node number or, in
 * alphabetical order, follows entries gathered from the search trees. Each row written also adds
 * to a range table in the run's totals, so writing a section twice would count its words twice.
 */
#include "durad/report/listwriters.h"

#include "common/text.h"
#include "common/unicode.h"
#include "durad/report/sort.h"
#include "durad/report/reportrun.h"

namespace durad {
namespace {

// Every file of the run has a column: 64 from the nodes' slots, any later
// ones from the counts the store keeps beside them.
int FilesShown(const ReportRun& run) { return run.place.fileNumber; }

// The titles must match the columns of WriteEntry: a batch run shows slot 1 alone, other runs a
// column for each file.
std::string PerFileHeaders(const ReportRun& run) {
  if (run.settings.batchFiles) return "\t    F1";
  std::string out;
  for (int i = 1; i <= FilesShown(run); ++i) out += "\t    F" + std::to_string(i);
  return out;
}

// The columns of files 65 to `files`: the counts kept beside the node, 0 elsewhere.
void AppendLaterFiles(std::string& line, const WordNode& node, int files, const MoreFileCounts& more) {
  // Relies on the entries coming in rising file order. With 68 files and counts for 66 and 68, the
  // columns are 0, the count of 66, 0, the count of 68.
  const std::string zero = "\t" + vp::RightAlign(0, 6);
  int file = kFileSlots + 1;
  for (const MoreFileCounts::Entry& e : more.Of(node.number)) {
    for (; file < e.file; ++file) line += zero;
    line += "\t" + vp::RightAlign(e.count, 6);
    ++file;
  }
  for (; file <= files; ++file) line += zero;
}

void WriteEntry(ReportRun& run, vp::TextWriter& out, WordNode& node, bool family) {
  const int range = RangeOf(run, node);
  node.filerange = range;
  auto& table = family ? run.totals.FamDuradTab : run.totals.TypeDuradTab;
  // A range of 0 is left out of the table. The table grows on demand: a first range of 70 makes it
  // 71 long, so that the range itself is the index.
  if (range >= 1) {
    if (static_cast<std::size_t>(range) >= table.size()) table.resize(static_cast<std::size_t>(range) + 1, 0);
    ++table[static_cast<std::size_t>(range)];
  }
  std::string line(node.word());
  if (run.settings.writeNumbers) {
    // Characters are counted, not bytes, so accented words line up too. A word of 12 characters
    // gets 18 blanks, one of 30 or more gets a single blank.
    const std::size_t len = vp::CharCount(line);  // the column is 30 characters wide
    line.append(len < 30 ? 30 - len : 1, ' ');
    line += "\t" + vp::RightAlign(range, 6) + "\t" + vp::RightAlign(node.freq, 6);
    if (family) line += "\t" + vp::RightAlign(node.famfreq, 6);
    if (run.settings.batchFiles) {
      line += "\t" + vp::RightAlign(node.filecount(1), 6);
    } else {
      const int files = FilesShown(run);
      for (int i = 1; i <= files && i <= kFileSlots; ++i) line += "\t" + vp::RightAlign(node.filecount(i), 6);
      if (files > kFileSlots) AppendLaterFiles(line, node, files, run.words.moreFiles);
    }
  }
  out.Line(line);
}

bool IsTypeEntry(const WordNode& n, int list) { return n.wordLength > 0 && n.list == list && n.freq > 0; }
bool IsFamilyEntry(const WordNode& n, int code) { return n.wordLength > 0 && n.list == code && n.famfreq > 0; }

// One in-order walk of every tree of a forest, reading each node where it lies.
void Gather(const ReportRun& run, std::int32_t root, bool family, ForestEntries& entries) {
  if (root == -1) return;
  NodeStore& store = run.words.store;
  // The reference is used again after the left subtree is done, so the store must not move or
  // change its nodes during the walk.
  const WordNode& node = store.Node(root, family ? "writefamlist" : "writetypelist");
  ++(root <= CACHE_LIMIT ? entries.cacheReads : entries.diskReads);
  Gather(run, node.left, family, entries);
  // Visiting left, node, right keeps each group in word order, and grouping by the node's own code
  // lets one walk serve all sections.
  if (node.wordLength > 0 && (family ? node.famfreq : node.freq) > 0) entries.byCode[node.list].push_back(root);
  Gather(run, node.right, family, entries);
}

// The entries in node order, for lists sorted by frequency.
void dumpsort(ReportRun& run, vp::TextWriter& out, int code) {
  WordNode node;
  for (std::int32_t n = 1; n <= run.words.store.nodecount; ++n) {
    run.words.store.ReadNode(n, node, "dump sort");
    if (code < 100) {
      if (IsTypeEntry(node, code)) WriteEntry(run, out, node, false);
    } else if (IsFamilyEntry(node, code)) {
      WriteEntry(run, out, node, true);
    }
  }
}

void WriteEntries(ReportRun& run, vp::TextWriter& out, int code, bool family, ForestEntries& entries) {
  NodeStore& store = run.words.store;
  // dumpsort tells types from families by `code` alone (100 and above are families), so `code` and
  // `family` must agree.
  if (!run.settings.sortByAlpha) {
    dumpsort(run, out, code);
    return;
  }
  // One flag covers the whole object, so types and families each need a ForestEntries of their
  // own.
  if (!entries.gathered) {
    const Roots& roots = family ? run.words.forests.familyRoots : run.words.forests.wordRoots;
    roots.ForEach([&](std::int32_t root) { Gather(run, root, family, entries); });
    entries.gathered = true;
  }
  store.accesses.Reads(entries.cacheReads, entries.diskReads);
  const auto group = entries.byCode.find(code);
  if (group == entries.byCode.end()) return;
  const std::vector<std::int32_t>& nodes = group->second;
  constexpr std::size_t kAhead = 16;  // the nodes lie scattered: start loading a few entries ahead
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    if (i + kAhead < nodes.size()) __builtin_prefetch(&store.Node(nodes[i + kAhead], "writetypelist"));
    // A copy, because WriteEntry sets `filerange` on the node it is given and the store must stay
    // as it is.
    WordNode entry = store.Node(nodes[i], family ? "writefamlist" : "writetypelist");
    WriteEntry(run, out, entry, family);
  }
}

}  // namespace

void WriteTypeList(ReportRun& run, vp::TextWriter& out, int list, ForestEntries& types) {
  out.Line();
  // TYPE and 26 blanks fill the 30 characters that WriteEntry gives the word.
  out.Line("TYPE" + std::string(26, ' ') + "\t DURAD\t  FREQ" + PerFileHeaders(run));
  WriteEntries(run, out, list, false, types);
  out.Line();
}

void WriteFamilyList(ReportRun& run, vp::TextWriter& out, int code, ForestEntries& families) {
  out.Line("\t DURAD\tTYFREQ\tFAFREQ" + PerFileHeaders(run));
  WriteEntries(run, out, code, true, families);
  out.Line();
}

std::string WritePercent(long long a, long long b) {
  // Avoids a division by zero. Otherwise the casts keep the fraction: 1 of 8 gives 12.50.
  if (b == 0) return vp::Fixed(0.0, 5, 2);
  return vp::Fixed(static_cast<double>(a) / static_cast<double>(b) * 100.0, 5, 2);
}

}  // namespace durad
