/*
 * Gathers per-node counts for one file at a time in a table indexed by node, then turns them into
 * entries searched by node. Counting only fills the table and a list of touched nodes; a change of
 * file or a query moves them into the entries. Sorting waits until a query, a sum or a renumbering
 * needs it, which is why const queries alter mutable state.
 */
#include "durad/store/morefiles.h"

#include <algorithm>
#include <map>

namespace durad {
namespace {

bool Before(const MoreFileCounts::Entry& a, const MoreFileCounts::Entry& b) {
  return a.node != b.node ? a.node < b.node : a.file < b.file;
}

}  // namespace

bool MoreFileCounts::Add(std::int32_t node, int file, std::int32_t count) {
  // A zero would leave the table cell at 0, so the node could be listed as touched twice and yield
  // an entry with no occurrences.
  if (count == 0) return true;
  if (file != file_) {
    CloseFile();
    file_ = file;
  }
  const auto n = static_cast<std::size_t>(node);
  if (n >= current_.size()) current_.resize(std::max(n + 1, current_.size() * 2), 0);
  if (current_[n] == 0) touched_.push_back(node);
  return AddToCount(current_[n], count);
}

void MoreFileCounts::CloseFile() const {
  for (const std::int32_t n : touched_) {
    std::int32_t& count = current_[static_cast<std::size_t>(n)];
    entries_.push_back({n, file_, count});
    // Only touched cells are reset, so closing a file costs its distinct nodes, not the whole
    // table.
    count = 0;
  }
  touched_.clear();
}

void MoreFileCounts::Settle() const {
  CloseFile();
  if (sorted_ == entries_.size()) return;
  // The new entries come file by file: ordered by node, each node's stay in file order.
  const auto middle = entries_.begin() + static_cast<std::ptrdiff_t>(sorted_);
  std::stable_sort(middle, entries_.end(), [](const Entry& a, const Entry& b) { return a.node < b.node; });
  std::inplace_merge(entries_.begin(), middle, entries_.end(), Before);
  // A file asked about before it ended has its later counts in entries of their own: one entry each.
  std::size_t kept = 0;
  // If file 70 is queried after 2 occurrences of node 5 and 3 more follow, {5,70,2} and {5,70,3}
  // become {5,70,5}.
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (kept > 0 && entries_[kept - 1].node == entries_[i].node && entries_[kept - 1].file == entries_[i].file) {
      AddToCount(entries_[kept - 1].count, entries_[i].count);
    } else {
      entries_[kept++] = entries_[i];
    }
  }
  entries_.resize(kept);
  sorted_ = entries_.size();
}

// The span points into entries_, so it holds only until the entries next change.
std::span<const MoreFileCounts::Entry> MoreFileCounts::Of(std::int32_t node) const {
  if (empty()) return {};
  Settle();
  const auto first = std::lower_bound(entries_.begin(), entries_.end(), node,
                                      [](const Entry& e, std::int32_t n) { return e.node < n; });
  auto last = first;
  while (last != entries_.end() && last->node == node) ++last;
  return {first, last};
}

std::int64_t MoreFileCounts::TokensOf(std::int32_t node) const {
  std::int64_t tokens = 0;
  for (const Entry& e : Of(node)) tokens += e.count;
  return tokens;
}

bool MoreFileCounts::AddSum(std::int32_t into, const std::vector<std::int32_t>& parts) {
  if (empty()) return true;
  Settle();
  std::map<std::int32_t, std::int32_t> byFile;
  bool whole = true;
  for (const std::int32_t part : parts) {
    for (const Entry& e : Of(part)) whole &= AddToCount(byFile[e.file], e.count);
  }
  // A node above every other keeps the entries in order; any other is put in order when next asked.
  const bool inOrder = entries_.empty() || entries_.back().node < into;
  // The map yields ascending files, so entries appended for a highest node are already sorted.
  for (const auto& [file, count] : byFile) entries_.push_back({into, file, count});
  if (inOrder) sorted_ = entries_.size();
  return whole;
}

void MoreFileCounts::Renumber(const std::vector<std::int32_t>& newNumber) {
  // Counts still in the table are indexed by old numbers, so they must become entries before the
  // mapping applies.
  Settle();
  std::size_t kept = 0;
  for (const Entry& e : entries_) {
    const auto n = static_cast<std::size_t>(e.node);
    if (n >= newNumber.size() || newNumber[n] == 0) continue;
    entries_[kept++] = {newNumber[n], e.file, e.count};
  }
  entries_.resize(kept);
  std::sort(entries_.begin(), entries_.end(), Before);
  sorted_ = entries_.size();
}

void MoreFileCounts::Clear() {
  entries_.clear();
  entries_.shrink_to_fit();
  sorted_ = 0;
  current_.clear();
  current_.shrink_to_fit();
  touched_.clear();
  file_ = 0;
}

}  // namespace durad
