/*
 * Writes a run's results as plain text or CSV, a choice read once and handed to each section.
 * WriteResults puts the header first, then the lists the view asks for and the keyword section,
 * and closes with progress lines. Both lists come from run.types, the second by way of
 * run.byFrequency, which has to be built before it is walked.
 */
#include "words/results.h"

#include "common/unicode.h"

#include "common/text.h"
#include "words/corpusrun.h"

namespace words {
namespace {

// Counts characters, not bytes, so that accented words still line up. A word of kMaxKey characters
// or more gets one space, which parts it from the number and keeps the unsigned subtraction from
// wrapping.
void AppendPad(std::string& line, std::string_view word) {
  const std::size_t chars = vp::CharCount(word);
  line.append(chars < kMaxKey ? kMaxKey - chars : 1, ' ');
}

void WriteHeader(const WordsState& state, RunData& run, bool csv, vp::ReplacementFile& out) {
  // In plain text the spaces make up for labels of different length: 15 characters and 7 spaces,
  // or 17 and 5, both start the name at column 23. CSV takes one comma whatever the width.
  auto sep = [csv](int spaces) { return csv ? std::string(",") : std::string(static_cast<std::size_t>(spaces), ' '); };
  const auto& files = state.ChosenFiles;
  if (files.size() >= 2) {
    out.Line("Input files were:");
    for (const std::string& f : files) out.Line(sep(5) + vp::DisplayName(f));
  } else {
    out.Line("Input file was:" + sep(7) + (files.empty() ? std::string() : vp::DisplayName(files.front())));
  }
  out.Line("Outfile file was:" + sep(5) + vp::DisplayName(state.ResultsFileName));
  out.Line();
  auto total = [csv](long long n) { return csv ? std::to_string(n) : vp::RightAlign(n, 8); };
  out.Line("Total tokens:" + sep(5) + total(run.TotalTokens));
  out.Line("Total types:" + sep(6) + total(run.types.TotalTypes()));
  out.Line();
}

void WriteAlphabetical(RunData& run, bool csv, RunView& view, vp::ReplacementFile& out) {
  view.AddProgressLine(" ... in alphabetical order ...");
  out.Line(" ... in alphabetical order ...");
  out.Line();
  out.Line(csv ? "Word Type,Frequency" : "Word Type" + std::string(36, ' ') + "Frequency");
  std::string line;
  run.types.Walk([&](const WordType& n) {
    line.assign(n.key());
    if (csv) {
      line += ',';
      vp::AppendRightAligned(line, n.count, 0);
    } else {
      AppendPad(line, n.key());
      line += ' ';
      vp::AppendRightAligned(line, n.count, 12);
    }
    out.Line(line);
  });
}

void WriteByFrequency(RunData& run, bool csv, RunView& view, vp::ReplacementFile& out) {
  long long rank = 0;
  double CumulativePercent = 0;
  view.AddProgressLine(" ... in frequency order ...");
  out.Line(" ... in frequency order ...");
  out.Line();
  out.Line(csv ? "Word Type,Rank,Frequency,Cumulative Percent"
               : "Word Type" + std::string(37, ' ') + "Rank  Frequency  Cumulative Percent");
  run.byFrequency.Build(run.types);
  const auto total = static_cast<double>(run.TotalTokens);
  std::string line;
  run.byFrequency.Walk([&](const WordType& n, std::int32_t frequency) {
    // The rank is a running number, so types of equal frequency get different ranks. The percent
    // adds up over the walk: with 200 tokens, types met 100 and 60 times show 50.00 and then
    // 80.00.
    ++rank;
    CumulativePercent += static_cast<double>(frequency) / total * 100.0;
    line.assign(n.key());
    if (csv) {
      line += ',';
      vp::AppendRightAligned(line, rank, 0);
      line += ',';
      vp::AppendRightAligned(line, frequency, 0);
      line += ',';
    } else {
      AppendPad(line, n.key());
      vp::AppendRightAligned(line, rank, 10);
      line += ' ';
      vp::AppendRightAligned(line, frequency, 10);
      line += ' ';
    }
    vp::AppendFixed(line, CumulativePercent, 12, 2);
    out.Line(line);
  });
}

}  // namespace

void WriteResults(const WordsState& state, RunData& run, RunView& view, vp::ReplacementFile& out) {
  const bool csv = view.CsvFormat();
  WriteHeader(state, run, csv, out);
  if (view.Alphabetically()) WriteAlphabetical(run, csv, view, out);
  if (view.ByFrequency()) WriteByFrequency(run, csv, view, out);
  WriteKeywordSection(run, csv, out);
  view.AddProgressLine("... Finished");
  // One clock reading serves both lines, so that the finish time and the time taken agree.
  const auto finish = std::chrono::system_clock::now();
  view.AddProgressLine("Finish Time " + DateTimeText(finish));
  view.AddProgressLine(
      "Time Taken " + ElapsedText(std::chrono::duration_cast<std::chrono::milliseconds>(finish - run.startTime)));
}

}  // namespace words
