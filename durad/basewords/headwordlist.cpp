/*
 * Draws the headwords out of a baseword list and appends them, one a line, to another file.
 * ResolveToolFiles settles both paths and refuses an unusable pair before anything is locked.
 * MakeHeadwordList then takes the lock, reads the source, keeps the lines that readheadwordline
 * finds to be headwords, and backs up before it commits.
 */
#include "common/backup.h"
#include "common/files.h"
#include "common/replacement.h"
#include "common/text.h"
#include "common/unicode.h"
#include "common/textio.h"
#include "durad/basewords/lists.h"
#include "durad/basewords/toolfiles.h"
#include "durad/basewords/tools.h"
#include "durad/basewords/listfiles.h"
#include "durad/store/wordnode.h"

namespace durad {

bool ResolveToolFiles(const ListsAccess& lists, const std::string& from, const std::string& to, ToolFiles& files) {
  // A name is looked up in the lists folder, unless it is a path from the root.
  const std::string dir = vp::WithTrailingSlash(lists.dir.empty() ? vp::CurrentDirWithSlash() : lists.dir);
  RunLog& log = lists.log;
  // A leading slash leaves the name as it is: "/tmp/a" becomes "/tmp/a.txt", while "a" with the
  // folder "lists/" becomes "lists/a.txt".
  files.sourceShown = (from.rfind('/', 0) == 0 ? "" : dir) + from + ".txt";
  files.destShown = (to.rfind('/', 0) == 0 ? "" : dir) + to + ".txt";
  files.source = vp::FindInDir(vp::DirPart(files.sourceShown), vp::NamePart(files.sourceShown));
  if (files.source.empty() || !vp::IsFile(files.source)) {
    logline(log, vp::DisplayName(files.sourceShown) + "doesn't exist!", "ERROR", 1);
    return false;
  }
  files.dest = vp::FindInDir(vp::DirPart(files.destShown), vp::NamePart(files.destShown));
  // A destination that does not exist yet is created under the name as given.
  if (files.dest.empty()) files.dest = files.destShown;
  if (files.dest == files.source || vp::SameFile(files.source, files.dest)) {
    logline(log, "Source and destination are the same file: " + vp::DisplayName(files.sourceShown), "ERROR", 1);
    return false;
  }
  if (const std::string problem = vp::ReplacementProblem(files.dest); !problem.empty()) {
    logline(log, vp::DisplayName(files.destShown) + " " + problem + ", not updated", "ERROR", 1);
    return false;
  }
  return true;
}

// Returns the upper-case word of a list line, or "" for a blank line or a comment. A leading tab,
// space or asterisk makes the line a member, which is reported through `member` and not by the
// result.
std::string readheadwordline(const std::string& raw, bool& member) {
  const std::string line = raw.substr(0, 255);
  member = false;
  if (line.empty() || line[0] == '#') return {};
  std::size_t pos = 0;
  if (line[0] == '\t' || line[0] == ' ' || line[0] == '*') {
    member = true;
    while (pos < line.size() && (line[pos] == '\t' || line[pos] == ' ' || line[pos] == '*')) ++pos;
  }
  // The word ends at the first digit, where the counts begin, or at the end of the line: "able 12"
  // yields "able " here and "ABLE" once the blank is dropped.
  std::size_t end = pos;
  while (end < line.size() && !(line[end] >= '0' && line[end] <= '9')) ++end;
  std::string word = line.substr(pos, std::min<std::size_t>(end - pos, kMaxWord));
  while (!word.empty() && static_cast<unsigned char>(word.back()) <= 32) word.pop_back();
  return vp::Upper(word);
}

bool MakeHeadwordList(const ListsAccess& lists, const std::string& from, const std::string& to) {
  ToolFiles files;
  if (!ResolveToolFiles(lists, from, to, files)) return false;
  // The guard lives until the function returns, so the lock covers the reading, the backup and the
  // commit. Both files are named because either may lie outside the lists folder.
  const ListsLock lock = locklists(lists, {files.source, files.dest});
  const vp::TextLines source = vp::ReadTextLines(files.source, lists.encoding);
  vp::ReplacementFile dest;
  dest.BeginAppend(files.dest, vp::EncodingForAppending(files.dest, source.encoding));
  long long written = 0;
  for (const std::string& line : source.lines) {
    bool member = false;
    const std::string word = readheadwordline(line, member);
    if (word.empty() || member) continue;
    dest.Line(word);
    ++written;
  }
  dest.Finish();
  vp::ReplacementSet replace;
  replace.Add(dest);
  // This must stand between Add and CommitAll: the set has to name what will be replaced, and the
  // old file must still be in place.
  backupchange(lists, replace, "Make Headword List");
  replace.CommitAll();
  logline(lists.log, "Wrote " + std::to_string(written) + " Headwords to file " + vp::DisplayName(files.destShown), "",
          1);
  return true;
}

}  // namespace durad
