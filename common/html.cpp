/*
 * Builds self-contained HTML pages as strings: escaped text, formatted numbers, sortable tables,
 * line charts as inline SVG, and the page around them. A page is PageStart, then its body, then
 * PageEnd, whose script looks for the tables as it runs and so must come after them. The class
 * names "sortable", "sort" and "n" written for a table are what the style and the script go by.
 * Only Html and AppendHtml escape; titles, ids, headers, cells and labels are inserted as given,
 * so they must be valid HTML already.
 */
#include "common/html.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/unicode.h"

namespace vp {

std::string Html(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 16);
  AppendHtml(out, text);
  return out;
}

void AppendHtml(std::string& out, std::string_view text) {
  // Invalid UTF-8 is written as ValidUtf8 writes it; the escapes are all ASCII.
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p < end) {
    const char c = *p;
    if (static_cast<unsigned char>(c) < 0x80) {
      switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        // Both kinds of quote are escaped, so the result also fits inside an attribute value,
        // whichever quote encloses it.
        case '\'': out += "&#39;"; break;
        default: out.push_back(c);
      }
      ++p;
      continue;
    }
    // Takes one character, or invalid bytes, from `p` and returns where to go on.
    p = AppendValidChar(p, end, out);
  }
}

// Two decimals and no percent sign: 1 of 3 gives "33.33". A whole of zero or less gives "0.00"
// instead of a division by zero.
std::string Percent(double part, double whole) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", whole > 0 ? 100.0 * part / whole : 0.0);
  return buf;
}

std::string WithThousands(long long n) {
  std::string out;
  AppendWithThousands(out, n);
  return out;
}

void AppendWithThousands(std::string& out, long long n) {
  char digits[24];
  // The magnitude as unsigned, so that the most negative number has one too.
  unsigned long long v = n < 0 ? 0ull - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
  std::size_t size = 0;
  // Digits come out last first, and the loop runs at least once so that 0 gives "0". The 24 places
  // hold the 19 digits of the largest 64-bit magnitude.
  do {
    digits[size++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v > 0);
  if (n < 0) out.push_back('-');
  for (std::size_t i = 0; i < size; ++i) {
    // A comma goes where the digits left are a multiple of three: 1234567 gets one before its
    // second and fifth digits, "1,234,567". The test on `i` keeps 123456 from starting with one.
    if (i > 0 && (size - i) % 3 == 0) out.push_back(',');
    out.push_back(digits[size - 1 - i]);
  }
}

// The content policy allows inline styles and scripts and data: images and nothing else, so
// whatever a page needs must be written into it; a linked script, style sheet or font would not
// load.
std::string PageStart(const std::string& title, const std::string& extraStyle) {
  return "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">\n"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
         "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'unsafe-inline'; "
         "script-src 'unsafe-inline'; img-src data:\">\n<title>" +
         title +
         "</title>\n<style>\n"
         "body{font:15px/1.45 system-ui,sans-serif;margin:0 auto;max-width:1100px;padding:1em 1.5em;color:#222;background:#fff}\n"
         "h1{font-size:1.5em;margin:.2em 0}h2{font-size:1.2em;margin-top:1.6em;border-bottom:1px solid #ccc}\n"
         "table{border-collapse:collapse;margin:.5em 0}td,th{padding:.15em .6em;border-bottom:1px solid #eee;text-align:left}\n"
         "td.n,th.n{text-align:right;font-variant-numeric:tabular-nums}\n"
         "th.sort{cursor:pointer;user-select:none}th.sort:after{content:' \\2195';color:#999}\n"
         "th.asc:after{content:' \\2191'}th.desc:after{content:' \\2193'}\n"
         ".note{color:#555;font-size:.9em}.legend span{display:inline-block;margin:.1em .5em .1em 0;padding:0 .4em}\n"
         "details{margin:.3em 0}summary{cursor:pointer;font-weight:600}\n"
         "svg text{font:12px system-ui,sans-serif}\n" +
         extraStyle + "</style></head><body>\n";
}

// A first click on a header sorts ascending, the next descending. Numeric columns drop the commas
// of WithThousands before parsing, and a cell that is no number counts as infinite, so it comes
// last when ascending. The self-test sorts by the last column twice, leaving it descending, and
// fails if a value exceeds the one above it.
std::string PageEnd() {
  // Sorting by a header click; ?selftest sorts every table once and notes the
  // outcome in the title, so a headless browser can check the page.
  return "<script>\n"
         "'use strict';\n"
         "function sortTable(th){const table=th.closest('table');const i=[...th.parentNode.children].indexOf(th);"
         "const num=th.classList.contains('n');const asc=!th.classList.contains('asc');"
         "[...th.parentNode.children].forEach(h=>h.classList.remove('asc','desc'));th.classList.add(asc?'asc':'desc');"
         "const body=table.tBodies[0];const rows=[...body.rows];"
         "const key=r=>{const t=r.cells[i].textContent;if(!num)return t;const v=parseFloat(t.replace(/,/g,''));return isNaN(v)?Infinity:v;};"
         "rows.sort((a,b)=>{const x=key(a),y=key(b);const c=x<y?-1:x>y?1:0;return asc?c:-c;});"
         "rows.forEach(r=>body.appendChild(r));}\n"
         "document.querySelectorAll('th.sort').forEach(th=>th.addEventListener('click',()=>sortTable(th)));\n"
         "window.addEventListener('error',()=>{document.title='script error';});\n"
         "if(location.search.indexOf('selftest')>=0){let ok=true;document.querySelectorAll('table.sortable').forEach(t=>{"
         "const th=t.tHead.rows[0].cells[t.tHead.rows[0].cells.length-1];sortTable(th);sortTable(th);"
         "const v=[...t.tBodies[0].rows].map(r=>parseFloat(r.cells[r.cells.length-1].textContent.replace(/,/g,''))||0);"
         "for(let k=1;k<v.length;k++)if(v[k]>v[k-1])ok=false;});"
         "document.title=ok?'selftest passed':'selftest failed';}\n"
         "</script>\n</body></html>\n";
}

std::string Render(const SortableTable& table) {
  std::string out = "<table class=\"sortable\"" + (table.id.empty() ? "" : " id=\"" + table.id + "\"") + "><thead><tr>";
  for (std::size_t i = 0; i < table.headers.size(); ++i) {
    // `numeric` may be shorter than the columns; those beyond it are treated as text. The header's
    // mark selects the script's numeric comparison, while the cells' mark only aligns them.
    const bool n = i < table.numeric.size() && table.numeric[i];
    out += std::string("<th class=\"sort") + (n ? " n" : "") + "\">" + table.headers[i] + "</th>";
  }
  out += "</tr></thead><tbody>\n";
  for (const auto& row : table.rows) {
    out += "<tr>";
    for (std::size_t i = 0; i < row.size(); ++i) {
      const bool n = i < table.numeric.size() && table.numeric[i];
      out += n ? "<td class=\"n\">" : "<td>";
      out += row[i];
      out += "</td>";
    }
    out += "</tr>\n";
  }
  return out + "</tbody></table>\n";
}

std::string Render(const LineChart& chart) {
  // The margins leave a plot 560 wide and 225 high, from x 60 to 620 and from y 30 down to 255.
  constexpr double W = 640, H = 300, L = 60, R = 20, T = 30, B = 45;
  // On a log scale, values below 1 are drawn as 1, since the logarithm of 0 is not finite.
  auto fx = [&](double v) { return chart.logScale ? std::log10(std::max(v, 1.0)) : v; };
  // The x range starts inside out so that the first point sets both ends. The y axis starts at 0,
  // and its top comes from the data only when yMax is not positive.
  double x0 = 1e300, x1 = -1e300, y0 = 0, y1 = chart.yMax;
  for (std::size_t i = 0; i < chart.x.size(); ++i) {
    x0 = std::min(x0, fx(chart.x[i]));
    x1 = std::max(x1, fx(chart.x[i]));
    if (chart.yMax <= 0) y1 = std::max(y1, fx(chart.y[i]));
  }
  if (chart.logScale) y0 = 0;
  // A single x, or values that are all 0, would make the range empty and the scaling below divide
  // by zero.
  if (x1 <= x0) x1 = x0 + 1;
  if (y1 <= y0) y1 = y0 + 1;
  auto px = [&](double v) { return L + (fx(v) - x0) / (x1 - x0) * (W - L - R); };
  // SVG counts y downwards, so heights are taken off the bottom edge: on an axis from 0 to 100, 50
  // lands at 255 - 112.5 = 142.5.
  auto py = [&](double v) { return H - B - (fx(v) - y0) / (y1 - y0) * (H - T - B); };
  char buf[128];
  std::string out = "<svg viewBox=\"0 0 640 300\" width=\"640\" height=\"300\" role=\"img\"" +
                    (chart.id.empty() ? "" : " id=\"" + chart.id + "\"") + ">\n<title>" + chart.title + "</title>\n";
  out += "<rect x=\"0\" y=\"0\" width=\"640\" height=\"300\" fill=\"#fff\"/>\n";
  std::snprintf(buf, sizeof buf, "<line x1=\"%g\" y1=\"%g\" x2=\"%g\" y2=\"%g\" stroke=\"#888\"/>\n", L, H - B, W - R, H - B);
  out += buf;
  std::snprintf(buf, sizeof buf, "<line x1=\"%g\" y1=\"%g\" x2=\"%g\" y2=\"%g\" stroke=\"#888\"/>\n", L, T, L, H - B);
  out += buf;
  // Whole-number x values are labelled at the points themselves, since evenly spaced ticks could
  // fall on fractions.
  if (chart.integerX) {
    for (double xv : chart.x) {
      std::snprintf(buf, sizeof buf, "<text x=\"%.1f\" y=\"%g\" text-anchor=\"middle\">%.0f</text>\n", px(xv), H - B + 16, xv);
      out += buf;
    }
  }
  for (int k = 0; k <= 4; ++k) {  // five ticks on each axis
    const double xv = x0 + (x1 - x0) * k / 4, yv = y0 + (y1 - y0) * k / 4;
    // Ticks are evenly spaced on the scaled axis and turned back into values for their labels: a
    // log axis from 0 to 4 reads 1, 10, 100, 1000, 10000.
    const double xs = chart.logScale ? std::pow(10, xv) : xv, ys = chart.logScale ? std::pow(10, yv) : yv;
    if (!chart.integerX) {
      std::snprintf(buf, sizeof buf, "<text x=\"%g\" y=\"%g\" text-anchor=\"middle\">%.*f</text>\n",
                    L + (W - L - R) * k / 4, H - B + 16, xs < 10 && !chart.logScale ? 1 : 0, xs);
      out += buf;
    }
    // Linear values under 10 keep one decimal, so an axis to 10 reads 0.0, 2.5, 5.0, 7.5, 10.
    std::snprintf(buf, sizeof buf, "<text x=\"%g\" y=\"%g\" text-anchor=\"end\">%.*f</text>\n", L - 6,
                  H - B - (H - T - B) * k / 4 + 4, ys < 10 && !chart.logScale ? 1 : 0, ys);
    out += buf;
  }
  out += "<text x=\"350\" y=\"292\" text-anchor=\"middle\">" + chart.xLabel + "</text>\n";
  out += "<text x=\"14\" y=\"150\" text-anchor=\"middle\" transform=\"rotate(-90 14 150)\">" + chart.yLabel + "</text>\n";
  out += "<polyline fill=\"none\" stroke=\"#1f6fb2\" stroke-width=\"2\" points=\"";
  // Points are joined in the order given, so x should be sorted already, and `y` must have a value
  // for each x.
  for (std::size_t i = 0; i < chart.x.size(); ++i) {
    std::snprintf(buf, sizeof buf, "%.1f,%.1f ", px(chart.x[i]), py(chart.y[i]));
    out += buf;
  }
  out += "\"/>\n";
  // Up to 30 points are also marked with circles; a longer series is the line alone.
  if (chart.x.size() <= 30) {
    for (std::size_t i = 0; i < chart.x.size(); ++i) {
      std::snprintf(buf, sizeof buf, "<circle cx=\"%.1f\" cy=\"%.1f\" r=\"3\" fill=\"#1f6fb2\"/>\n", px(chart.x[i]),
                    py(chart.y[i]));
      out += buf;
    }
  }
  return out + "</svg>\n";
}

}  // namespace vp
