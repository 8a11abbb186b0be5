#include <cstdint>
#include <memory>
#include <vector>

#include "common/backup.h"
#include "common/files.h"
#include "common/replacement.h"
#include "common/text.h"
#include "common/textio.h"
#include "durad/basewords/entry.h"
#include "durad/basewords/lists.h"
#include "durad/basewords/toolfiles.h"
#include "durad/basewords/tools.h"
#include "durad/basewords/runrecords.h"

namespace durad {
namespace {

bool Passes(CountTest test, long long count, long long n) {
  switch (test) {
    case CountTest::Greater:
      return count > n;
    case CountTest::Equal:
      return count == n;
    case CountTest::Less:
      return count < n;
  }
  return false;
}

// The source's lines as read, and its bytes cut into the same lines.
struct SourceLines {
  const std::vector<std::string>& read;
  vp::RawTextLines raw;
  bool matched = false;  // raw holds the lines read (always, for a file the programs write)
};

// Line i of the source as the destination takes it: its bytes as they are,
// or, in another encoding, its characters as written, encoded anew.
std::string LineFor(const SourceLines& lines, std::size_t i, vp::FileEncoding written) {
  if (!lines.matched) return vp::EncodeFromUtf8(lines.read[i], written);
  const std::string_view bytes = lines.raw.Text(i);
  const auto same = [](vp::FileEncoding a, vp::FileEncoding b) {
    const auto utf8 = [](vp::FileEncoding e) { return e == vp::FileEncoding::Utf8 || e == vp::FileEncoding::Utf8Bom; };
    return a == b || (utf8(a) && utf8(b));
  };
  if (same(lines.raw.encoding, written)) return std::string(bytes);
  return vp::EncodeFromUtf8(vp::RawLineText(bytes, lines.raw.encoding), written);
}

// The file that `path` held, when lines are appended to it: empty when it is
// missing or empty, and then written as a new file.
vp::RawTextLines HeldBefore(const std::string& path, bool append, vp::FileEncoding encoding) {
  if (append && vp::IsFile(path)) return vp::ReadRawLines(path, encoding);
  vp::RawTextLines none;
  none.encoding = encoding;
  return none;
}

// The bytes of the file that replaces `path` by the source's lines `which`
// after what it held when appending. A new file takes CR LF after every
// line; a file appended to keeps its own line end, its mark, and a last line
// without an end (the lines after it are ended as it is, and the last of
// them is not).
std::string DestinationBytes(const std::string& path, const SourceLines& lines, const std::vector<std::size_t>& which,
                             bool append, vp::FileEncoding written) {
  const vp::RawTextLines held = HeldBefore(path, append, written);
  const bool fresh = held.bytes.empty();
  std::string bytes = fresh ? std::string(vp::ByteOrderMark(written)) : held.bytes.substr(0, held.textEnd);
  if (which.empty()) return fresh ? bytes : held.bytes;
  const std::string end = fresh ? vp::EncodeFromUtf8("\r\n", written) : held.LineEnd();
  const bool openLast = !fresh && held.EndsWithoutLineEnd();
  if (openLast) bytes += end;  // its last line is ended, so that the first line added is a line of its own
  for (std::size_t k = 0; k < which.size(); ++k) {
    bytes += LineFor(lines, which[k], written);
    if (!openLast || k + 1 < which.size()) bytes += end;
  }
  if (!fresh) bytes += held.Rest();
  return bytes;
}

// The bytes of the source without the lines it loses: every line kept with
// its own end, its mark and what follows an end-of-file mark as they were.
std::string SourceBytes(const SourceLines& lines, const std::vector<std::size_t>& which) {
  std::string bytes(lines.raw.Mark());
  for (std::size_t i : which) {
    bytes += lines.raw.Text(i);
    bytes += lines.raw.End(i);
  }
  bytes += lines.raw.Rest();
  return bytes;
}

// Writes the file that replaces `path` (complete and on disk) and adds it to `replace`.
void WriteFileBytes(const std::string& path, const std::string& bytes, vp::ReplacementSet& replace) {
  auto out = std::make_unique<vp::ReplacementFile>();
  out->Begin(path, vp::FileEncoding::Utf8);  // the bytes are in the file's encoding already
  out->Write(bytes);
  out->Finish();
  replace.Add(std::move(out));
}

// Writes the file that replaces `path` by the source's lines `which` (after
// its old contents when appending), complete and on disk, and adds it to `replace`.
void WriteLines(const std::string& path, const SourceLines& lines, const std::vector<std::size_t>& which, bool append,
                vp::FileEncoding encoding, vp::ReplacementSet& replace) {
  const vp::FileEncoding written = append ? vp::EncodingForAppending(path, encoding) : encoding;
  WriteFileBytes(path, DestinationBytes(path, lines, which, append, written), replace);
}

// Writes the source anew with only the lines `which`.
void WriteSource(const std::string& path, const SourceLines& lines, const std::vector<std::size_t>& which,
                 vp::ReplacementSet& replace) {
  if (lines.matched) {
    WriteFileBytes(path, SourceBytes(lines, which), replace);
    return;
  }
  // Bytes that do not cut into the lines read (no file the programs write):
  // the lines as read, ended as a new file's.
  auto out = std::make_unique<vp::ReplacementFile>();
  out->Begin(path, lines.raw.encoding);
  for (std::size_t i : which) out->Line(lines.read[i]);
  out->Finish();
  replace.Add(std::move(out));
}

}  // namespace

long long FilterNumber(const std::string& text) {
  const std::string t = vp::Trim(text);
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  if (i == t.size() || t.size() - i > 10) return 0;
  for (std::size_t k = i; k < t.size(); ++k) {
    if (t[k] < '0' || t[k] > '9') return 0;
  }
  const long long v = std::stoll(t);
  return (v < INT32_MIN || v > INT32_MAX) ? 0 : v;
}

bool MoveCopyBasewords(RunRecords& run, const MoveCopyRequest& request, const ConfirmFn& confirm) {
  Initialise(run);
  run.classes = vp::LoadCharClassFile(vp::FindInDir(run.state.startDir, "durad.txt"), vp::DefaultClasses::Durad,
                                      run.settings.listEncoding);
  const long long n = FilterNumber(request.filterNum);
  ToolFiles files;
  if (!ResolveToolFiles(run, request.from, request.to, files)) return false;
  const bool move = !request.copyWords && !request.headwordsOnly;
  if (const std::string problem = move ? vp::ReplacementProblem(files.source) : ""; !problem.empty()) {
    logline(run.log, vp::DisplayName(files.sourceShown) + " " + problem + ", not updated", "ERROR", 1);
    return false;
  }
  const ListsLock lock = locklists(run, {files.source, files.dest});
  const vp::TextLines source = vp::ReadTextLines(files.source, run.settings.listEncoding);
  const std::vector<std::string>& lines = source.lines;
  SourceLines both{lines, vp::ReadRawLines(files.source, source.encoding)};
  both.matched = both.raw.lines.size() == lines.size();
  std::vector<bool> removed(lines.size(), false);
  std::vector<std::size_t> out;  // the lines that go, by index
  long long families = 0, written = 0;
  bool anyCount = false;
  std::size_t cursor = 0;
  BasewordEntry head, member;
  while (nextheadword(run.listSyntax(), lines, cursor, head)) {
    const std::size_t headIndex = cursor - 1;
    ++families;
    long long total = head.count;
    anyCount |= head.count != 0;
    bool selected = !request.familyTotals && Passes(request.test, head.count, n);
    while (nextmember(run.listSyntax(), lines, cursor, member)) {
      total += member.count;
      anyCount |= member.count != 0;
      if (!request.familyTotals && Passes(request.test, member.count, n)) selected = true;
    }
    // The family's lines go as the user wrote them, a line that holds no
    // entry too: a move loses nothing.
    std::vector<std::size_t> text;
    for (std::size_t i = headIndex; i < cursor; ++i) {
      if (!lines[i].empty() && !IsCommentLine(lines[i])) text.push_back(i);
    }
    if (request.familyTotals) selected = Passes(request.test, total, n);
    if (!selected) continue;
    ++written;
    if (request.headwordsOnly) {
      out.push_back(text.front());
    } else {
      out.insert(out.end(), text.begin(), text.end());
    }
    if (move) {
      for (std::size_t i = headIndex; i < cursor; ++i) {
        if (!lines[i].empty() && !IsCommentLine(lines[i])) removed[i] = true;
      }
    }
  }
  // Nothing changes before the user has seen what will: a move of every
  // family (as the defaults do to a list without counts) waits for OK.
  std::string question = std::string(move ? "Move " : "Copy ") + std::to_string(written) + " of " +
                         std::to_string(families) + " families from " + vp::DisplayName(vp::NamePart(files.source)) +
                         " to " + vp::DisplayName(vp::NamePart(files.destShown)) + "?";
  if (!anyCount && families > 0) {
    question = vp::DisplayName(vp::NamePart(files.source)) + " holds no counts: every family counts 0." + "\r" + question;
  }
  if (request.dryRun) {
    logline(run.log, question, "", 0);
    logline(run.log, "A dry run: nothing was written", "", 1);
    return true;
  }
  if (!confirm(question, written > 0)) {
    logline(run.log, "Nothing was written", "", 1);
    return false;
  }
  // Both files are complete on disk before either is replaced, the
  // destination first: the source loses nothing the destination does not hold.
  vp::ReplacementSet replace;
  WriteLines(files.dest, both, out, request.append, source.encoding, replace);
  if (move) {
    std::vector<std::size_t> remaining;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (!removed[i]) remaining.push_back(i);
    }
    WriteSource(files.source, both, remaining, replace);
  }
  replace.UnderListsLock(run.state.startDir);
  backupchange(run, replace, move ? "Move Basewords" : "Copy Basewords");
  replace.CommitAll();
  logline(run.log,
          "Wrote " + std::to_string(written) + " families out of " + std::to_string(families) + " to file " +
              vp::DisplayName(files.destShown),
          "", 1);
  return true;
}

}  // namespace durad
