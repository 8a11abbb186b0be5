/*
 * Finds the .aff and .dic pair of a dictionary and puts the hunspell library and the affix rules
 * behind one LemmaSource. Words come in and go out as UTF-8; a Recoder turns them into the
 * dictionary's own encoding for each call to the library. Stems asks the library, while Forms
 * makes candidates with AffixRules and keeps those the library accepts. The two share a map of
 * compounds that Stems fills, so the forms of a compound can be had only after Stems of the same
 * object has met it.
 */
#include "durad/lemmas/dictionary.h"

#include <dirent.h>
#include <limits.h>
#include <stdlib.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <unordered_map>

#include "common/encoding.h"
#include "common/files.h"
#include "common/ownfiles.h"
#include "common/textio.h"
#include "common/unicode.h"
#include "durad/lemmas/affixes.h"

#if VP_HAVE_HUNSPELL
#include <iconv.h>

#include <hunspell/hunspell.hxx>
#endif

namespace durad {
namespace {

// The size test comes first: without it the subtraction would wrap round for a text shorter than
// the ending.
bool EndsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// The .aff and .dic of `name`, or "" for both when there are none.
std::pair<std::string, std::string> Locate(const std::string& name, std::vector<std::string>& tried) {
  std::vector<std::string> bases;
  // A slash or one of the two endings makes the name a path, and the folders are then not
  // searched: "./de_DE.aff" is cut by four characters to "./de_DE".
  if (name.find('/') != std::string::npos || EndsWith(name, ".dic") || EndsWith(name, ".aff")) {
    bases.push_back(EndsWith(name, ".dic") || EndsWith(name, ".aff") ? name.substr(0, name.size() - 4) : name);
  } else {
    for (const std::string& folder : DictionaryFolders()) bases.push_back(folder + "/" + name);
  }
  // The first base with both files wins, so a folder holding only one of the two is passed over.
  // The .dic path alone is noted for the error message.
  for (const std::string& base : bases) {
    tried.push_back(base + ".dic");
    if (vp::IsFile(base + ".aff") && vp::IsFile(base + ".dic")) return {base + ".aff", base + ".dic"};
  }
  return {"", ""};
}

// The file's bytes, read from where its links lead (the system's dictionaries
// are links among themselves), with the checks of the program's own reads.
std::string ReadDictionaryFile(const std::string& path) {
  char real[PATH_MAX];
  if (::realpath(path.c_str(), real) == nullptr) throw vp::IoErrorFromErrno("Cannot read the dictionary", path);
  std::string bytes;
  // An empty answer means the bytes were read; otherwise it is the end of the sentence thrown
  // below.
  const std::string problem = vp::ReadOwnFile(real, bytes);
  if (!problem.empty()) throw vp::IoError("The dictionary " + vp::DisplayName(path) + " " + problem);
  return bytes;
}

// The encoding an .aff file names on its SET line; ISO8859-1 when it names none.
std::string SetOf(const std::string& aff) {
  // "SET " counts only at the start of a line, or at offset 3 after a UTF-8 byte order mark; a
  // match inside a comment or a word is passed over. From "SET UTF-8\r\n" the name runs from 4 to
  // 9, where the carriage return ends it.
  for (std::size_t at = aff.find("SET "); at != std::string::npos; at = aff.find("SET ", at + 1)) {
    if (at != 0 && aff[at - 1] != '\n' && !(at == 3 && aff.rfind("\xEF\xBB\xBF", 0) == 0)) continue;
    const std::size_t from = aff.find_first_not_of(' ', at + 4);
    const std::size_t end = aff.find_first_of(" \t\r\n", from);
    return aff.substr(from, end == std::string::npos ? std::string::npos : end - from);
  }
  return "ISO8859-1";
}

#if VP_HAVE_HUNSPELL

// Between UTF-8 and the dictionary's own encoding, through iconv.
class Recoder {
 public:
  explicit Recoder(std::string encoding) {
    std::transform(encoding.begin(), encoding.end(), encoding.begin(), ::toupper);
    // A UTF-8 dictionary needs no iconv: the descriptors stay unopened, which is why the
    // destructor returns early for it.
    utf8_ = encoding == "UTF-8" || encoding == "UTF8";
    if (utf8_) return;
    // "MICROSOFT-CP1251" loses its first ten characters and becomes "CP1251", a name iconv takes.
    if (encoding.rfind("MICROSOFT-", 0) == 0) encoding = encoding.substr(10);  // hunspell's name for CP1251 ...
    if (encoding == "TIS620-2533") encoding = "TIS-620";
    in_ = ::iconv_open("UTF-8", encoding.c_str());
    out_ = ::iconv_open(encoding.c_str(), "UTF-8");
    if (in_ == reinterpret_cast<iconv_t>(-1) || out_ == reinterpret_cast<iconv_t>(-1)) {
      throw std::invalid_argument("the dictionary's encoding " + encoding + " is not known here");
    }
  }
  ~Recoder() {
    if (utf8_) return;
    ::iconv_close(in_);
    ::iconv_close(out_);
  }
  // A copy would hold the same two descriptors and close them a second time.
  Recoder(const Recoder&) = delete;
  Recoder& operator=(const Recoder&) = delete;
  bool ToUtf8(const std::string& text, std::string& out) const {
    return utf8_ ? (out = text, true) : Convert(in_, text, out);
  }
  bool FromUtf8(const std::string& text, std::string& out) const {
    return utf8_ ? (out = text, true) : Convert(out_, text, out);
  }

 private:
  // False when iconv stops at bytes it cannot convert; `out` then still has its padding and must
  // not be used. The descriptor carries state between calls, so one Recoder cannot serve two
  // threads at once.
  static bool Convert(iconv_t how, const std::string& text, std::string& out) {
    // Four bytes of output for each byte of input, and a few to spare, so that one call is enough.
    out.assign(text.size() * 4 + 8, '\0');
    char* from = const_cast<char*>(text.data());
    std::size_t left = text.size(), room = out.size();
    char* to = out.data();
    ::iconv(how, nullptr, nullptr, nullptr, nullptr);
    // The call with null pointers just above resets the descriptor, which an earlier text that
    // failed may have left in the middle of a character.
    if (::iconv(how, &from, &left, &to, &room) == static_cast<std::size_t>(-1)) return false;
    // iconv counts `room` down as it writes, so what is left of it is the unused tail.
    out.resize(out.size() - room);
    return true;
  }
  bool utf8_ = true;
  iconv_t in_{}, out_{};
};

class HunspellLemmas : public LemmaSource {
 public:
  // The members are built in the order they are declared: the bytes give the encoding, the
  // encoding the recoder, and the recoder the UTF-8 text the rules are read from.
  HunspellLemmas(const std::string& name, const std::string& aff, const std::string& dic)
      : name_(name),
        affBytes_(ReadDictionaryFile(aff)),
        recoder_(SetOf(affBytes_)),
        rules_(Utf8Text(affBytes_, "the affix file " + aff)) {
    rules_.ReadWords(Utf8Text(ReadDictionaryFile(dic), "the dictionary " + dic));
    char realAff[PATH_MAX], realDic[PATH_MAX];
    if (::realpath(aff.c_str(), realAff) == nullptr || ::realpath(dic.c_str(), realDic) == nullptr) {
      throw vp::IoErrorFromErrno("Cannot read the dictionary", dic);
    }
    // The library reads the two files again by itself, in their own encoding, from the resolved
    // paths.
    speller_ = std::make_unique<Hunspell>(realAff, realDic);
    affBytes_.clear();
  }
  std::string Name() const override { return "the hunspell dictionary " + name_; }
  std::vector<std::string> Stems(const std::string& word) override {
    std::string own;
    if (!recoder_.FromUtf8(word, own) || !speller_->spell(own)) return {};  // a word it does not know has no stem
    std::vector<std::string> stems = speller_->stem(own);
    // A compound the dictionary accepts has no stem, or the stem of its first
    // part (German: FUSSBALLSPIELER gives BALL): its lemma is the compound
    // with its last part's stem instead.
    if (stems.empty() || IsCompound(own)) {
      // When no split gives a stem, whatever the library answered is kept.
      if (std::vector<std::string> compound = CompoundStems(own); !compound.empty()) stems = std::move(compound);
    }
    return Utf8(stems);
  }
  std::vector<std::string> Forms(const std::string& stem) override {
    std::vector<std::string> forms;
    if (const auto compound = compounds_.find(stem); compound != compounds_.end()) {
      // The last part's forms are made and checked on their own, then the first part is put before
      // each; the whole is not checked again. The recursion ends because the last part's stem is
      // shorter than the compound's.
      for (const std::string& form : Forms(compound->second.second)) forms.push_back(compound->second.first + form);
      return forms;
    }
    std::string own;
    // The rules alone can make forms the dictionary forbids, so each candidate goes through the
    // speller.
    for (const std::string& form : rules_.Forms(stem)) {
      if (recoder_.FromUtf8(form, own) && speller_->spell(own)) forms.push_back(form);
    }
    return forms;
  }

 private:
  // Parts that make a compound are at least this many bytes long.
  static constexpr std::size_t kPart = 3;

  bool IsCompound(const std::string& word) {
    // The library's analysis has a "pa:" field for each part of a compound; two of them in one
    // analysis are asked for.
    for (const std::string& analysis : speller_->analyze(word)) {
      const std::size_t first = analysis.find(" pa:");
      if (first != std::string::npos && analysis.find(" pa:", first + 1) != std::string::npos) return true;
    }
    return false;
  }
  // The longest last part that has stems of its own, after a first part: the
  // compound's stems, each the first part and a stem of the last, kept to
  // make their forms from the last part's.
  std::vector<std::string> CompoundStems(const std::string& word) {
    std::vector<std::string> stems;
    // The cut moves rightwards and stops at the first one that gives stems, which makes the last
    // part the longest. In the 15 bytes of FUSSBALLSPIELER it can stand from 3 to 12.
    for (std::size_t cut = kPart; cut + kPart <= word.size() && stems.empty(); ++cut) {
      if ((static_cast<unsigned char>(word[cut]) & 0xC0) == 0x80) continue;  // inside a UTF-8 character
      const std::string head = word.substr(0, cut);
      for (const std::string& last : speller_->stem(word.substr(cut))) {
        std::string headUtf8, lastUtf8;
        if (!recoder_.ToUtf8(head, headUtf8) || !recoder_.ToUtf8(last, lastUtf8)) continue;
        // The map is in UTF-8, as Forms is asked, while the stems returned stay in the
        // dictionary's encoding until Stems recodes them. A compound already in the map keeps its
        // first split.
        compounds_.emplace(headUtf8 + lastUtf8, std::make_pair(headUtf8, lastUtf8));
        stems.push_back(head + last);
      }
    }
    return stems;
  }
  // A stem that cannot be recoded is dropped without an error, unlike a whole file in Utf8Text.
  std::vector<std::string> Utf8(const std::vector<std::string>& own) const {
    std::vector<std::string> out;
    std::string text;
    for (const std::string& s : own) {
      if (recoder_.ToUtf8(s, text)) out.push_back(text);
    }
    return out;
  }
  // Called while the members are still being built, so it may use recoder_ and nothing declared
  // after it.
  std::string Utf8Text(const std::string& bytes, const std::string& what) const {
    std::string text;
    if (!recoder_.ToUtf8(bytes, text)) {
      throw std::invalid_argument(vp::DisplayName(what) + " is not in the encoding its SET names");
    }
    return text;
  }
  std::string name_;
  // Must stay before recoder_ and rules_, which are built from it; emptied once they are.
  std::string affBytes_;
  Recoder recoder_;
  AffixRules rules_;
  std::unique_ptr<Hunspell> speller_;
  std::unordered_map<std::string, std::pair<std::string, std::string>> compounds_;  // stem -> first part, last's stem
};

#endif

}  // namespace

std::vector<std::string> DictionaryFolders() {
  return {"/usr/share/hunspell", "/usr/share/myspell", "/usr/share/myspell/dicts"};
}

std::shared_ptr<LemmaSource> OpenDictionary(const std::string& name) {
  std::vector<std::string> tried;
  // Locate gives both paths or neither, so testing one of them is enough.
  const auto [aff, dic] = Locate(name, tried);
  if (aff.empty()) {
    std::string where;
    for (const std::string& t : tried) where += (where.empty() ? "" : ", ") + vp::DisplayName(t);
    throw std::invalid_argument("no dictionary " + name + " (no .aff and .dic pair at " + where + ")");
  }
#if VP_HAVE_HUNSPELL
  return std::make_shared<HunspellLemmas>(name, aff, dic);
#else
  throw std::runtime_error("this durad was built without the hunspell library: no dictionary can be used");
#endif
}

std::vector<std::string> InstalledDictionaries() {
  // The set does the sorting and drops a name found in more than one folder.
  std::set<std::string> names;
  for (const std::string& folder : DictionaryFolders()) {
    DIR* d = ::opendir(folder.c_str());
    // A folder that cannot be opened is skipped, since few machines have them all.
    if (d == nullptr) continue;
    while (const dirent* e = ::readdir(d)) {
      const std::string file = e->d_name;
      if (!EndsWith(file, ".dic") || file[0] == '.') continue;
      const std::string base = file.substr(0, file.size() - 4);
      if (vp::IsFile(folder + "/" + base + ".aff")) names.insert(base);
    }
    ::closedir(d);
  }
  return {names.begin(), names.end()};
}

}  // namespace durad
