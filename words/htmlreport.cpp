/*
 * Builds the HTML page as one string. HtmlReport lists the types of the run's tree, sorts them by
 * frequency and derives the cumulative shares once; the coverage list, both plots and the
 * frequency table read those same two arrays. PlotRanks thins out the points of the plots, and
 * DiversityTable waits for the measurements that were started while the texts were counted. File
 * names and words pass through vp::Html before they join the markup.
 */
#include "words/htmlreport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "common/encoding.h"
#include "common/html.h"

namespace words {
namespace {

struct Counted {
  // A view, not a copy: it must not outlive the words held by the run's tree.
  std::string_view word;
  std::int32_t count;
};

// Points for a plot of `n` ranks: every rank up to 100, then spaced evenly on a log scale.
std::vector<std::size_t> PlotRanks(std::size_t n) {
  std::vector<std::size_t> ranks;
  // Above 100 each step is 5 per cent rounded up, so r grows each time: 100, 105, 111, 117. For n
  // = 112 the loop ends after 111.
  for (std::size_t r = 1; r <= n; r = r < 100 ? r + 1 : static_cast<std::size_t>(std::ceil(static_cast<double>(r) * 1.05))) {
    ranks.push_back(r);
  }
  // Adds the last rank when the steps jumped over it, so that the plot ends at the final type.
  // With n = 0 there is no back() to look at.
  if (!ranks.empty() && ranks.back() != n) ranks.push_back(n);
  return ranks;
}

std::string Figure(double value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", value);
  return buf;
}

std::string DiversityTable(RunData& run) {
  if (run.diversity.empty()) return {};
  vp::SortableTable table;
  table.id = "diversity";
  table.headers = {"text", "tokens", "MTLD", "MATTR", "TTR"};
  table.numeric = {false, true, true, true, true};
  for (RunData::TextDiversity& text : run.diversity) {
    // get() blocks until this text's task is done and rethrows what it threw. No value means no
    // measures, shown as dashes in the three columns.
    const std::optional<vp::Diversity> d = text.measured.get();
    table.rows.push_back({vp::Html(text.name), vp::WithThousands(text.tokens), d ? Figure(d->mtld) : "&mdash;",
                          d ? Figure(d->mattr) : "&mdash;", d ? Figure(d->ttr) : "&mdash;"});
  }
  return "<h2>Lexical diversity of each text</h2>\n" + vp::Render(table) +
         "<p class=\"note\"><b>MTLD</b>: the mean length of the stretches of text over which the type-token ratio "
         "stays above 0.72 (McCarthy &amp; Jarvis 2010). <b>MATTR</b>: the mean type-token ratio of every window of 50 "
         "words (Covington &amp; McFall 2010). <b>TTR</b>: types / tokens. A text of fewer than 100 words has none of "
         "the three.</p>\n";
}

}  // namespace

std::string HtmlReport(const WordsState& state, RunData& run) {
  std::vector<Counted> types;
  run.types.Walk([&](const WordType& n) { types.push_back({n.key(), n.count}); });
  // The walk gives the words in ascending order, and a stable sort keeps that order among equal
  // counts.
  std::stable_sort(types.begin(), types.end(), [](const Counted& a, const Counted& b) { return a.count > b.count; });
  const double total = static_cast<double>(run.TotalTokens);
  std::vector<double> cumulative(types.size());
  double sum = 0;
  // The running sum is updated inside the expression: counts 5, 3 and 2 of 10 tokens give 50, 80
  // and 100.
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
    // The steps ascend, so the first one beyond the number of types ends the list: 2,500 types
    // give lines for 100, 1,000 and 2,000.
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
  // Ranks start at 1 and a type in the tree was counted at least once, so both logarithms of the
  // second plot exist.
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
  // The shares were worked out over all types, so cutting the table at kTableRows does not change
  // them.
  for (std::size_t i = 0; i < types.size() && i < kTableRows; ++i) {
    table.rows.push_back({std::to_string(i + 1), vp::Html(types[i].word), vp::WithThousands(types[i].count),
                          vp::Percent(cumulative[i], 100)});
  }
  out += "<h2>The types by frequency</h2>\n<p class=\"note\">Click a column's header to sort by it.";
  if (types.size() > kTableRows) {
    out += " The " + vp::WithThousands(static_cast<long long>(kTableRows)) +
           " most frequent types; the results file has them all.";
  }
  out += "</p>\n" + vp::Render(table);
  return out + vp::PageEnd();
}

}  // namespace words
