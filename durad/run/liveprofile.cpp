/*
 * Profiles a text held in memory by taking it through the steps of a run on a file. The text
 * becomes the bytes of a saved file, a memory file hands these to the text pass, and the words
 * counted are placed on the lists and gathered into a ProfileData for one text. Follow must have
 * read the lists before Profile can give a profile; Profile itself changes nothing in the
 * profiler, so it can be called again for each new state of the text. Saving and counting lost
 * characters start from the same normalized lines, so they agree with what is profiled.
 */
#include "durad/run/liveprofile.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "common/files.h"
#include "common/replacement.h"
#include "common/text.h"
#include "common/unicode.h"
#include "durad/report/needs.h"
#include "durad/run/livelists.h"
#include "durad/report/htmlreport.h"
#include "durad/scan/textpass.h"
#include "durad/store/wordstore.h"
#include "durad/store/wordcache.h"
#include "durad/store/wordnode.h"

namespace durad {
namespace {

// The lines of the file, in UTF-8: what vp::ReplacementFile is given to write.
std::string FileLines(const std::string& text) {
  // "a\n\nb" gives "a", an empty line and "b", each with CR LF. "a\n" gives one line only, as the
  // loop ends once `at` reaches the size, and an empty text gives no bytes at all.
  std::string lines;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = vp::ValidUtf8(std::string_view(text).substr(at, end - at));
    vp::NormalizeNfc(line);
    lines += line;
    lines += "\r\n";
    at = end + 1;
  }
  return lines;
}


// The bytes in a file of memory that has no name in any folder, for the
// text pass, which reads a file as it reads any other.
class MemoryFile {
 public:
  explicit MemoryFile(const std::string& bytes) : fd_(::memfd_create("durad-live-text", MFD_CLOEXEC)) {
    if (fd_ < 0) throw vp::IoErrorFromErrno("Cannot hold", "the text");
    for (std::size_t at = 0; at < bytes.size();) {
      // A write may take fewer bytes than asked, so the loop goes on from where it stopped; an
      // interrupted one is tried again.
      const ssize_t n = ::write(fd_, bytes.data() + at, bytes.size() - at);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) throw vp::IoErrorFromErrno("Cannot hold", "the text");
      at += static_cast<std::size_t>(n);
    }
  }
  ~MemoryFile() { ::close(fd_); }
  // The object owns the descriptor: a copy would close it a second time.
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;
  // A name that opens it anew, from its start.
  std::string path() const { return "/proc/self/fd/" + std::to_string(fd_); }

 private:
  int fd_;
};

// A text as a run has read it once its pass is over (ReadInputFile): its
// words and their tokens in word order, its head, diversity and capitals.
struct ReadText {
  // When this is set the other fields are left empty, since the pass is not counted.
  bool wordPerfect = false;  // a run skips it
  std::vector<std::pair<std::string, long long>> words;
  TextHead head;
  std::optional<vp::Diversity> diversity;
  TextCapitals capitals;
};

// Reads `bytes` as a run reads a text file: with the run's own text pass,
// into a store of its own that holds every record in memory.
ReadText ReadIntoStore(const std::string& bytes, const RunSettings& s, const LiveLists& lists) {
  ReadText read;
  // The pass opens the text by a name that goes through this object's descriptor, so the object is
  // declared before the pass and outlives it.
  const MemoryFile file(bytes);
  TextPassOptions options;
  options.encoding = s.textEncoding;
  options.ignoreAngle = s.ignoreAngle;
  options.keepHead = kColouredTextBytes;
  std::vector<vp::TokenTypes> tokenTypes;
  // The pass fills tokenTypes and capitals through these pointers; they may be moved from only
  // after Count has returned.
  options.tokenTypes = &tokenTypes;
  std::vector<CapitalsPiece> capitals;
  options.capitals = &capitals;
  options.rules = lists.rules();
  TextPass pass(file.path(), lists.classes(), options);
  if (pass.IsWordPerfect()) {
    read.wordPerfect = true;
    return read;
  }
  auto words = std::make_unique<WordStore>();
  words->store.OpenStoreInMemory();
  words->store.depth = 0;
  words->Reset();
  pass.Count(*words, [](long long) {});
  read.head = {pass.head(), pass.headCut()};
  read.diversity = vp::MeasureDiversity(std::move(tokenTypes));
  read.capitals = JoinedCapitals(std::move(capitals));
  NodeStore& store = words->store;
  // Records are numbered from 1, and nodecount is itself a valid number. Those without a word or
  // with no occurrences are passed over.
  for (std::int32_t n = 1; n <= store.nodecount; ++n) {
    const WordNode& node = store.Node(n, "live profile");
    if (node.wordLength > 0 && node.freq > 0) read.words.emplace_back(std::string(node.word()), node.freq);
  }
  std::sort(read.words.begin(), read.words.end(), [](const auto& a, const auto& b) { return CompareWords(a.first, b.first) < 0; });
  return read;
}

}  // namespace

// Automatic reading falls under the default and gives UTF-8. UTF-16 is written little-endian.
vp::FileEncoding LiveFileEncoding(vp::ReadEncoding texts) {
  switch (texts) {
    case vp::ReadEncoding::Windows1252: return vp::FileEncoding::Windows1252;
    case vp::ReadEncoding::Utf16: return vp::FileEncoding::Utf16Le;
    default: return vp::FileEncoding::Utf8;
  }
}

std::string LiveFileBytes(const std::string& text, vp::FileEncoding encoding) {
  const std::string lines = FileLines(text);
  std::string bytes(vp::ByteOrderMark(encoding));
  // The lines are UTF-8 already, so both UTF-8 forms need no conversion; they differ only in the
  // mark put before them.
  if (encoding == vp::FileEncoding::Utf8 || encoding == vp::FileEncoding::Utf8Bom) return bytes + lines;
  return bytes + vp::EncodeFromUtf8(lines, encoding);
}

// Only Windows-1252 can lose characters; the other encodings hold all of Unicode. The count is
// made on the normalized lines: an "e" followed by a combining acute accent becomes one character
// that Windows-1252 has, and is not counted as lost.
std::size_t LostCharacters(const std::string& text, vp::FileEncoding encoding) {
  if (encoding != vp::FileEncoding::Windows1252) return 0;
  const std::string lines = FileLines(text);
  std::size_t lost = 0;
  const char* p = lines.data();
  const char* end = p + lines.size();
  while (p < end) {
    int length = 1;
    const std::uint32_t cp = vp::DecodeUtf8At(p, end, length);
    if (!vp::To1252(cp)) ++lost;
    p += length;
  }
  return lost;
}

// Refusals known beforehand are returned as text before anything is begun. The lines are handed
// over in UTF-8, as Begin has been told the encoding to write, and Commit must come last.
std::string SaveLiveText(const std::string& path, const std::string& text, vp::FileEncoding encoding) {
  if (vp::IsDirectory(path)) return vp::DisplayName(path) + " is a folder";
  if (const std::string problem = vp::ReplacementProblem(path); !problem.empty()) return vp::DisplayName(path) + " " + problem;
  vp::ReplacementFile file;
  file.Begin(path, encoding);
  file.Write(FileLines(text));
  file.Commit();
  return {};
}

LiveProfiler::LiveProfiler() = default;
LiveProfiler::~LiveProfiler() = default;

bool LiveProfiler::Follow(const RunRequest& request) {
  // Taken before the test of the lists, so that a new learners' level counts at the next Profile
  // even when no list is read again and false is returned.
  settings_ = request.settings;
  if (lists_ && !lists_->Changed(request)) return false;
  lists_ = LiveLists::Read(request);
  return true;
}

// Each early return leaves live.profile null with a problem recorded, so ok() is false. A Word
// Perfect text is no such case: it gets a note and a profile without words.
LiveProfile LiveProfiler::Profile(const std::string& text, const std::string& name) const {
  LiveProfile live;
  if (!lists_) {
    live.problems.push_back("No lists read yet");
    return live;
  }
  const LiveLists& lists = *lists_;
  const RunSettings& s = settings_;
  // A level beyond the lists would give a coverage that means nothing (startpass).
  const int listsInUse = s.anyBaseOn ? lists.listCount() : 0;
  // With three lists in use and a level of 5, the message says the learners know lists 1 to 5 but
  // the run has 3 lists. With no base list on, any level above 0 is refused.
  if (s.knownLists > listsInUse && lists.listCount() <= MAX_LISTS) {
    live.problems.push_back("Learners know lists 1 to " + std::to_string(s.knownLists) + ", but the run has " +
                            (listsInUse == 0 ? std::string("no lists in use") : std::to_string(listsInUse) + " lists") +
                            ", cannot run");
    return live;
  }
  live.problems = lists.problems();
  if (!live.problems.empty()) return live;
  live.notes = lists.notes();
  live.classes = lists.classes();

  ReadText read = ReadIntoStore(LiveFileBytes(text, LiveFileEncoding(s.textEncoding)), s, lists);
  if (read.wordPerfect) live.notes.push_back("The text begins as a Word Perfect document does: a run skips it");
  // These pointers lead into read.words, which must not change while they are used. words, counts
  // and the results of Place share one index.
  std::vector<const std::string*> words;
  std::vector<long long> counts;
  for (const auto& [word, count] : read.words) {
    words.push_back(&word);
    counts.push_back(count);
  }
  PlacedWords placed = lists.Place(words, counts);
  live.totals = placed.totals;
  live.typesNotInLists = placed.typesNotInLists;

  // The profile as CollectProfile gathers it from a run's store.
  auto p = std::make_shared<ProfileData>();
  p->files.push_back(vp::DisplayName(name));
  p->heads.push_back(read.head);
  p->diversity.push_back(read.diversity);
  // An absolute name is kept, a relative one gets the current folder before it, and an empty one
  // gives an empty link.
  p->textLinks.push_back(!name.empty() && name[0] == '/' ? name : name.empty() ? std::string() : vp::CurrentDirWithSlash() + name);
  p->knownLists = s.knownLists;
  p->namesKnown = s.namesKnown;
  p->listCount = lists.listCount();
  p->ignoreAngle = s.ignoreAngle;
  // One entry more than there are lists, so that list n stands at index n. In fileTokens, index 0
  // takes the words of no list; in the figures, offList does.
  p->lists.assign(static_cast<std::size_t>(p->listCount) + 1, {});
  p->listFamilies.assign(p->lists.size(), 0);
  for (int l = 1; l <= p->listCount && l <= MAX_LISTS; ++l) {
    const auto i = static_cast<std::size_t>(l);
    p->listFamilies[i] = placed.totals.listHeadwords[i];
    p->lists[i].families = placed.familiesHeld[i];
  }
  p->fileTokens.assign(1, std::vector<long long>(p->lists.size(), 0));
  p->fileTotals.assign(1, 0);
  const TextCapitals& capitals = read.capitals;
  bool anyOfNoList = false;
  for (std::size_t w = 0; w < words.size(); ++w) {
    ProfileType t;
    t.word = *words[w];
    // The profile writes "no list" as 0, which the tests below and MarkLine rely on.
    t.list = placed.list[w] == NoListNumber ? 0 : placed.list[w];
    t.freq = counts[w];
    t.range = 1;
    t.counts.push_back(static_cast<std::int32_t>(counts[w]));
    if (placed.family[w] >= 0) t.family = lists.Headword(placed.family[w]);
    ListFigures& figures = t.list == 0 ? p->offList : t.list == StopListNumber ? p->stopList : p->lists[static_cast<std::size_t>(t.list)];
    figures.tokens += t.freq;
    ++figures.types;
    // Stop words count in stopList alone: of 10 tokens with 3 on the stop list, totalTokens and
    // fileTotals get 7.
    if (t.list != StopListNumber) {
      p->totalTokens += t.freq;
      p->fileTokens[0][static_cast<std::size_t>(t.list)] += t.counts[0];
      p->fileTotals[0] += t.counts[0];
    }
    if (t.list == 0) {
      // A name in the text: written with a capital every time, once at least where a capital tells.
      anyOfNoList = true;
      if (const auto c = capitals.find(WordCache::HashOf(t.word)); c != capitals.end()) {
        // A word found 3 times is a name if it was written with a capital 3 times and at least one
        // of these was telling; 2 of 3 is not enough.
        t.name = c->second.telling > 0 && c->second.written >= t.freq;
        if (t.name) t.nameIn.assign(1, 1);  // only for the words the text writes as a name
      }
    }
    p->types.push_back(std::move(t));
  }
  // The index holds positions, not pointers, and is built once types has its final order.
  for (std::size_t i = 0; i < p->types.size(); ++i) p->typeIndex.emplace(p->types[i].word, i);
  p->teachAll = s.teachAll;
  p->nameLists = lists.nameLists();
  p->marginalLists = lists.marginalLists();
  p->listsProblems = lists.listsProblems();
  for (const std::string& d : lists.listsInfo().dictionaries) p->dictionaryWanted += (p->dictionaryWanted.empty() ? "" : " ") + d;
  // Without a word of no list, a dictionary named by the lists and one actually loaded, the lookup
  // is left out and no word is marked as unknown.
  if (anyOfNoList && !lists.listsInfo().dictionaries.empty() && !lists.dictionary().from.empty()) {
    p->dictionary = lists.dictionary().from;
    for (ProfileType& t : p->types) {
      if (t.list == 0) t.unknown = !KnownTo(lists.dictionary(), t.word);
    }
  }
  // From here the profile is shared as const; whatever fills it must come before.
  live.profile = p;
  if (p->knownLists > 0) {
    live.plan = PlanTeaching(*p, 0, p->knownLists, p->teachAll);
    // One entry is added per family, even an empty one, so easier[i] belongs to plan->families[i].
    // A source that is set replaces the lists' own words altogether, also where it offers none.
    for (const TeachFamily& f : live.plan->families) {
      // A source given to the pane, else the lists' own easier words.
      live.easier.push_back(easier_ ? easier_(f.headword, p->knownLists) : lists.easier().ForFamily(f.headword, FormWords(f), p->knownLists));
    }
  }
  return live;
}

}  // namespace durad
