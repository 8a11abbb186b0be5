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

// The source's lines as read, and (for a Unicode source) as the file has
// them, not normalised: a Unicode file gets those, so every character stays
// as it was written.
struct SourceLines {
  const std::vector<std::string>& read;
  std::vector<std::string> stored;  // empty when not Unicode
};

// Writes the file that replaces `path` by the source's lines `which` (after
// its old contents when appending), complete and on disk, and adds it to `replace`.
void WriteLines(const std::string& path, const SourceLines& lines, const std::vector<std::size_t>& which, bool append,
                vp::FileEncoding encoding, vp::ReplacementSet& replace) {
  auto out = std::make_unique<vp::ReplacementFile>();
  const vp::FileEncoding written = append ? vp::EncodingForAppending(path, encoding) : encoding;
  if (append) {
    out->BeginAppend(path, written);
  } else {
    out->Begin(path, written);
  }
  const bool whole = !lines.stored.empty() && vp::IsUnicode(written);
  for (std::size_t i : which) {
    if (whole) {
      out->Line(lines.stored[i]);
    } else {
      out->Line(lines.read[i]);
    }
  }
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
  SourceLines both{lines, {}};
  if (vp::IsUnicode(source.encoding)) {
    both.stored = vp::ReadUtf8Lines(files.source, source.encoding);
    if (both.stored.size() != lines.size()) both.stored.clear();
  }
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
    WriteLines(files.source, both, remaining, false, source.encoding, replace);
  }
  vp::BackUpBeforeChange(run.state.startDir, replace.Targets(), move ? "Move Basewords" : "Copy Basewords");
  replace.CommitAll(true);
  logline(run.log,
          "Wrote " + std::to_string(written) + " families out of " + std::to_string(families) + " to file " +
              vp::DisplayName(files.destShown),
          "", 1);
  return true;
}

}  // namespace durad
