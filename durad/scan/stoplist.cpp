/*
 * Keeps a sorted list of normalised entries, fills it from a file, and applies it to counted
 * words. Marking runs over the store's nodes, so words must be counted and the list loaded first.
 */
#include "durad/scan/stoplist.h"

#include <algorithm>

#include "common/text.h"
#include "common/unicode.h"
#include "common/textio.h"

namespace durad {

void StopWords::Add(std::string word) {
  word.resize(WordHead(word).size());
  vp::UpperInPlace(word);
  const auto at = std::lower_bound(words_.begin(), words_.end(), word);
  if (at == words_.end() || *at != word) words_.insert(at, std::move(word));
}

bool StopWords::Contains(const std::string& word) const {
  // Cuts before upper-casing, in the same order as Add, so the search compares like with like.
  return std::binary_search(words_.begin(), words_.end(), vp::Upper(std::string(WordHead(word))));
}

vp::StreamDecoder LoadStopList(const std::string& name, StopWords& into, vp::ReadEncoding how) {
  vp::LineReader reader(name, how);
  std::vector<std::string> entries;
  std::string line;
  bool whole = true;
  while (reader.NextLineHead(line, kMaxWordBytes, whole)) {
    line.resize(WordHead(line).size());
    vp::UpperInPlace(line);
    entries.push_back(line);
  }
  // Sorting once keeps a large stop file linear-logarithmic to load.
  std::sort(entries.begin(), entries.end());
  entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
  // In sorted order, insertions into an empty list normally land at the end and shift nothing.
  for (auto& e : entries) into.Add(std::move(e));
  return reader.decoder();
}

std::int64_t ProcessStopWords(WordStore& words, const StopWords& stop) {
  std::int64_t tokens = 0;
  WordNode node;
  for (std::int32_t n = 1; n <= words.store.nodecount; ++n) {
    words.store.ReadNode(n, node, "process stop words");
    // Words already in a list keep it, so a second call adds no tokens for them.
    if (node.list != NoListNumber || !stop.Contains(std::string(node.word()))) continue;
    node.list = StopListNumber;
    words.store.WriteNode(n, node);
    --words.typesNotInLists;
    for (int slot = 1; slot <= kFileSlots; ++slot) tokens += node.filecount(slot);
    // Slot counts of 3 and 2 with 4 here add 9.
    tokens += words.moreFiles.TokensOf(n);
  }
  return tokens;
}

}  // namespace durad
