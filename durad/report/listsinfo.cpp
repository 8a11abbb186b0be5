/*
 * Reads the settings text of a lists folder, a dictionary and a table of easier words, and answers
 * lookups in the last two. The Read functions find and load a file, and the Parse functions work
 * on its bytes alone. Dictionary and easier words are stored as valid UTF-8, NFC and upper case,
 * and lookups compare exactly, so callers must pass words in that same form. Failures come back as
 * text in the result, except that an unreadable dictionary is passed over silently.
 */
#include "durad/report/listsinfo.h"

#include <algorithm>
#include <sstream>

#include "common/files.h"
#include "common/ownfiles.h"
#include "common/unicode.h"

namespace durad {
namespace {

// Without a '#', find gives npos and substr keeps the whole line; a line of only a comment or
// blanks gives no fields.
std::vector<std::string> Fields(const std::string& line) {
  std::istringstream in(line.substr(0, line.find('#')));
  std::vector<std::string> fields;
  for (std::string f; in >> f;) fields.push_back(f);
  return fields;
}

// At most two digits get through, so stoi cannot throw. n is written even for a refused number
// such as 65, so use it only after true.
bool ListNumber(const std::string& text, int& n) {
  if (text.empty() || text.size() > 2 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  n = std::stoi(text);
  return n >= 1 && n <= 64;
}

}  // namespace

// A bad entry is reported and parsing goes on: "names 3 x 70" keeps 3 and reports both x and 70.
ListsInfo ParseListsInfo(const std::string& bytes, const std::string& name) {
  ListsInfo info;
  std::istringstream in(bytes);
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::vector<std::string> f = Fields(line);
    if (f.empty()) continue;
    auto problem = [&](const std::string& what) {
      info.problems.push_back(name + " line " + std::to_string(number) + ": " + what);
    };
    if (f[0] == "names" || f[0] == "marginal") {
      std::vector<int>& into = f[0] == "names" ? info.names : info.marginal;
      if (f.size() < 2) problem("\"" + f[0] + "\" names no list");
      for (std::size_t i = 1; i < f.size(); ++i) {
        int n = 0;
        if (ListNumber(f[i], n)) {
          into.push_back(n);
        } else {
          problem("\"" + f[i] + "\" is no list number (1 to 64)");
        }
      }
    } else if (f[0] == "dictionary") {
      if (f.size() < 2) problem("\"dictionary\" names no file");
      info.dictionaries.insert(info.dictionaries.end(), f.begin() + 1, f.end());
    } else if (f[0] == "easier") {
      if (f.size() != 2) problem("\"easier\" names no file, or more than one");
      // With several files the first is used despite the problem reported, and a later "easier"
      // line replaces an earlier one.
      if (f.size() >= 2) info.easier = f[1];
    } else {
      problem("\"" + f[0] + "\" is not understood (names, marginal, dictionary or easier)");
    }
  }
  return info;
}

// A file that isn't found is no problem and gives empty settings; one found but not read gives a
// problem.
ListsInfo ReadListsInfo(const std::string& folder) {
  const std::string path = vp::FindInDir(folder.empty() ? "./" : folder, kListsInfoFile);
  if (path.empty()) return {};
  std::string bytes;
  const std::string problem = vp::ReadOwnFile(path, bytes);
  if (!problem.empty()) {
    ListsInfo info;
    info.problems.push_back(std::string(kListsInfoFile) + " " + problem + ", not read");
    return info;
  }
  return ParseListsInfo(bytes, kListsInfoFile);
}

// The names are alternatives in order of preference: the first file that can be read is used
// alone, not merged with the others.
Dictionary ReadDictionary(const std::vector<std::string>& names, const std::string& folder) {
  Dictionary d;
  for (const std::string& name : names) {
    // A name with a slash is taken as a path as it stands, not looked up in the folder.
    const std::string path = name.find('/') != std::string::npos ? name : vp::FindInDir(folder.empty() ? "./" : folder, name);
    std::string bytes;
    if (path.empty() || !vp::ReadOwnFile(path, bytes).empty()) continue;
    std::istringstream in(bytes);
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.empty()) continue;
      std::string word = vp::ValidUtf8(line);
      vp::NormalizeNfc(word);
      word = vp::Upper(std::move(word));
      word.resize(vp::BytesOfChars(word, 30));  // as the texts' words are cut
      d.words.insert(std::move(word));
    }
    d.from = path;
    break;
  }
  return d;
}

EasierTable ParseEasier(const std::string& bytes) {
  EasierTable e;
  std::istringstream in(bytes);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    line = vp::ValidUtf8(line);
    vp::NormalizeNfc(line);
    std::vector<EasierWord> words;
    std::size_t at = line.find('\t');
    const std::string head = vp::Upper(line.substr(0, at));
    // Here `at` is the tab before a pair; it moves on before the pair is checked, so skipping a
    // bad pair cannot loop forever.
    while (at != std::string::npos) {
      const std::size_t from = at + 1;
      at = line.find('\t', from);
      const std::string pair = line.substr(from, at == std::string::npos ? std::string::npos : at - from);
      // The last blank parts word from list, so "very large 2" gives VERY LARGE in list 2.
      const std::size_t space = pair.rfind(' ');
      int list = 0;
      if (space == std::string::npos || space == 0 || !ListNumber(pair.substr(space + 1), list)) continue;
      words.push_back({vp::Upper(pair.substr(0, space)), list});
    }
    // The file gives each list's words most frequent first; lower lists first whatever its order.
    std::stable_sort(words.begin(), words.end(), [](const EasierWord& a, const EasierWord& b) { return a.list < b.list; });
    // A headword given twice keeps only its later line that has usable words.
    if (!head.empty() && !words.empty()) e.words[head] = std::move(words);
  }
  return e;
}

EasierTable ReadEasier(const std::string& name, const std::string& folder) {
  const std::string path = name.find('/') != std::string::npos ? name : vp::FindInDir(folder.empty() ? "./" : folder, name);
  std::string bytes;
  const std::string problem = path.empty() ? std::string("is missing") : vp::ReadOwnFile(path, bytes);
  if (!problem.empty()) {
    EasierTable e;
    e.problem = name + " " + problem + ", no easier words offered";
    return e;
  }
  return ParseEasier(bytes);
}

// The words are sorted by list, so when `most` cuts them short the lowest lists win.
std::vector<std::string> EasierTable::For(const std::string& headword, int known, std::size_t most) const {
  std::vector<std::string> out;
  const auto found = words.find(headword);
  if (found == words.end()) return out;
  for (const EasierWord& w : found->second) {
    if (out.size() >= most) break;
    if (w.list <= known) out.push_back(w.word);
  }
  return out;
}

// Forms before the headword are tried in order, and the first with a word within `known` answers
// alone.
std::vector<std::string> EasierTable::ForFamily(const std::string& headword, const std::vector<std::string>& forms,
                                                int known, std::size_t most) const {
  for (const std::string& form : forms) {
    if (form == headword) break;  // the headword's own line, below
    std::vector<std::string> out = For(form, known, most);
    if (!out.empty()) return out;
  }
  return For(headword, known, most);
}

bool KnownTo(const Dictionary& d, const std::string& word) {
  if (d.words.count(word)) return true;
  if (word.find('-') == std::string::npos) return false;
  // The `<=` lets an empty last part be seen: for "A-", `at` reaches 2, the size, and the word is
  // refused.
  for (std::size_t at = 0; at <= word.size();) {
    std::size_t end = word.find('-', at);
    if (end == std::string::npos) end = word.size();
    if (end == at || !d.words.count(word.substr(at, end - at))) return false;
    at = end + 1;
  }
  return true;
}

}  // namespace durad
