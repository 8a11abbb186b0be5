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
#include "durad/basewords/listfiles.h"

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
  std::vector<std::string> read;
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

// Only a move of whole families takes lines out of the source.
bool IsMove(const MoveCopyRequest& request) { return !request.copyWords && !request.headwordsOnly; }

// What a move or copy will do, worked out from the source alone: nothing is
// written and nothing asked, so a dry run states it and stops, and the
// question is built from it. The lines are the source's as read under the
// lists' lock; the destination is read only when it is written (apply).
struct MoveCopyPlan {
  ToolFiles files;
  bool move = false;    // the source loses what the destination takes
  bool append = false;  // the destination keeps what it holds
  SourceLines source;
  vp::FileEncoding encoding = vp::FileEncoding::Windows1252;  // the source's, which a new destination takes
  std::vector<std::size_t> going;  // the lines the destination takes, in order
  std::vector<std::size_t> kept;   // the lines the source keeps (a move only)
  long long families = 0;
  long long written = 0;           // the families selected
  bool anyCount = false;           // some entry counts other than 0
};

// Reads the source and selects its families by the request's test.
MoveCopyPlan PlanMoveCopy(const ListSyntax& syntax, const MoveCopyRequest& request, const ToolFiles& files,
                          vp::ReadEncoding listEncoding) {
  MoveCopyPlan plan;
  plan.files = files;
  plan.move = IsMove(request);
  plan.append = request.append;
  vp::TextLines read = vp::ReadTextLines(files.source, listEncoding);
  plan.encoding = read.encoding;
  plan.source.read = std::move(read.lines);
  plan.source.raw = vp::ReadRawLines(files.source, plan.encoding);
  const std::vector<std::string>& lines = plan.source.read;
  plan.source.matched = plan.source.raw.lines.size() == lines.size();
  const long long n = FilterNumber(request.filterNum);
  std::vector<bool> removed(lines.size(), false);
  std::size_t cursor = 0;
  BasewordEntry head, member;
  while (nextheadword(syntax, lines, cursor, head)) {
    const std::size_t headIndex = cursor - 1;
    ++plan.families;
    long long total = head.count;
    plan.anyCount |= head.count != 0;
    bool selected = !request.familyTotals && Passes(request.test, head.count, n);
    while (nextmember(syntax, lines, cursor, member)) {
      total += member.count;
      plan.anyCount |= member.count != 0;
      if (!request.familyTotals && Passes(request.test, member.count, n)) selected = true;
    }
    if (request.familyTotals) selected = Passes(request.test, total, n);
    if (!selected) continue;
    // The family's lines go as the user wrote them, a line that holds no
    // entry too: a move loses nothing.
    std::vector<std::size_t> text;
    for (std::size_t i = headIndex; i < cursor; ++i) {
      if (!lines[i].empty() && !IsCommentLine(lines[i])) text.push_back(i);
    }
    ++plan.written;
    if (request.headwordsOnly) {
      plan.going.push_back(text.front());
    } else {
      plan.going.insert(plan.going.end(), text.begin(), text.end());
    }
    if (plan.move) {
      for (std::size_t i : text) removed[i] = true;
    }
  }
  if (plan.move) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (!removed[i]) plan.kept.push_back(i);
    }
  }
  return plan;
}

// What the user is asked to agree to, and what a dry run states.
std::string QuestionFor(const MoveCopyPlan& plan) {
  const std::string source = vp::DisplayName(vp::NamePart(plan.files.source));
  std::string question = std::string(plan.move ? "Move " : "Copy ") + std::to_string(plan.written) + " of " +
                         std::to_string(plan.families) + " families from " + source + " to " +
                         vp::DisplayName(vp::NamePart(plan.files.destShown)) + "?";
  // The defaults select every family of a list without counts: the
  // question says so, since a move would then empty the source.
  if (!plan.anyCount && plan.families > 0) {
    question = source + " holds no counts: every family counts 0." + "\r" + question;
  }
  return question;
}

// Carries the plan out under the lists' lock the caller holds.
void ApplyMoveCopy(const ListsAccess& lists, const MoveCopyPlan& plan) {
  // Both files are complete on disk before either is replaced, the
  // destination first: the source loses nothing the destination does not hold.
  vp::ReplacementSet replace;
  WriteLines(plan.files.dest, plan.source, plan.going, plan.append, plan.encoding, replace);
  if (plan.move) WriteSource(plan.files.source, plan.source, plan.kept, replace);
  replace.UnderListsLock(lists.dir.empty() ? vp::CurrentDirWithSlash() : lists.dir);
  backupchange(lists, replace, plan.move ? "Move Basewords" : "Copy Basewords");
  replace.CommitAll();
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

bool MoveCopyBasewords(const ListsAccess& lists, const MoveCopyRequest& request, const ConfirmFn& confirm) {
  RunLog& log = lists.log;
  const std::string dir = lists.dir.empty() ? vp::CurrentDirWithSlash() : lists.dir;
  const vp::CharClassTable classes =
      vp::LoadCharClassFile(vp::FindInDir(dir, "durad.txt"), vp::DefaultClasses::Durad, lists.encoding);
  ToolFiles files;
  if (!ResolveToolFiles(lists, request.from, request.to, files)) return false;
  if (const std::string problem = IsMove(request) ? vp::ReplacementProblem(files.source) : ""; !problem.empty()) {
    logline(log, vp::DisplayName(files.sourceShown) + " " + problem + ", not updated", "ERROR", 1);
    return false;
  }
  const ListsLock lock = locklists(lists, {files.source, files.dest});
  LoggedProblems problems(log, lists.leftOut);
  const MoveCopyPlan plan = PlanMoveCopy({classes, problems}, request, files, lists.encoding);
  // Nothing changes before the user has seen what will: a move of every
  // family (as the defaults do to a list without counts) waits for OK.
  const std::string question = QuestionFor(plan);
  if (request.dryRun) {
    logline(log, question, "", 0);
    logline(log, "A dry run: nothing was written", "", 1);
    return true;
  }
  if (!confirm(question, plan.written > 0)) {
    logline(log, "Nothing was written", "", 1);
    return false;
  }
  ApplyMoveCopy(lists, plan);
  logline(log,
          "Wrote " + std::to_string(plan.written) + " families out of " + std::to_string(plan.families) +
              " to file " + vp::DisplayName(files.destShown),
          "", 1);
  return true;
}

}  // namespace durad
