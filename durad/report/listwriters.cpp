#include "durad/report/listwriters.h"

#include "common/text.h"
#include "durad/report/sort.h"
#include "durad/basewords/runrecords.h"

namespace durad {
namespace {

int FilesShown(const RunRecords& run) {
  const int f = run.state.fileNumber;
  return f > MAX_FILES ? MAX_FILES : f;
}

std::string PerFileHeaders(const RunRecords& run) {
  if (run.settings.batchFiles) return "\t    F1";
  std::string out;
  for (int i = 1; i <= FilesShown(run); ++i) out += "\t    F" + std::to_string(i);
  return out;
}

void WriteEntry(RunRecords& run, WordNode& node, bool family) {
  const int range = RangeOf(run, node);
  node.filerange = range;
  auto& table = family ? run.totals.FamDuradTab : run.totals.TypeDuradTab;
  if (range >= 1 && range <= MAX_FILES) ++table[static_cast<std::size_t>(range)];
  std::string line(node.word());
  if (run.settings.writeNumbers) {
    const std::size_t len = line.size();
    line.append(len < 30 ? 30 - len : 1, ' ');
    line += "\t" + vp::RightAlign(range, 6) + "\t" + vp::RightAlign(node.freq, 6);
    if (family) line += "\t" + vp::RightAlign(node.famfreq, 6);
    if (run.settings.batchFiles) {
      line += "\t" + vp::RightAlign(node.filecount(1), 6);
    } else {
      for (int i = 1; i <= FilesShown(run); ++i) line += "\t" + vp::RightAlign(node.filecount(i), 6);
    }
  }
  run.listFile.Line(line);
}

bool IsTypeEntry(const WordNode& n, int list) { return n.wordLength > 0 && n.list == list && n.freq > 0; }
bool IsFamilyEntry(const WordNode& n, int code) { return n.wordLength > 0 && n.list == code && n.famfreq > 0; }

void WriteEntries(RunRecords& run, int code, bool family) {
  if (run.settings.sortByAlpha) {
    for (int c = 1; c <= 255; ++c) {
      const auto root = family ? run.words.forests.familyRoots[static_cast<std::size_t>(c)]
                               : run.words.forests.wordRoots[static_cast<std::size_t>(c)];
      if (family) {
        writefamlist(run, root, code);
      } else {
        writetypelist(run, root, code);
      }
    }
  } else {
    dumpsort(run, code);
  }
}

}  // namespace

void WriteTypeList(RunRecords& run, int list) {
  run.listFile.Line();
  run.listFile.Line("TYPE" + std::string(26, ' ') + "\t DURAD\t  FREQ" + PerFileHeaders(run));
  WriteEntries(run, list, false);
  run.listFile.Line();
}

void WriteFamilyList(RunRecords& run, int code) {
  run.listFile.Line("\t DURAD\tTYFREQ\tFAFREQ" + PerFileHeaders(run));
  WriteEntries(run, code, true);
  run.listFile.Line();
}

void writetypelist(RunRecords& run, std::int32_t root, int list) {
  if (root == -1) return;
  WordNode node;
  run.words.store.ReadNode(root, node, "writetypelist");
  writetypelist(run, node.left, list);
  if (IsTypeEntry(node, list)) WriteEntry(run, node, false);
  writetypelist(run, node.right, list);
}

void writefamlist(RunRecords& run, std::int32_t root, int code) {
  if (root == -1) return;
  WordNode node;
  run.words.store.ReadNode(root, node, "writefamlist");
  writefamlist(run, node.left, code);
  if (IsFamilyEntry(node, code)) WriteEntry(run, node, true);
  writefamlist(run, node.right, code);
}

void dumpsort(RunRecords& run, int code) {
  WordNode node;
  for (std::int32_t n = 1; n <= run.words.store.nodecount; ++n) {
    run.words.store.ReadNode(n, node, "dump sort");
    if (code < 100) {
      if (IsTypeEntry(node, code)) WriteEntry(run, node, false);
    } else if (IsFamilyEntry(node, code)) {
      WriteEntry(run, node, true);
    }
  }
}

std::string WritePercent(long long a, long long b) {
  if (b == 0) return vp::Fixed(0.0, 5, 2);
  return vp::Fixed(static_cast<double>(a) / static_cast<double>(b) * 100.0, 5, 2);
}

}  // namespace durad
