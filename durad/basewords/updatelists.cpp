#include <climits>

#include "common/files.h"
#include "common/replacement.h"
#include "common/text.h"
#include "common/textio.h"
#include "durad/basewords/entry.h"
#include "durad/basewords/lists.h"
#include "durad/run/context.h"
#include "durad/run/run.h"
#include "durad/store/forest.h"

namespace durad {

std::vector<std::string> updatelist(RunContext& run, const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  out.reserve(lines.size());
  BasewordEntry entry;
  for (const std::string& line : lines) {
    if (vp::Trim(line).empty() || IsCommentLine(line)) {
      out.push_back(line);
      continue;
    }
    if (!readentry(run, vp::Upper1252(line), entry)) continue;
    const long long base = run.settings.zeroBasewords ? 0 : entry.count;
    // Counts saturate rather than wrap into negative numbers.
    const long long count = std::min<long long>(base + wordfrequency(run, entry.word), INT_MAX);
    out.push_back(entry.member ? MemberLine(entry.word, count) : HeadwordLine(entry.word, count));
  }
  return out;
}

void updatelists(RunContext& run) {
  const RunSettings& s = run.settings;
  for (int n = 1; n <= run.state.listCount; ++n) {
    if ((n == 1 && !s.base1On) || (n == 2 && !s.base2On) || (n == 3 && !s.base3On)) continue;
    const std::string number = std::to_string(n);
    logline(run, " Updating: " + vp::DisplayName(run.state.startDir + "basewrd" + number + ".txt"), "", 0);
    std::string target = FindBasewordFile(run, n);
    if (target.empty()) target = run.state.startDir + "basewrd" + number + ".txt";
    const vp::TextLines list = vp::ReadTextLines(target, run.settings.textEncoding);
    const std::vector<std::string> rewritten = updatelist(run, list.lines);
    // The list is replaced in one step, in its own encoding: a failure leaves the old list whole.
    vp::ReplacementFile out;
    out.Begin(target, list.encoding);
    for (const std::string& line : rewritten) out.Line(line);
    out.Commit();
  }
}

}  // namespace durad
