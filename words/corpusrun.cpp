/*
 * Runs the corpus analyses around the main count: it refuses clashing file names first, makes the
 * further passes once the texts are counted, and writes the tables last. The passes fill optional
 * members of RunData (units, ngrams, reference, keywords), and the writers go by which of them are
 * set. The names checked and the names written come from the same two functions, so a change to
 * the naming reaches both. A counted reference is kept in the state, where a later run can take it
 * up.
 */
#include "words/corpusrun.h"

#include <algorithm>
#include <cstdio>

#include "common/charclass.h"
#include "common/files.h"
#include "common/html.h"
#include "common/text.h"
#include "common/unicode.h"
#include "words/corpuscount.h"
#include "words/reference.h"
#include "words/tidytable.h"

namespace words {
namespace {

// The tables a run writes, as named.
std::vector<std::string> Tables(const WordsState& state) {
  const CorpusOptions& c = state.corpus;
  std::vector<std::string> tables;
  if (!c.table.empty()) tables.push_back(c.table);
  if (!c.reference.empty()) tables.push_back(KeywordTableName(c, state.ResultsFileName));
  if (c.ngramMax > 0) tables.push_back(NgramTableName(c, state.ResultsFileName));
  return tables;
}

// Must load the same file with the same defaults as CountFile does: the passes here rely on
// run.TotalTokens, which holds only if they cut words alike.
vp::CharClassTable Classes(const WordsState& state, const RunView& view) {
  return vp::LoadCharClassFile(vp::FindInDir(state.StartDirectory, "frequency.txt"), vp::DefaultClasses::Words,
                               view.ClassFileEncoding());
}

// Used for the progress line and for the results file, so both state the same threshold. The
// number of types tested is given because the correction divides by it; %g drops trailing zeros,
// so 0.010 reads as 0.01.
std::string Criterion(const Keywords& k) {
  char p[32];
  std::snprintf(p, sizeof p, "%g", k.options.maxP);
  return std::string("p < ") + p +
         (k.options.bonferroni ? " / " + vp::WithThousands(k.tested) + " types tested (Bonferroni)" : " (no correction)") +
         ", frequency in both corpora together at least " + std::to_string(k.options.minFreq);
}

// Fills the word column by characters rather than bytes, so that accented letters do not shift the
// columns. A word as long as the column or longer still gets one blank, and the subtraction cannot
// wrap below zero.
std::string Pad(std::string_view word) {
  const std::size_t chars = vp::CharCount(word);
  return std::string(chars < kMaxKey ? kMaxKey - chars : 1, ' ');
}

}  // namespace

std::string KeywordTableName(const CorpusOptions& options, const std::string& resultsFile) {
  return vp::ChangeExtension(options.table.empty() ? resultsFile : options.table, "_keywords.csv");
}

std::string NgramTableName(const CorpusOptions& options, const std::string& resultsFile) {
  return vp::ChangeExtension(options.table.empty() ? resultsFile : options.table, "_ngrams.csv");
}

// Equal parts and counts by text both go to run.units, so asking for parts turns this off and
// leaves the units to CountCorpusExtras. The tidy table needs the counts even for a single text,
// the report only from two on.
bool KeepsCountsByText(const WordsState& state, const RunView& view) {
  const CorpusOptions& c = state.corpus;
  return c.parts == 0 && (!c.table.empty() || (view.HtmlReport() && state.ChosenFiles.size() >= 2));
}

bool CheckCorpusRun(const WordsState& state, RunView& view) {
  // Grows by each table that passes, so a table is checked against the results file, the report
  // and the tables before it; the references are then checked against all of them.
  std::vector<std::string> written = {state.ResultsFileName};
  if (view.HtmlReport()) written.push_back(vp::ChangeExtension(state.ResultsFileName, ".html"));
  for (const std::string& table : Tables(state)) {
    for (const std::string& other : written) {
      if (vp::SamePath(table, other)) {
        view.Ask("The table " + vp::DisplayName(table) + " would replace " + vp::DisplayName(other) + ", cannot run",
                 Buttons::Ok);
        return false;
      }
    }
    for (const std::string& input : state.ChosenFiles) {
      if (vp::SamePath(table, input)) {
        view.Ask("The table " + vp::DisplayName(table) + " is also an input file, cannot run", Buttons::Ok);
        return false;
      }
    }
    written.push_back(table);
  }
  // A reference counted by an earlier run is used as it stands, so the files behind it are not
  // looked at.
  if (state.corpus.counted) return true;
  for (const std::string& ref : state.corpus.reference) {
    if (!vp::Exists(ref)) {
      view.Ask("Reference " + vp::DisplayName(ref) + " doesn't seem to exist, can't continue!", Buttons::Ok);
      return false;
    }
    for (const std::string& other : written) {
      if (vp::SamePath(ref, other)) {
        view.Ask("Reference " + vp::DisplayName(ref) + " is also a file this run writes, cannot run", Buttons::Ok);
        return false;
      }
    }
  }
  return true;
}

// Needs run.TotalTokens and run.types complete, as the parts, the n-grams and the keywords are all
// worked out from them. A false return comes before ProcessFiles begins its results file.
bool CountCorpusExtras(WordsState& state, RunData& run, RunView& view, const vp::WordRules* rules) {
  CorpusOptions& c = state.corpus;
  // The tidy table alone needs no further pass: the counting pass has kept its counts by text.
  const bool any = c.parts > 0 || c.ngramMax > 0 || !c.reference.empty();
  if (!any) return true;
  const Reading reading(Classes(state, view), rules);
  const vp::ReadEncoding how = view.TextEncoding();
  // Parts of at least one word, and of as many as an n-gram has when there are n-grams.
  const int parts = static_cast<int>(std::min<long long>(c.parts, run.TotalTokens / std::max(1, c.ngramMax)));
  // Words by part are counted only when the table or the report will use them; the n-gram pass
  // does its own cutting.
  if (c.parts > 0 && (!c.table.empty() || view.HtmlReport())) {
    view.AddProgressLine("Cutting the texts into " + vp::Counted(parts, "part", "parts") + " of equal size ...");
    run.units.emplace();
    CountParts(state.ChosenFiles, reading, how, parts, run.TotalTokens, *run.units, view.Threads());
  }
  if (c.ngramMax > 0) {
    view.AddProgressLine("Counting the " + std::to_string(c.ngramMin) +
                         (c.ngramMax > c.ngramMin ? " to " + std::to_string(c.ngramMax) : std::string()) +
                         "-grams ...");
    NgramOptions o;
    o.min = c.ngramMin;
    o.max = c.ngramMax;
    o.minFreq = c.minFreq;
    o.memory = c.ngramMemory;
    o.threads = view.Threads();
    o.how = how;
    if (c.parts > 0) {
      // The limited number, not the one asked for: 500 parts of 1000 words with n-grams of up to 3
      // become 1000 / 3 = 333. This way both passes cut at the same borders.
      o.parts = parts;
      o.tokens = run.TotalTokens;
    }
    std::vector<std::string> names;
    for (const std::string& f : state.ChosenFiles) names.push_back(vp::DisplayName(f));
    run.ngrams.emplace();
    CountNgrams(state.ChosenFiles, names, reading, o, *run.ngrams);
    view.AddProgressLine("N-grams kept for exact counting: " + std::to_string(run.ngrams->kept));
    // Only n-grams below the least frequency can be missing when the first pass dropped fewer.
    if (run.ngrams->missingAtMost >= c.minFreq) {
      // With a least frequency of 5 and a bound of 4 there is nothing to warn of, since a missing
      // n-gram would not reach the table anyway. The text has to begin with WARNING for
      // ConsoleView to repeat it among its questions.
      view.AddProgressLine("WARNING The n-grams filled the memory of their first pass: one met at most " +
                           std::to_string(run.ngrams->missingAtMost) +
                           " times may be missing from the table; every frequency it gives is exact");
    }
  }
  if (!c.reference.empty()) {
    if (!c.counted) {
      view.AddProgressLine("Counting the reference ...");
      auto reference = std::make_shared<Reference>();
      std::string problem;
      if (!LoadReference(c.reference, reading, how, view.Threads(), *reference, problem)) {
        view.AddProgressLine("ERROR " + problem);
        view.Ask(problem + ", can't continue!", Buttons::Ok);
        return false;
      }
      // Set only after a complete load, so a failed one leaves no half-counted reference for the
      // next run.
      c.counted = reference;
    }
    // Shares ownership, so the reference lives as long as the run that reports on it.
    run.reference = c.counted;
    const Reference& ref = *run.reference;
    view.AddProgressLine("Reference: " + std::to_string(ref.counts.tokens) + " tokens, " +
                         std::to_string(ref.types.size()) + " types");
    std::vector<TypeCount> target;
    target.reserve(static_cast<std::size_t>(run.types.TotalTypes()));
    run.types.Walk([&](const WordType& t) { target.push_back({t.key(), t.count}); });
    run.keywords = FindKeywords(target, run.TotalTokens, ref.types, ref.counts.tokens, c.keywords);
    view.AddProgressLine("Keywords: " + std::to_string(run.keywords->rows.size()) + " (" + Criterion(*run.keywords) + ")");
  }
  return true;
}

void WriteCorpusTables(const WordsState& state, RunData& run, vp::ReplacementSet& change) {
  const CorpusOptions& c = state.corpus;
  // Each table is finished before it is handed over, and takes its place only when the caller
  // commits the whole set.
  auto add = [&](const std::string& name, const auto& write) {
    auto file = std::make_unique<vp::ReplacementFile>();
    file->Begin(name, vp::FileEncoding::Utf8);
    write(*file);
    file->Finish();
    change.Add(std::move(file));
  };
  if (!c.table.empty()) {
    // Without units the table asked for is still written, from an empty set of counts.
    if (!run.units) run.units.emplace();
    add(c.table, [&](vp::ReplacementFile& f) { WriteTypeTable(*run.units, f); });
  }
  if (run.keywords) {
    add(KeywordTableName(c, state.ResultsFileName), [&](vp::ReplacementFile& f) { WriteKeywordTable(*run.keywords, f); });
  }
  if (run.ngrams) {
    // The frequency and range limits are applied here, on writing; run.ngrams may hold rarer ones.
    add(NgramTableName(c, state.ResultsFileName),
        [&](vp::ReplacementFile& f) { WriteNgramTable(run.ngrams->units, f, c.minFreq, c.minRange); });
  }
}

// Writes nothing unless both the keywords and their reference are there.
void WriteKeywordSection(const RunData& run, bool csv, vp::ReplacementFile& out) {
  if (!run.keywords || !run.reference) return;
  const Keywords& k = *run.keywords;
  // With commas the number of blanks is ignored and one comma is written. In fixed columns the
  // blanks bring each label to 18 characters, as 17 + 1, 13 + 5 and 9 + 9 below, so the totals
  // line up.
  auto sep = [csv](int spaces) { return csv ? std::string(",") : std::string(static_cast<std::size_t>(spaces), ' '); };
  auto total = [csv](long long n) { return csv ? std::to_string(n) : vp::RightAlign(n, 8); };
  out.Line(" ... keywords against the reference ...");
  out.Line();
  const std::vector<std::string>& sources = run.reference->sources;
  if (sources.size() >= 2) {
    out.Line("Reference files were:");
    for (const std::string& s : sources) out.Line(sep(5) + vp::DisplayName(s));
  } else {
    out.Line("Reference file was:" + sep(3) + (sources.empty() ? std::string() : vp::DisplayName(sources.front())));
  }
  out.Line("Reference tokens:" + sep(1) + total(k.referenceTokens));
  out.Line("Types tested:" + sep(5) + total(k.tested));
  out.Line("Keywords:" + sep(9) + total(static_cast<long long>(k.rows.size())));
  out.Line("Kept when " + Criterion(k));
  out.Line();
  std::string line;
  if (csv) {
    out.Line("Keyword Type,+/-,Target,Reference,G2,p,Log Ratio");
  } else {
    // The widths 3, 10, 10, 12, 10 and 10 are those of the rows below; change them together.
    line = "Keyword Type" + Pad("Keyword Type") + vp::RightAlign("+/-", 3) + " " + vp::RightAlign("Target", 10) + " " +
           vp::RightAlign("Reference", 10) + " " + vp::RightAlign("G2", 12) + " " + vp::RightAlign("p", 10) + " " +
           vp::RightAlign("Log Ratio", 10);
    out.Line(line);
  }
  char p[32];
  for (const Keyword& w : k.rows) {
    std::snprintf(p, sizeof p, "%.2e", w.k.p);
    const std::string sign = w.k.over ? "+" : "-";
    if (csv) {
      // Width 0 and the trimming leave bare numbers between the commas.
      line = w.key + "," + sign + "," + std::to_string(w.target) + "," + std::to_string(w.reference) + "," +
             vp::Trim(vp::Fixed(w.k.g2, 0, 2)) + "," + p + "," + vp::Trim(vp::Fixed(w.k.logRatio, 0, 2));
    } else {
      line = w.key + Pad(w.key) + vp::RightAlign(sign, 3) + " " + vp::RightAlign(w.target, 10) + " " +
             vp::RightAlign(w.reference, 10) + " " + vp::Fixed(w.k.g2, 12, 2) + " " + vp::RightAlign(p, 10) + " " +
             vp::Fixed(w.k.logRatio, 10, 2);
    }
    out.Line(line);
  }
}

}  // namespace words
