// Whether a list, a stop list or a class file reads as nothing in the
// encoding it is read in: the sign of a wrong forced encoding, caught before
// a run profiles its texts against lists it cannot read.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "common/encoding.h"
#include "common/filesystem.h"
#include "common/textio.h"
#include "durad/run/run.h"
#include "common/files.h"
#include "durad/run/runrecords.h"
#include "durad/basewords/entry.h"

namespace durad {

namespace {

// The first `most` bytes of a file, and whether they are all of it.
std::string HeadOf(const std::string& path, std::size_t most, bool& whole) {
  const int fd = vp::Files().Open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw vp::IoErrorFromErrno("Cannot read", path);
  std::string head(most + 1, '\0');
  std::size_t got = 0;
  while (got < head.size()) {
    const ssize_t n = vp::Files().Read(fd, head.data() + got, head.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const vp::IoError error = vp::IoErrorFromErrno("Cannot read", path);
      vp::Files().Close(fd);
      throw error;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  vp::Files().Close(fd);
  whole = got <= most;
  head.resize(std::min(got, most));
  return head;
}

}  // namespace

std::string ReadsAsNothing(const std::string& path, vp::ReadEncoding how, const LineHolds& holdsSomething) {
  // A misreading spoils a file from its first byte on: its head tells. Only a
  // head that holds nothing sends the look on through the rest of the file.
  constexpr std::size_t kHead = 1 << 18;
  bool whole = false;
  const std::string bytes = HeadOf(path, kHead, whole);
  std::size_t begin = 0;
  for (const std::string_view mark : {"\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"}) {
    if (bytes.compare(0, mark.size(), mark) == 0) {
      begin = mark.size();
      break;
    }
  }
  // A file of blanks and line ends is empty, not misread.
  if (whole && bytes.find_first_not_of(" \t\r\n", begin) == std::string::npos) return {};
  vp::StreamDecoder decoder(how);
  std::string text;
  decoder.Decode(bytes.data(), bytes.size(), whole, text);
  const std::string encoding = vp::EncodingName(decoder.encoding());
  // The characters read, blanks aside, and of them those that stand for no
  // character of a text: NUL and the other control characters (UTF-16 read
  // byte by byte gives them), and the bytes that formed none (read as blanks).
  long long characters = decoder.unmappable(), noCharacter = decoder.unmappable();
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 && c != '\t' && c != '\n' && c != '\r') ++noCharacter;
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && (b & 0xC0) != 0x80) ++characters;
  }
  if (characters > 0 && noCharacter * 3 >= characters) {
    return "in " + encoding + " a third or more of it is NUL, control characters or bytes that form none";
  }
  // An 8-bit text read as UTF-16 keeps none of its line ends: an LF or CR
  // byte pairs with its neighbour into some other character.
  auto count = [](std::string_view in, char c) { return static_cast<std::size_t>(std::count(in.begin(), in.end(), c)); };
  const std::string_view raw = std::string_view(bytes).substr(begin);
  const std::size_t lf = count(raw, '\n');
  const std::size_t ends = lf > 0 ? lf : count(raw, '\r');
  const char end = count(text, '\n') > 0 ? '\n' : '\r';
  const std::size_t lines = count(text, end) + 1;
  if (ends >= 2 && lines <= 1) {
    return "in " + encoding + " its " + (whole ? "" : "first ") + std::to_string(ends) + " lines run into one";
  }
  bool holds = false;
  for (std::size_t at = 0; !holds && at < text.size();) {
    const std::size_t stop = std::min(text.find(end, at), text.size());
    std::string line = text.substr(at, stop - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] == '\x1A') break;  // the text ends here
    holds = !line.empty() && holdsSomething(line);
    at = stop + 1;
  }
  if (!holds && !whole) {
    vp::LineReader reader(path, how);
    std::string line;
    bool lineWhole = true;
    while (!holds && reader.NextLineHead(line, 4096, lineWhole)) holds = !line.empty() && holdsSomething(line);
  }
  if (!holds) return "in " + encoding + " no line of it is an entry";
  return {};
}

namespace {

// Problems met while looking whether a list reads as anything are not the run's.
class Unreported : public EntryProblems {
 public:
  void Report(const std::string&, const std::string&, int) override {}
};

}  // namespace

std::string ReadsAsNothingProblem(RunRecords& run, const std::string& classFile, const std::string& stopList) {
  const RunSettings& s = run.settings;
  auto problem = [&](const std::string& file, const LineHolds& holds) -> std::string {
    const std::string why = ReadsAsNothing(file, s.listEncoding, holds);
    return why.empty() ? why : vp::DisplayName(file) + " reads as nothing: " + why + ", cannot run";
  };
  if (!classFile.empty() && vp::IsFile(classFile)) {
    vp::CharClassTable scratch;
    const std::string p = problem(classFile, [&](const std::string& line) { return line[0] == '#' || vp::ApplyCharClassLine(line, scratch); });
    if (!p.empty()) return p;
  }
  if (s.anyBaseOn) {
    Unreported unreported;
    const ListSyntax syntax{run.classes, unreported};
    const LineHolds entry = [&](const std::string& line) {
      const LineKind kind = ClassifyLine(line);
      BasewordEntry e;
      return kind == LineKind::Comment || (kind != LineKind::Blank && readentry(syntax, vp::Upper(line), e));
    };
    for (int n = 1; n <= run.state.listCount; ++n) {
      if (!s.ListOn(n)) continue;
      if (const std::string p = problem(FindBasewordFile(run.state.startDir, n), entry); !p.empty()) return p;
    }
  }
  if (!stopList.empty() && vp::IsFile(stopList)) {
    const LineHolds word = [](const std::string& line) { return line.find_first_not_of(" \t") != std::string::npos; };
    return problem(stopList, word);
  }
  return {};
}

}  // namespace durad
