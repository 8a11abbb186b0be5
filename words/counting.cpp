/*
 * Takes a run from its chosen texts to its finished files. ProcessFiles checks the names, has
 * CountFile count each text in turn into one RunData, adds the corpus passes, then writes
 * everything and commits it as one change. Within a text, chunks are read, counted by workers into
 * tables of their own, and taken in order to update totals and progress. A run ends early by
 * Outcome::Stopped or a false return once the user has been told, or by vp::IoError or Cancelled,
 * which ProcessFiles catches. Since the commit comes last, these leave the earlier results in
 * place.
 */
#include "words/counting.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <functional>
#include <limits>
#include <optional>

#include "common/files.h"
#include "common/replacement.h"
#include "common/pipeline.h"
#include "common/textio.h"
#include "common/wordrules.h"
#include "words/corpusrun.h"
#include "words/htmlreport.h"
#include "words/results.h"
#include "words/rulesscan.h"
#include "words/textsahead.h"
#include "words/reference.h"
#include "words/wordstream.h"

namespace words {
namespace {

// Stopped means that the user has already been told why, so the caller only has to return.
enum class Outcome { Counted, Stopped };

// The user stopped the run.
struct Cancelled {};

// Counts one text, either by taking what TextsAhead has already counted or by reading it here
// through the pipeline. Both ways leave their words in `counted` and their token types in
// `pieces`, and the rest of the function is common to both. `ahead` may be null; `file` counts
// from 1, while the view and TextsAhead number the texts from 0.
Outcome CountFile(int file, int files, const std::string& name, RunData& run, WordsState& state, RunView& view,
                  const vp::WordRules* wordRules, TextsAhead* ahead) {
  if (name.empty()) {
    view.Ask("No file selected, use the open option to select a file", Buttons::Cancel);
    return Outcome::Stopped;
  }
  const auto index = static_cast<std::size_t>(file - 1);
  if (vp::IsDirectory(name)) {
    view.MarkUnreadable(index, "a folder, not a text file");
    view.Ask(vp::DisplayName(name) + " is a folder, not a text file, can't continue!", Buttons::Ok);
    view.AddProgressLine("Couldn't read " + vp::DisplayName(name) + "!");
    return Outcome::Stopped;
  }
  if (!vp::Exists(name)) {
    view.MarkUnreadable(index, "does not exist");
    view.Ask("file " + vp::DisplayName(name) + " doesn't seem to exist, can't continue!", Buttons::Ok);
    view.AddProgressLine("Couldn't find " + vp::DisplayName(name) + "!");
    return Outcome::Stopped;
  }
  const vp::ReadEncoding how = view.TextEncoding();
  const vp::CharClassTable classes =
      vp::LoadCharClassFile(vp::FindInDir(state.StartDirectory, "frequency.txt"), vp::DefaultClasses::Words, view.ClassFileEncoding());
  view.SetStatusText("Counting Words ...");
  // A small text of many may have been read and counted already, with others.
  TextCount* early = ahead ? ahead->Take(index) : nullptr;
  // An error met while reading ahead is raised only now, at the text's own turn, so the texts
  // before it are counted first and ProcessFiles marks the right one as unreadable.
  if (early && !early->error.empty()) throw vp::IoError(early->error);
  std::optional<WordStream> stream;
  // Left empty for a text counted early, so every later use of the stream has to be behind a test
  // of `early`.
  if (!early) stream.emplace(name, how);
  view.ClearProgress();
  view.AddProgressLine("Start Time " + DateTimeText(run.startTime));
  view.AddProgressLine("Memory in use: " + std::to_string(view.HeapInUse()));
  view.AddProgressLine("Starting to count words");
  if (wordRules) view.AddProgressLine("Word rules: " + vp::DisplayName(view.RulesFile()) + " (" + vp::RulesSummary(*wordRules) + ")");
  // Each thread counts into a table of its own; the tree takes them all at the end.
  std::optional<vp::WordReader> rules;
  if (wordRules) rules.emplace(*wordRules, classes, kMaxKey);
  // With rules, the rules' own character classes decide how the bytes are scanned; the plain
  // classes only go into building them.
  const WordBytes bytes(rules ? rules->scanClasses() : classes);
  const int threads = std::max(1, view.Threads());
  // The reading thread takes one of them: a worker more than the processors
  // left would only take turns with it, and it sets the pace on plain text.
  // One thread: all on this one.
  const int workers = threads == 1 ? 0 : std::max(1, threads - 1);
  // Never empty, even without workers: a text counted early and a run on one thread both use the
  // first table. With 4 threads there are 3 tables, with 2 or 1 there is one.
  std::vector<CountTable> counted(static_cast<std::size_t>(std::max(1, workers)));
  struct Chunk {
    TextChunk text;
    long long tokens = 0;
    vp::TokenTypes types;  // of the words, in order, when the report measures diversity
    std::uint64_t bytesRead = 0;  // of the file once this chunk was read: the reader reads on meanwhile
  };
  const bool measure = view.HtmlReport();
  std::vector<vp::TokenTypes> pieces;
  // The text's own number of words is taken later as the difference from this.
  const long long tokensBefore = run.TotalTokens;
  if (early) {
    run.TotalTokens += early->tokens;
    // True when the total passes a multiple of 1000: from 1900 to 2100 the quotient goes from 1 to
    // 2, and 2000 is shown. A stop is also looked for only at these points, which keeps calls to
    // the view few.
    if (run.TotalTokens / 1000 != tokensBefore / 1000) {
      view.SetStatusText("Words Counted: " + std::to_string(run.TotalTokens / 1000 * 1000));
      view.ShowProgress(file, files, 1.0);
      if (view.CancelRequested()) throw Cancelled();
    }
    counted.front() = std::move(early->table);
    if (measure && !early->types.empty()) pieces.push_back(std::move(early->types));
  } else {
  vp::OrderedPipeline<Chunk>::Run(
      workers,
      [&](Chunk& c) {
        const bool more = stream->NextChunk(bytes, c.text);
        c.bytesRead = stream->bytesRead();
        return more;
      },
      [&](int worker, Chunk& c) {
        CountTable& table = counted[static_cast<std::size_t>(worker)];
        long long tokens = 0;
        // A vector that was moved from has no promised content, so it is emptied before words are
        // added.
        c.types.clear();
        // Inlined into the scan: called at every word.
        const auto count = [&](std::string_view word) __attribute__((always_inline)) {
          // Worked out once for each word and used twice, by the table and by the token type.
          const std::uint64_t hash = CountTable::HashOf(word);
          table.Add(word, hash);
          if (measure) c.types.push_back(vp::TokenType(hash));
          ++tokens;
        };
        if (rules) {
          ScanChunkByRules(bytes, *rules, c.text, count);
        } else {
          ScanChunk(bytes, c.text, count);
        }
        c.tokens = tokens;
      },
      [&](Chunk& c) {
        // Of the three steps this alone touches `run` and `view`, and it does so without a lock.
        // Chunks arrive in text order, which `pieces` needs, as diversity is measured over the
        // sequence of words.
        const long long before = run.TotalTokens;
        run.TotalTokens += c.tokens;
        if (measure && !c.types.empty()) pieces.push_back(std::move(c.types));
        if (run.TotalTokens / 1000 != before / 1000) {
          view.SetStatusText("Words Counted: " + std::to_string(run.TotalTokens / 1000 * 1000));
          // An empty file has size 0; dividing by at least 1 keeps the fraction defined.
          view.ShowProgress(file, files, static_cast<double>(c.bytesRead) / static_cast<double>(std::max<std::size_t>(stream->size(), 1)));
          if (view.CancelRequested()) throw Cancelled();
        }
      });
  }
  // Has to come before the tables are moved into run.types, which takes their contents. A text
  // without words still ends its unit, so that it is listed with 0 tokens.
  if (run.units) {  // the text's own counts, before the run's take them
    for (const CountTable& table : counted) {
      table.ForEach([&](const CountTable::Entry& e) { run.units->Add(e.key(), e.hash, e.count); });
    }
    run.units->EndUnit(vp::DisplayName(name), run.TotalTokens - tokensBefore);
  }
  for (CountTable& table : counted) run.types.Add(std::move(table));
  if (measure) {
    // Measured on a thread of its own while the next texts are read; `pieces` is moved into the
    // task, so nothing is shared with it. The future is made shared so that its holder can be
    // copied, and destroying the last one waits for the task to end.
    run.diversity.push_back({vp::DisplayName(name), run.TotalTokens - tokensBefore,
                             std::async(std::launch::async, [p = std::move(pieces)]() mutable {
                               return vp::MeasureDiversity(std::move(p));
                             }).share()});
  }
  // What reading the text found.
  const bool unicode = early ? early->unicode : stream->decoder().unicode();
  const bool endedEarly = early ? early->endedEarly : stream->endedEarly();
  const bool utf16WithoutMark = early ? early->utf16WithoutMark : stream->decoder().utf16WithoutMark();
  const vp::FileEncoding encoding = early ? early->encoding : stream->decoder().encoding();
  const long long unmappable = early ? early->unmappable : stream->decoder().unmappable();
  // Set by one such text and never cleared; ProcessFiles chooses the encoding of the results by
  // it.
  if (unicode) run.unicodeRead = true;
  if (endedEarly) {
    view.AddProgressLine("WARNING File " + vp::DisplayName(name) +
                         " ends at a line that begins with the end-of-text byte 26; what follows it was not read");
  }
  if (utf16WithoutMark) {
    view.AddProgressLine("File " + vp::DisplayName(name) + " has no byte-order mark but reads as " +
                         vp::EncodingName(encoding));
  }
  if (unmappable > 0) {
    view.AddProgressLine("File " + vp::DisplayName(name) + ": " + std::to_string(unmappable) +
                         " bytes that form no character read as blanks");
  }
  return Outcome::Counted;
}

// The rules file the view names, or false with the user told why it cannot be used.
bool LoadRules(RunView& view, std::optional<vp::WordRules>& rules) {
  // The file is checked, then read, and any failure is told here rather than thrown: ProcessFiles
  // calls this before its try block, so a vp::IoError would go past its handlers.
  const std::string file = view.RulesFile();
  if (!vp::IsFile(file)) {
    view.Ask("Word rules file " + vp::DisplayName(file) + (vp::Exists(file) ? " is not a file" : " doesn't seem to exist") +
                 ", can't continue!",
             Buttons::Ok);
    return false;
  }
  std::vector<vp::RulesProblem> problems;
  try {
    rules = vp::LoadWordRulesFile(file, problems, view.ClassFileEncoding());
  } catch (const vp::IoError& e) {
    view.Ask(vp::DisplayName(e.what()), Buttons::Ok);
    return false;
  }
  // `rules` may have been filled although there are problems; returning false keeps the run from
  // using it. All problems are told in one message, a line for each.
  if (!problems.empty()) {
    std::string told;
    for (const vp::RulesProblem& p : problems) told += (told.empty() ? "" : "\n") + vp::RulesProblemText(vp::DisplayName(file), p);
    view.Ask(told + "\ncan't continue!", Buttons::Ok);
    return false;
  }
  return true;
}

}  // namespace

std::string WithResultsExtension(const std::string& name, bool csv) {
  return vp::ChangeExtension(name, csv ? ".csv" : ".txt");
}

// A choice that already holds "_result." keeps its name and changes only its extension:
// r_result.csv becomes r_result.txt when commas are off.
std::string ResultsNameFromChoice(const std::string& chosen, bool csv) {
  const std::string name =
      chosen.find("_result.") == std::string::npos ? vp::ReplaceDotsInName(chosen, "_result.") : chosen;
  return WithResultsExtension(name, csv);
}

// Local time, day before month, with a two-digit year and a blank at the end. localtime_r fills
// the caller's own structure, so no static buffer is shared between threads.
std::string DateTimeText(std::chrono::system_clock::time_point t) {
  const std::time_t secs = std::chrono::system_clock::to_time_t(t);
  std::tm local{};
  localtime_r(&secs, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, "%d/%m/%y %H:%M:%S ", &local);
  return buf;
}

// Hours, minutes, seconds and milliseconds: 3723004 ms gives "01:02:03:004 ". A negative time,
// possible when the system clock is set back during a run, reads as zero.
std::string ElapsedText(std::chrono::milliseconds elapsed) {
  long long ms = elapsed.count();
  if (ms < 0) ms = 0;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld:%03lld ", (ms / 3600000) % 24, (ms / 60000) % 60,
                (ms / 1000) % 60, ms % 1000);
  return buf;
}

RunSummary Summarise(RunData& run, std::size_t topTypes) {
  RunSummary summary;
  summary.tokens = run.TotalTokens;
  summary.types = run.types.TotalTypes();
  std::vector<std::int32_t> counts;
  counts.reserve(static_cast<std::size_t>(summary.types));
  // The top types by a bounded heap: the first on top is the one to drop.
  const auto before = [](const std::pair<std::string, std::int32_t>& a, const std::pair<std::string, std::int32_t>& b) {
    // More frequent first, equal counts by the word; the heap and the final sort must both use
    // this order.
    return a.second != b.second ? a.second > b.second : a.first < b.first;
  };
  auto& top = summary.top;
  run.types.Walk([&](const WordType& n) {
    counts.push_back(n.count);
    // Words come in ascending order, so a count equal to the worst kept loses to it.
    if (top.size() < topTypes || n.count > top.front().second) {
      // Keeping 2 of a 5, b 3, c 3, d 4: a and b fill the heap, c does not beat 3, and d goes in
      // and pushes b out, leaving a and d.
      top.emplace_back(std::string(n.key()), n.count);
      std::push_heap(top.begin(), top.end(), before);
      if (top.size() > topTypes) {
        std::pop_heap(top.begin(), top.end(), before);
        top.pop_back();
      }
    }
  });
  // Turns the heap into a list with the most frequent word first.
  std::sort_heap(top.begin(), top.end(), before);
  std::sort(counts.begin(), counts.end(), std::greater<>());
  // The curve at about 40 points a decade of ranks.
  double cumulative = 0;
  // The rank at which the next point is due. Up to rank 34 each rank has one; from there 6 percent
  // is more than one step, as 34 * 1.06 = 36.04 makes 36 the next. The last rank always gets a
  // point, so the curve reaches its end. Counts of 5, 3 and 2 in 10 tokens give 50, 80 and 100
  // percent.
  double next = 1;
  for (std::size_t r = 0; r < counts.size(); ++r) {
    cumulative += counts[r];
    const double rank = static_cast<double>(r + 1);
    if (rank >= next || r + 1 == counts.size()) {
      summary.rank.push_back(rank);
      summary.coverage.push_back(summary.tokens > 0 ? 100.0 * cumulative / static_cast<double>(summary.tokens) : 0);
      next = std::max(next + 1, std::floor(rank * 1.06));
    }
  }
  return summary;
}

// Returns true only when all files have been committed. On false the user has been told why, or
// has stopped the run.
bool ProcessFiles(WordsState& state, RunView& view) {
  RunData run;
  run.startTime = std::chrono::system_clock::now();
  // Read before clearing, which resets it; the same number of blank lines is then put back.
  const int shown = view.ProgressLineCount();
  view.ClearProgress();
  for (int i = 0; i < shown; ++i) view.AddProgressLine(" ");
  if (state.ResultsFileName.empty()) {
    view.Ask("No Save file selected, use the save option to select a file", Buttons::Cancel);
    return false;
  }
  // Done before anything uses the name, since the comparison with the inputs, the report and the
  // corpus tables all work from it.
  state.ResultsFileName = WithResultsExtension(state.ResultsFileName, view.CsvFormat());
  view.ShowResultsName(state.ResultsFileName.substr(0, 80));
  for (const std::string& input : state.ChosenFiles) {
    // Creating the results file would empty this input before it is counted.
    if (input == state.ResultsFileName || vp::SameFile(input, state.ResultsFileName)) {
      view.Ask("Results file " + vp::DisplayName(state.ResultsFileName) + " is also an input file, cannot run", Buttons::Ok);
      return false;
    }
  }
  if (!CheckCorpusRun(state, view)) return false;
  // Having units is what makes CountFile close one for each text.
  if (KeepsCountsByText(state, view)) run.units.emplace();
  vp::ReplacementFile results;  // the earlier results file stays until this one is complete
  std::optional<vp::WordRules> rules;
  if (!view.RulesFile().empty() && !LoadRules(view, rules)) return false;
  try {
    const int files = static_cast<int>(state.ChosenFiles.size());
    // Many texts: the small ones are read several at a time.
    std::unique_ptr<TextsAhead> ahead;
    if (files > 1 && view.Threads() > 1) {
      // Loads the character classes just as CountFile does, so a text counted ahead is cut into
      // the same words as one read in its turn. With one text or one thread `ahead` stays null and
      // CountFile reads everything itself.
      ahead = std::make_unique<TextsAhead>(
          state.ChosenFiles,
          vp::LoadCharClassFile(vp::FindInDir(state.StartDirectory, "frequency.txt"), vp::DefaultClasses::Words,
                                view.ClassFileEncoding()),
          rules ? &*rules : nullptr, view.TextEncoding(), view.HtmlReport(), view.Threads());
    }
    for (int k = 0; k < files; ++k) {
      const std::string& name = state.ChosenFiles[static_cast<std::size_t>(k)];
      view.ShowProgress(k + 1, files, 0.0);
      try {
        if (CountFile(k + 1, files, name, run, state, view, rules ? &*rules : nullptr, ahead.get()) == Outcome::Stopped) {
          return false;
        }
      } catch (const vp::IoError& e) {
        // Only here is the text's number known, so it is marked before the error goes on to the
        // outer handler, which tells the user.
        view.MarkUnreadable(static_cast<std::size_t>(k), vp::DisplayName(e.what()));
        throw;
      }
    }
    if (!CountCorpusExtras(state, run, view, rules ? &*rules : nullptr)) return false;
    view.AddProgressLine("... count finished!");
    view.AddProgressLine("Number of unique words: " + std::to_string(run.types.TotalTypes()));
    bool saturated = false;
    // Counts have 32 bits and stop at their greatest value, so one standing there is the sign that
    // the limit was reached.
    run.types.Walk([&](const WordType& n) { saturated |= n.count == std::numeric_limits<std::int32_t>::max(); });
    if (saturated) view.AddProgressLine("WARNING Some counts passed 2147483647 and are given as 2147483647");
    view.AddProgressLine("Memory in use: " + std::to_string(view.HeapInUse()));
    view.AddProgressLine(" ");
    view.AddProgressLine("Writing results file ...");
    view.AddProgressLine("");
    // Words of the reference count too: keywords can be words that only the reference has.
    const bool unicode = run.unicodeRead || (run.reference && run.reference->counts.unicodeRead);
    results.Begin(state.ResultsFileName, vp::ResultsFileEncoding(view.ResultsEncoding(), unicode));
    WriteResults(state, run, view, results);
    // Everything the run writes replaces the earlier files as one change,
    // once each is complete on disk.
    results.Finish();
    vp::ReplacementSet change;
    // `results` is declared outside the try block and so outlives `change`; the other files are
    // handed over with their ownership.
    change.Add(results);
    if (view.HtmlReport()) {
      auto html = std::make_unique<vp::ReplacementFile>();
      html->Begin(vp::ChangeExtension(state.ResultsFileName, ".html"), vp::FileEncoding::Utf8);
      html->Write(HtmlReport(state, run));
      html->Finish();
      change.Add(std::move(html));
    }
    WriteCorpusTables(state, run, change);
    change.CommitAll();
    // After the commit, so a summary is shown only for files that are in place. Its walk over all
    // types is spared when the view shows none.
    if (view.ShowsSummary()) {
      RunSummary summary = Summarise(run, view.SummaryTypes());
      summary.resultsFile = state.ResultsFileName;
      if (view.HtmlReport()) summary.htmlFile = vp::ChangeExtension(state.ResultsFileName, ".html");
      view.ShowSummary(summary);
    }
  } catch (const vp::IoError& e) {
    view.Ask(vp::DisplayName(e.what()), Buttons::Ok);
    return false;
  } catch (const Cancelled&) {
    // The message holds because CancelRequested is asked only in CountFile, before any output file
    // is begun.
    view.AddProgressLine("Cancelled: no results written, the earlier results file is kept");
    view.SetStatusText("Cancelled");
    return false;
  }
  return true;
}

}  // namespace words
