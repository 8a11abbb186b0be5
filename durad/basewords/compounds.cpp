#include "durad/basewords/compounds.h"

#include <algorithm>
#include <vector>

#include "common/unicode.h"
#include "durad/store/wordnode.h"

namespace durad {
namespace {

class Unheard : public EntryProblems {
 public:
  void Report(const std::string&, const std::string&, int) override {}
};

}  // namespace

namespace {

// The word of an entry line as the readers take it (readentry after the
// line is upper-cased), the quick way for a line whose word and what comes
// before it are ASCII; false when the line needs the whole reading. `word` is
// empty for a line without one.
bool QuickEntryWord(const vp::CharClassTable& classes, const std::string& line, std::string& word) {
  word.clear();
  const auto up = [](unsigned char c) { return static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 32 : c); };
  std::size_t i = 0;
  for (; i < line.size(); ++i) {
    const auto c = static_cast<unsigned char>(line[i]);
    if (c >= 0x80) return false;
    if (classes.cls[up(c)] == 2) break;
  }
  for (; i < line.size(); ++i) {
    const auto c = static_cast<unsigned char>(line[i]);
    if (c >= 0x80) return false;
    if (classes.cls[up(c)] == 0) break;
    if (word.size() < kMaxWord) word += static_cast<char>(up(c));
  }
  return true;
}

// IndexLists of the `wanted` words, or of every word when it is null. The
// families are walked as nextheadword and nextmember walk them.
std::map<std::string, ListPlace, std::less<>> Index(const ListSyntax& syntax,
                                                    const std::vector<std::pair<int, std::vector<std::string>>>& lists,
                                                    const WantedWords* wanted) {
  Unheard unheard;  // the loading that follows tells them
  const ListSyntax quiet{syntax.classes, unheard, syntax.rules};
  // Lines of ASCII need no casing of the language and fold nothing.
  const bool quick = !syntax.rules || (!syntax.rules->ChangesBeforeUpper() && !syntax.rules->Folds({}));
  std::map<std::string, ListPlace, std::less<>> index;
  std::string word, head;
  BasewordEntry entry;
  for (const auto& [n, lines] : lists) {
    bool inFamily = false;  // the lines so far have a headword the loading keeps
    for (const std::string& line : lines) {
      const LineKind kind = ClassifyLine(line);
      if (kind == LineKind::Blank || kind == LineKind::Comment) continue;
      if (kind == LineKind::Member && !inFamily) continue;  // an orphan
      if (!quick || !QuickEntryWord(syntax.classes, line, word)) {
        word = readentry(quiet, UpperEntryLine(quiet, line), entry) ? entry.word : std::string();
      }
      if (kind == LineKind::Headword) {
        // A headword used twice is a fault of the lists, which loading tells;
        // here a second family of a wanted headword is passed over, as loading does.
        inFamily = !word.empty() && index.count(word) == 0;
        if (!inFamily) continue;
        head = word;
      }
      if (!word.empty() && (!wanted || wanted->count(word))) index.try_emplace(word, ListPlace{n, head});
    }
  }
  return index;
}

}  // namespace

std::map<std::string, ListPlace, std::less<>> IndexLists(const ListSyntax& syntax,
                                                         const std::vector<std::pair<int, std::vector<std::string>>>& lists,
                                                         const WantedWords& wanted) {
  return Index(syntax, lists, &wanted);
}

std::map<std::string, ListPlace, std::less<>> IndexLists(const ListSyntax& syntax,
                                                         const std::vector<std::pair<int, std::vector<std::string>>>& lists) {
  return Index(syntax, lists, nullptr);
}

std::vector<std::string> HyphenatedWords(WordStore& words) {
  std::vector<std::string> found;
  std::vector<std::int32_t> stack;
  WordNode node;
  // Each node read once; the words are put in order after.
  words.forests.wordRoots.ForEach([&](std::int32_t root) {
    if (root != -1) stack.push_back(root);
    while (!stack.empty()) {
      const std::int32_t at = stack.back();
      stack.pop_back();
      words.store.ReadNode(at, node, "HyphenatedWords");
      if (node.word().find('-') != std::string_view::npos) found.emplace_back(node.word());
      if (node.left != -1) stack.push_back(node.left);
      if (node.right != -1) stack.push_back(node.right);
    }
  });
  std::sort(found.begin(), found.end(), vp::TextLess());
  return found;
}

WantedWords WordsAndParts(const std::vector<std::string>& hyphenated) {
  WantedWords wanted;
  for (const std::string& word : hyphenated) {
    wanted.insert(word);
    for (std::size_t begin = 0;;) {
      const std::size_t end = word.find('-', begin);
      wanted.insert(word.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
      if (end == std::string::npos) break;
      begin = end + 1;
    }
  }
  return wanted;
}

bool CompoundPlace(const vp::WordRules& rules, const std::map<std::string, ListPlace, std::less<>>& index,
                   std::string_view word, ListPlace& place) {
  std::vector<std::string_view> parts;
  for (std::size_t begin = 0;;) {
    const std::size_t end = word.find('-', begin);
    parts.push_back(word.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin));
    if (end == std::string_view::npos) break;
    begin = end + 1;
  }
  if (parts.size() < 2) return false;
  bool anyContent = false;
  for (const std::string_view part : parts) anyContent |= rules.functionWords.count(part) == 0;
  const ListPlace* best = nullptr;
  for (const std::string_view part : parts) {
    const auto found = index.find(part);
    if (part.empty() || found == index.end()) return false;  // every part must be listed
    const bool content = !anyContent || rules.functionWords.count(part) == 0;
    if (content && (best == nullptr || found->second.list > best->list)) best = &found->second;
  }
  place = *best;
  return true;
}

CompoundMembers FindCompounds(const std::vector<std::string>& hyphenated, const vp::WordRules& rules,
                              const std::map<std::string, ListPlace, std::less<>>& index) {
  CompoundMembers members;
  for (const std::string& word : hyphenated) {
    ListPlace place;
    if (index.find(word) == index.end() && CompoundPlace(rules, index, word, place)) {
      members[{place.list, place.headword}].push_back(word);
    }
  }
  return members;
}

}  // namespace durad
