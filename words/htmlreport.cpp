/*
 * Builds the whole report page as one string, appended in reading order. The run's types are
 * sorted by descending count and turned into running percentages of the tokens; that one pair of
 * lists then feeds the coverage lines, both plots and the frequency table. The diversity, keyword
 * and n-gram sections come from helpers that return an empty string when the run has no such data,
 * so they can be appended unconditionally. Words and file names go through vp::Html before they
 * enter the markup.
 */
#include "words/htmlreport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "common/encoding.h"
#include "common/html.h"
#include "words/dispersion.h"
#include "words/keynessplot.h"
#include "words/tidytable.h"

namespace words {
namespace {

// Holds a view of the word, not a copy, so the run's word types must stay unchanged while a list
// of these is in use.
struct Counted {
  std::string_view word;
  std::int32_t count;
};

// Points for a plot of `n` ranks: every rank up to 100, then spaced evenly on a log scale.
std::vector<std::size_t> PlotRanks(std::size_t n) {
  std::vector<std::size_t> ranks;
  // Rounding up makes every step advance by at least one rank: 100 is followed by 105, then 111
  // (110.25 rounded up), then 117.
  for (std::size_t r = 1; r <= n; r = r < 100 ? r + 1 : static_cast<std::size_t>(std::ceil(static_cast<double>(r) * 1.05))) {
    ranks.push_back(r);
  }
  // The last rank is seldom hit by the 5% steps, so it is added to make the curves reach the final
  // type: for n = 108 the list ends 100, 105, 108. The empty check covers n = 0, where back()
  // would be undefined.
  if (!ranks.empty() && ranks.back() != n) ranks.push_back(n);
  return ranks;
}

std::string TwoDecimals(double value) { return words::Figure(value, 2); }

std::string DiversityTable(RunData& run) {
  if (run.diversity.empty()) return {};
  vp::SortableTable table;
  table.id = "diversity";
  table.headers = {"text", "tokens", "MTLD", "MATTR", "TTR"};
  table.numeric = {false, true, true, true, true};
  for (RunData::TextDiversity& text : run.diversity) {
    // Waits here until the text's measurement is finished, and rethrows an exception if the
    // measuring ended in one. An empty result puts a dash in all three columns.
    const std::optional<vp::Diversity> d = text.measured.get();
    table.rows.push_back({vp::Html(text.name), vp::WithThousands(text.tokens), d ? TwoDecimals(d->mtld) : "&mdash;",
                          d ? TwoDecimals(d->mattr) : "&mdash;", d ? TwoDecimals(d->ttr) : "&mdash;"});
  }
  return "<h2>Lexical diversity of each text</h2>\n" + vp::Render(table) +
         "<p class=\"note\"><b>MTLD</b>: the mean length of the stretches of text over which the type-token ratio "
         "stays above 0.72 (McCarthy &amp; Jarvis 2010). <b>MATTR</b>: the mean type-token ratio of every window of 50 "
         "words (Covington &amp; McFall 2010). <b>TTR</b>: types / tokens. A text of fewer than 100 words has none of "
         "the three.</p>\n";
}

constexpr std::size_t kKeywordRows = 1000, kNgramRows = 100;

std::string KeywordSection(const RunData& run) {
  if (!run.keywords) return {};
  const Keywords& k = *run.keywords;
  // The rows have already passed the threshold; this only spells it out. With Bonferroni it is
  // shown as a quotient: a maxP of 0.05 and 1,000 tested types means each p was compared with
  // 0.00005.
  std::string out = "<h2>Keywords</h2>\n<p>Against the reference (" + vp::WithThousands(k.referenceTokens) +
                    " tokens): <b>" + vp::WithThousands(static_cast<long long>(k.rows.size())) + "</b> of " +
                    vp::WithThousands(k.tested) + " types tested differ with p &lt; " + Figure(k.options.maxP, 6) +
                    (k.options.bonferroni ? " / " + vp::WithThousands(k.tested) + " (Bonferroni)" : std::string()) +
                    ".</p>\n" + KeynessPlot(k);
  out += "<p class=\"note\"><b>G2</b>: the log-likelihood of the type's frequencies in the two corpora (Dunning 1993). "
         "<b>Log Ratio</b>: the binary log of the ratio of its relative frequencies, a frequency of 0 taken as 0.5 "
         "(Hardie 2014): 1 is twice as frequent, -1 half. <b>+</b>: used more in the target, <b>-</b>: less.</p>\n";
  vp::SortableTable table;
  table.id = "keywords";
  table.headers = {"type", "+/-", "target", "reference", "Log Ratio", "p", "G2"};
  table.numeric = {false, false, true, true, true, true, true};
  char p[32];
  // The rows arrive by descending G2, so stopping at the cap keeps the largest values, whichever
  // corpus uses the word more.
  for (std::size_t i = 0; i < k.rows.size() && i < kKeywordRows; ++i) {
    const Keyword& w = k.rows[i];
    std::snprintf(p, sizeof p, "%.2e", w.k.p);
    table.rows.push_back({vp::Html(w.key), w.k.over ? "+" : "-", vp::WithThousands(w.target), vp::WithThousands(w.reference),
                          Figure(w.k.logRatio, 2), p, Figure(w.k.g2, 2)});
  }
  if (k.rows.size() > kKeywordRows) {
    out += "<p class=\"note\">The " + vp::WithThousands(static_cast<long long>(kKeywordRows)) +
           " of largest G2; the keywords table has them all.</p>\n";
  }
  return out + vp::Render(table);
}

std::string NgramSection(RunData& run) {
  if (!run.ngrams) return {};
  // Indexed by the number of words in the n-gram, so slot 0 stays empty. The pointers refer to
  // rows inside the list ByFrequency returns, which must not change until the tables are rendered.
  std::vector<std::vector<const UnitCounts::Row*>> byLength;
  for (const UnitCounts::Row& row : run.ngrams->units.ByFrequency()) {
    // The words of a key are separated by single spaces: two spaces mean a 3-gram.
    const auto n = static_cast<std::size_t>(std::count(row.key.begin(), row.key.end(), ' ') + 1);
    if (byLength.size() <= n) byLength.resize(n + 1);
    // Rows come most frequent first, so the first 100 met of each length are the ones wanted. The
    // walk goes on past a full length because rarer rows may belong to another one.
    if (byLength[n].size() < kNgramRows) byLength[n].push_back(&row);
  }
  std::string out = "<h2>N-grams</h2>\n<p class=\"note\">Runs of words within a line; the " +
                    std::to_string(kNgramRows) + " most frequent of each length. The n-gram table has them all.</p>\n";
  for (std::size_t n = 0; n < byLength.size(); ++n) {
    if (byLength[n].empty()) continue;
    vp::SortableTable table;
    // The length is part of the id, which keeps the ids of the tables on the page distinct.
    table.id = "ngrams" + std::to_string(n);
    table.headers = {"n-gram", "range", "frequency"};
    table.numeric = {false, true, true};
    for (const UnitCounts::Row* row : byLength[n]) {
      table.rows.push_back({vp::Html(row->key), std::to_string(row->cellCount), vp::WithThousands(row->total)});
    }
    out += "<details><summary>" + std::to_string(n) + "-grams</summary>\n" + vp::Render(table) + "</details>\n";
  }
  return out;
}

}  // namespace

std::string HtmlReport(const WordsState& state, RunData& run) {
  std::vector<Counted> types;
  run.types.Walk([&](const WordType& n) { types.push_back({n.key(), n.count}); });
  // A stable sort leaves types of equal count in the order Walk gave them; the dispersion columns
  // below are matched by position and depend on that order.
  std::stable_sort(types.begin(), types.end(), [](const Counted& a, const Counted& b) { return a.count > b.count; });
  const double total = static_cast<double>(run.TotalTokens);
  std::vector<double> cumulative(types.size());
  double sum = 0;
  // The sum grows inside the expression: counts 6, 3 and 1 of 10 tokens give 60, 90 and 100. A run
  // without tokens divides by 1 instead of 0.
  for (std::size_t i = 0; i < types.size(); ++i) cumulative[i] = 100.0 * (sum += types[i].count) / (total > 0 ? total : 1);

  std::string out = vp::PageStart("Word counts");
  out += "<h1>Word counts</h1>\n<p>";
  for (std::size_t i = 0; i < state.ChosenFiles.size(); ++i) {
    out += (i ? ", " : "") + vp::Html(vp::DisplayName(state.ChosenFiles[i]));
  }
  out += "</p>\n<p id=\"totals\"><b>" + vp::WithThousands(run.TotalTokens) + "</b> tokens, <b>" +
         vp::WithThousands(static_cast<long long>(types.size())) + "</b> types.</p>\n";
  out += DiversityTable(run);
  out += "<h2>Coverage</h2>\n<ul id=\"coverage\">\n";
  for (std::size_t top : {100u, 1000u, 2000u, 5000u, 10000u}) {
    // Stops before reading past the end of the percentages: with 1,500 types only the lines for
    // 100 and 1,000 appear.
    if (top > types.size()) break;
    out += "<li data-types=\"" + std::to_string(top) + "\" data-share=\"" + vp::Percent(cumulative[top - 1], 100) +
           "\">the " + vp::WithThousands(static_cast<long long>(top)) + " most frequent types cover <b>" +
           vp::Percent(cumulative[top - 1], 100) + "&nbsp;%</b> of the tokens</li>\n";
  }
  out += "</ul>\n";
  vp::LineChart coverage, zipf;
  coverage.id = "cumulative";
  coverage.title = "Cumulative coverage of the tokens by the most frequent types";
  coverage.xLabel = "the n most frequent types";
  coverage.yLabel = "% of tokens";
  coverage.yMax = 100;
  zipf.id = "rank-frequency";
  zipf.title = "Frequency by rank (log-log)";
  zipf.xLabel = "rank (log)";
  zipf.yLabel = "frequency (log)";
  zipf.logScale = true;
  // Ranks start at 1, which suits the log axis, while the lists start at 0; hence r - 1.
  for (std::size_t r : PlotRanks(types.size())) {
    coverage.x.push_back(static_cast<double>(r));
    coverage.y.push_back(cumulative[r - 1]);
    zipf.x.push_back(static_cast<double>(r));
    zipf.y.push_back(types[r - 1].count);
  }
  out += vp::Render(coverage) + "<h2>Frequency by rank</h2>\n<p class=\"note\">On log-log axes word frequencies "
         "fall along a near-straight line (Zipf's law).</p>\n" + vp::Render(zipf);
  vp::SortableTable table;
  table.id = "frequencies";
  table.headers = {"rank", "type", "frequency", "cumulative %"};
  table.numeric = {true, false, true, true};
  // With the counts of each text (or part), how evenly each type spreads over them.
  const std::vector<UnitCounts::Row>* units = run.units ? &run.units->ByFrequency() : nullptr;
  std::optional<UnitSizes> sizes;
  if (units) {
    // Headers and numeric flags grow together, and every row below must gain three cells as well
    // to stay in line with them.
    sizes.emplace(run.units->sizes());
    table.headers.insert(table.headers.end(), {"range", "DP", "D"});
    table.numeric.insert(table.numeric.end(), {true, true, true});
  }
  for (std::size_t i = 0; i < types.size() && i < kTableRows; ++i) {
    table.rows.push_back({std::to_string(i + 1), vp::Html(types[i].word), vp::WithThousands(types[i].count),
                          vp::Percent(cumulative[i], 100)});
    if (!units) continue;
    // Both lists are by descending frequency, equal ones in word order.
    if (i < units->size() && (*units)[i].key == types[i].word) {
      const UnitCounts::Row& row = (*units)[i];
      const Dispersion d = sizes->Of(row.cells, row.cellCount);
      // With a single text that holds all the tokens, the range is 1, DP is 0.000 and D is a dash,
      // since D needs at least two units with tokens.
      table.rows.back().insert(table.rows.back().end(), {std::to_string(d.range), Figure(d.dp, 3),
                                                         d.juillandD ? Figure(*d.juillandD, 3) : "&mdash;"});
    } else {
      // If the two lists disagree at this rank, the cells stay blank rather than show another
      // word's figures.
      table.rows.back().insert(table.rows.back().end(), {"", "", ""});
    }
  }
  out += "<h2>The types by frequency</h2>\n<p class=\"note\">Click a column's header to sort by it.";
  if (types.size() > kTableRows) {
    out += " The " + vp::WithThousands(static_cast<long long>(kTableRows)) +
           " most frequent types; the results file has them all.";
  }
  out += "</p>\n";
  if (units) {
    out += "<p class=\"note\"><b>Range</b>: the " + std::string(state.corpus.parts > 0 ? "parts" : "texts") +
           " a type occurs in, of " + std::to_string(run.units->units()) +
           ". <b>DP</b>: Gries's deviation of proportions, 0 when a type is spread as evenly as the " +
           (state.corpus.parts > 0 ? "parts" : "texts") +
           " are large, near 1 when it is all in one. <b>D</b>: Juilland's D, 1 when even, 0 when all in one.</p>\n";
  }
  out += vp::Render(table);
  out += KeywordSection(run);
  out += NgramSection(run);
  return out + vp::PageEnd();
}

}  // namespace words
