/*
 * Draws keywords as a two-sided SVG bar chart, returned as one string. The rows are split by sign
 * and cut to the first few of each side, then one scale is set from both sides, and each bar is
 * appended with its tooltip and label. The order of the rows is taken as given, so they must come
 * sorted by G2.
 */
#include "words/keynessplot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "common/html.h"

namespace words {

std::string KeynessPlot(const Keywords& keywords, std::size_t each) {
  std::vector<const Keyword*> over, under;  // by descending G2, as the rows come
  for (const Keyword& k : keywords.rows) {
    std::vector<const Keyword*>& side = k.k.over ? over : under;
    // A full side skips its further rows, but the loop goes on, as the other side may still have
    // room.
    if (side.size() < each) side.push_back(&k);
  }
  // Both sides start at row 0, so the longer one sets the height.
  const std::size_t rows = std::max(over.size(), under.size());
  if (rows == 0) return "<p class=\"note\">No keyword passed the cut-off.</p>\n";
  // Starting at 1 keeps the division in bar from 0 and small ratios from filling the width.
  double widest = 1;
  for (const auto* side : {&over, &under}) {
    for (const Keyword* k : *side) widest = std::max(widest, std::fabs(k->k.logRatio));
  }
  constexpr double W = 760, Mid = 380, Half = 230, Row = 16, Top = 34;
  const double H = Top + Row * static_cast<double>(rows) + 30;
  char buf[256];
  std::snprintf(buf, sizeof buf, "<svg id=\"keyness\" viewBox=\"0 0 %g %g\" width=\"%g\" height=\"%g\" role=\"img\">\n", W, H,
                W, H);
  std::string out = buf;
  out += "<title>Keywords by G2: bars as long as their Log Ratio</title>\n<rect x=\"0\" y=\"0\" width=\"100%\" "
         "height=\"100%\" fill=\"#fff\"/>\n";
  std::snprintf(buf, sizeof buf,
                "<text x=\"%g\" y=\"16\" text-anchor=\"end\">used less in the target</text>\n"
                "<text x=\"%g\" y=\"16\">used more in the target</text>\n"
                "<line x1=\"%g\" y1=\"24\" x2=\"%g\" y2=\"%g\" stroke=\"#888\"/>\n",
                Mid - 8, Mid + 8, Mid, Mid, H - 24);
  out += buf;
  // With widest 4, a Log Ratio of -2 gives length 115 and x 265, its label ending at 261. The key
  // stays out of buf, as its length has no bound.
  auto bar = [&](const Keyword& k, std::size_t row) {
    const double length = std::fabs(k.k.logRatio) / widest * Half, y = Top + Row * static_cast<double>(row);
    const bool right = k.k.over;
    const double x = right ? Mid : Mid - length;
    std::snprintf(buf, sizeof buf, ": G2 %.2f, Log Ratio %.2f, %lld in the target, %lld in the reference</title>", k.k.g2,
                  k.k.logRatio, k.target, k.reference);
    out += "<g><title>" + vp::Html(k.key) + buf;
    std::snprintf(buf, sizeof buf, "<rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%g\" fill=\"%s\"/>", x, y,
                  std::max(length, 1.0), Row - 4, right ? "#1f6fb2" : "#c0392b");
    out += buf;
    std::snprintf(buf, sizeof buf, "<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"%s\">", right ? x + length + 4 : x - 4, y + Row - 6,
                  right ? "start" : "end");
    out += buf + vp::Html(k.key) + "</text></g>\n";
  };
  for (std::size_t r = 0; r < over.size(); ++r) bar(*over[r], r);
  for (std::size_t r = 0; r < under.size(); ++r) bar(*under[r], r);
  // Log Ratio is a binary log: 3 reads as 8 times.
  std::snprintf(buf, sizeof buf, "<text x=\"%g\" y=\"%g\" text-anchor=\"middle\">Log Ratio (the longest bar: %.2f, %.0f times as frequent)</text>\n",
                Mid, H - 8, widest, std::pow(2.0, widest));
  out += buf;
  return out + "</svg>\n";
}

}  // namespace words
