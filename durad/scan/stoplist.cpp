#include "durad/scan/stoplist.h"

#include <algorithm>

#include "common/files.h"
#include "common/text.h"
#include "common/textio.h"
#include "durad/run/context.h"

namespace durad {

void StopWords::Add(std::string word) {
  if (word.size() > kMaxWord) word.resize(kMaxWord);
  vp::UpperInPlace1252(word);
  const auto at = std::lower_bound(words_.begin(), words_.end(), word);
  if (at == words_.end() || *at != word) words_.insert(at, std::move(word));
}

bool StopWords::Contains(const std::string& word) const {
  return std::binary_search(words_.begin(), words_.end(), vp::Upper1252(word.substr(0, kMaxWord)));
}

vp::StreamDecoder LoadStopList(const std::string& name, StopWords& into, vp::ReadEncoding how) {
  vp::LineReader reader(name, how);
  std::vector<std::string> entries;
  std::string line;
  while (reader.Next(line)) {
    if (line.size() > kMaxWord) line.resize(kMaxWord);
    vp::UpperInPlace1252(line);
    entries.push_back(line);
  }
  // Sorting once keeps a large stop file linear-logarithmic to load.
  std::sort(entries.begin(), entries.end());
  entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
  for (auto& e : entries) into.Add(std::move(e));
  return reader.decoder();
}

void UseStopListClick(RunContext& run, bool checked) {
  run.stopWords.Clear();
  if (!checked) return;
  const std::string name = run.ui.ChooseFile(run.state.startDir, "Stop Files|*.txt|All files (*.*)|*.*");
  if (name.empty()) {
    run.ui.SetOptionState(Option::UseStopList, false);
    return;
  }
  if (!vp::IsFile(name)) {
    run.ui.Tell("File " + vp::DisplayName(name) + " does not exist");
    run.ui.SetOptionState(Option::UseStopList, false);
    return;
  }
  run.stopFileName = name;
  const vp::StreamDecoder read = LoadStopList(name, run.stopWords, run.ui.TextEncoding());
  run.stopListUnicode = read.unicode();
  NoteFileRead(run, name, read);
}

bool IsStopWord(const RunContext& run, const std::string& word) { return run.stopWords.Contains(word); }

void ProcessStopWords(RunContext& run) {
  WordNode node;
  for (std::int32_t n = 1; n <= run.words.store.nodecount; ++n) {
    run.words.store.ReadNode(n, node, "process stop words");
    if (node.list != NoListNumber || !run.stopWords.Contains(std::string(node.word()))) continue;
    node.list = StopListNumber;
    run.words.store.WriteNode(n, node);
    --run.words.typesNotInLists;
    long long tokens = 0;
    for (int slot = 1; slot <= MAX_FILES; ++slot) tokens += node.filecount(slot);
    run.totals.totalTokens -= tokens;
  }
}

}  // namespace durad
