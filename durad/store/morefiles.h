// The counts of input files 65 and on, which a node's 64 slots cannot hold:
// one entry for each node and file it occurs in, so that a run of many texts
// grows with the (type, text) pairs it meets, never with texts x types. A run
// of 64 texts or fewer puts nothing here.
//
// The run reads its files one after another, and so counts them: a file's
// counts gather in a table by node, and join the entries when a later file
// begins or when the entries are first asked for.
// REQUIRES: external synchronization; a query may settle the file being counted.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "durad/store/wordnode.h"

namespace durad {

class MoreFileCounts {
 public:
  struct Entry {
    std::int32_t node;
    std::int32_t file;  // above kFileSlots
    std::int32_t count;
  };

  // Adds `count` occurrences of node `node` in file `file` (above kFileSlots,
  // and no file before the one of the last call). False when the count
  // stopped at the largest it holds.
  bool Add(std::int32_t node, int file, std::int32_t count);

  // Nothing is kept: every count of the run is in the nodes' slots.
  bool empty() const { return entries_.empty() && touched_.empty(); }
  // The (node, file) pairs kept: what the counts cost, 12 bytes each.
  std::size_t pairs() const { return entries_.size() + touched_.size(); }
  // The entries of node `node`, in file order (counts above 0 only).
  std::span<const Entry> Of(std::int32_t node) const;
  // The files past the slots that node `node` occurs in, and its tokens there.
  int RangeOf(std::int32_t node) const { return static_cast<int>(Of(node).size()); }
  std::int64_t TokensOf(std::int32_t node) const;

  // Gives node `into`, which has no entries yet, the sums file by file of the
  // entries of `parts` (a family of its members). False when a sum stopped
  // at the largest a count holds.
  bool AddSum(std::int32_t into, const std::vector<std::int32_t>& parts);
  // The nodes were moved (sorted): node n is now node newNumber[n]; a node
  // beyond newNumber, or mapped to 0, is gone and its entries with it.
  void Renumber(const std::vector<std::int32_t>& newNumber);

  void Clear();

 private:
  void CloseFile() const;  // the file being counted joins the entries
  void Settle() const;     // ... and the entries are put in order

  // By node, then file, up to sorted_; then entries to be put in order.
  mutable std::vector<Entry> entries_;
  mutable std::size_t sorted_ = 0;
  // The file being counted: its count by node, and the nodes it has counted.
  mutable std::vector<std::int32_t> current_;
  mutable std::vector<std::int32_t> touched_;
  int file_ = 0;
};

// Node `node`'s count in input file `file` (1-based), wherever it is kept.
inline std::int32_t CountInFile(const WordNode& node, int file, const MoreFileCounts& more) {
  if (file <= kFileSlots) return node.filecount(file);
  const std::span<const MoreFileCounts::Entry> in = more.Of(node.number);
  const auto at = std::lower_bound(in.begin(), in.end(), file,
                                   [](const MoreFileCounts::Entry& e, int f) { return e.file < f; });
  return at != in.end() && at->file == file ? at->count : 0;
}

// Its counts in files 1 to `files`, each in turn given to `out.push_back`.
template <typename Counts>
void AppendFileCounts(const WordNode& node, int files, const MoreFileCounts& more, Counts& out) {
  for (int slot = 1; slot <= files && slot <= kFileSlots; ++slot) out.push_back(node.filecount(slot));
  int file = kFileSlots + 1;
  if (files < file) return;
  for (const MoreFileCounts::Entry& e : more.Of(node.number)) {
    if (e.file > files) break;
    for (; file < e.file; ++file) out.push_back(0);
    out.push_back(e.count);
    ++file;
  }
  for (; file <= files; ++file) out.push_back(0);
}

}  // namespace durad
