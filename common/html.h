// Pieces of the self-contained HTML reports of both programs: escaping, the
// page frame with its style sheet, sortable tables and SVG charts. The pages
// are UTF-8, need nothing from the network and run one small inline script.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vp {

// Text with & < > " ' escaped.
std::string Html(std::string_view text);
// The same appended to `out`: a report of many cells makes no string per cell.
void AppendHtml(std::string& out, std::string_view text);

// The page up to its <body>, and its end (with the table-sorting script).
std::string PageStart(const std::string& title, const std::string& extraStyle = "");
std::string PageEnd();

// A table that sorts by any column on a click of its header; `numeric` marks
// the columns that sort as numbers. Cells are HTML already.
struct SortableTable {
  std::vector<std::string> headers;
  std::vector<bool> numeric;
  std::vector<std::vector<std::string>> rows;
  std::string id;
};
std::string Render(const SortableTable& table);

// A line chart of (x, y) points as SVG; `logScale` draws both axes as log10.
struct LineChart {
  std::string title, xLabel, yLabel, id;
  std::vector<double> x, y;
  bool logScale = false;
  double yMax = 0;  // 0: from the data
  bool integerX = false;  // a tick at every x (few whole numbers, such as list numbers)
};
std::string Render(const LineChart& chart);

std::string Percent(double part, double whole);  // "86.94"
std::string WithThousands(long long n);          // "51,016"
void AppendWithThousands(std::string& out, long long n);

}  // namespace vp
