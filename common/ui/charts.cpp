/*
 * Lays out and paints two percentage charts in a widget's own font and palette. Each chart keeps
 * only its data: on every paint it works out the plot area from the widget's present size, then
 * the texts, then the shapes, so a resize or a font change leaves nothing stale. Painting runs
 * from back to front: background and grid, texts, then bars or curve. The helpers are shared, so
 * both charts have the same margins, percentage labels and way of thinning out crowded axis
 * labels. Points are placed upwards from the plot's bottom, because y grows downwards on screen.
 */
#include "common/ui/charts.h"

#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace vp {
namespace {

constexpr double kGap = 6;  // between two labels of the horizontal axis

// The plot area inside the margins kept for the title and the axes' labels.
// `rightLabel` is the width of the label that may stand centred on its right
// edge: the margin keeps it whole.
QRectF PlotArea(const QWidget& w, double rightLabel) {
  const QFontMetricsF fm(w.font());
  const double left = fm.horizontalAdvance("100 %") + 10;
  const double right = std::max(12.0, rightLabel / 2 + 3);
  // Of the 4.2 line heights kept free, 1.8 lie above the plot and 2.4 below it. With a line height
  // of 20 and a chart 240 high, the plot runs from 36 to 192. The floor of 10 keeps the area from
  // turning negative in a widget smaller than its margins.
  return QRectF(left, fm.height() * 1.8, std::max(10.0, w.width() - left - right),
                std::max(10.0, w.height() - fm.height() * 4.2));
}

// The least size at which the percentages, the title's line and two lines of
// labels below the plot keep clear of each other.
QSize LeastChart(const QWidget& w) {
  const QFontMetricsF fm(w.font());
  // The margins repeat those of PlotArea and must change with them. The plot's five line heights
  // put the five percentages 1.25 line heights apart, so they do not touch.
  return {static_cast<int>(std::ceil(fm.horizontalAdvance("100 %") + 10 + 120)),
          static_cast<int>(std::ceil(fm.height() * 4.2 + fm.height() * 5))};
}

// A narrow chart sets its title smaller, and cuts it with an ellipsis only past that.
QFont TitleFont(const QWidget& w, const QString& title) {
  QFont bold = w.font();
  bold.setBold(true);
  // Four steps of 0.88 at most, so the title never falls below about 60 % of the widget's font
  // size.
  for (int i = 0; i < 4 && QFontMetricsF(bold).horizontalAdvance(title) > w.width() - 8; ++i) {
    bold.setPointSizeF(bold.pointSizeF() * 0.88);
  }
  return bold;
}

ChartText Title(const QWidget& w, const QRectF& area, const QString& title) {
  // The text is cut with the metrics of the font it will be painted in, so PaintTexts must arrive
  // at the same font.
  return {QRectF(0, 2, w.width(), area.top()), Qt::AlignHCenter | Qt::AlignTop,
          QFontMetrics(TitleFont(w, title)).elidedText(title, Qt::ElideRight, w.width() - 8), true};
}

// The percentages of the vertical axis, beside its grid lines.
void PercentLabels(const QWidget& w, const QRectF& area, std::vector<ChartText>& out) {
  const QFontMetricsF fm(w.font());
  for (int pct = 0; pct <= 100; pct += 25) {
    const double y = area.bottom() - area.height() * pct / 100.0;
    // The box is one line high and centred on the grid line, ending 6 pixels left of the plot.
    out.push_back({QRectF(0, y - fm.height() / 2.0, area.left() - 6, fm.height()), Qt::AlignRight | Qt::AlignVCenter,
                   QString::number(pct) + " %"});
  }
}

// Labels of the horizontal axis, each centred at its x and kept inside the
// chart. One that would run into the label before it is left out; the last
// always shows, and the labels before it give way to it.
void AxisLabels(const QWidget& w, double top, const std::vector<std::pair<double, QString>>& at,
                std::vector<ChartText>& out) {
  const QFontMetricsF fm(w.font());
  // Collected apart from `out`, which already holds the title and percentages: removing labels
  // from the end must not reach those.
  std::vector<ChartText> kept;
  auto box = [&](double x, const QString& text) {
    const double width = fm.horizontalAdvance(text) + 2;
    // The inner max keeps the upper bound from dropping below the lower one, which std::clamp
    // requires, when a label is wider than the chart.
    const double left = std::clamp(x - width / 2, 0.0, std::max(0.0, w.width() - width));
    return QRectF(left, top, width, fm.height());
  };
  for (std::size_t i = 0; i < at.size(); ++i) {
    const QRectF b = box(at[i].first, at[i].second);
    // Labels come from left to right, so comparing with the last one kept is enough. With boxes
    // 0-40, 50-90 and a last one at 80-120, the second is kept at first (46 is not past 50), then
    // removed for the last (96 is past 80), while the first stays.
    const bool last = i + 1 == at.size();
    if (last) {
      while (!kept.empty() && kept.back().box.right() + kGap > b.left()) kept.pop_back();
    } else if (!kept.empty() && kept.back().box.right() + kGap > b.left()) {
      continue;
    }
    kept.push_back({b, Qt::AlignHCenter | Qt::AlignTop, at[i].second});
  }
  out.insert(out.end(), kept.begin(), kept.end());
}

void PaintTexts(QPainter& p, const QWidget& w, const QString& title, const std::vector<ChartText>& texts) {
  p.setPen(w.palette().text().color());
  for (const ChartText& t : texts) {
    // The font is derived from the full title, not from `t.text`: the shortened text could fit at
    // a larger size than the one it was cut for.
    p.setFont(t.bold ? TitleFont(w, title) : w.font());
    p.drawText(t.box, t.flags, t.text);
  }
  p.setFont(w.font());
}

// The background and the grid lines of the percentages.
void PaintGrid(QPainter& p, const QWidget& w, const QRectF& area) {
  const QPalette& pal = w.palette();
  // This fills the whole widget, so it has to come before anything else is painted.
  p.fillRect(w.rect(), pal.base());
  for (int pct = 0; pct <= 100; pct += 25) {
    const double y = area.bottom() - area.height() * pct / 100.0;
    // A pen of width 0 is one pixel wide at any scale. The line at 0 % is solid as the base of the
    // plot.
    p.setPen(QPen(pal.mid().color(), 0, pct == 0 ? Qt::SolidLine : Qt::DotLine));
    p.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
  }
}

}  // namespace

BarChart::BarChart(QWidget* parent) : QWidget(parent) {}

// Takes over the vectors and schedules a repaint; nothing is painted before control returns to the
// event loop.
void BarChart::SetData(const QString& title, std::vector<Bar> bars, std::vector<double> line) {
  title_ = title;
  bars_ = std::move(bars);
  line_ = std::move(line);
  update();
}

// With a large font the least size can exceed 420 by 240, and then it wins.
QSize BarChart::sizeHint() const { return QSize(420, 240).expandedTo(minimumSizeHint()); }
QSize BarChart::minimumSizeHint() const { return LeastChart(*this); }

QRectF BarChart::Area() const {
  // The 2 is the padding AxisLabels adds to a label's width.
  return PlotArea(*this, bars_.empty() ? 0.0 : QFontMetricsF(font()).horizontalAdvance(bars_.back().label) + 2);
}

// paintEvent draws exactly this list, so a caller sees the labels as painted, without those left
// out for lack of room.
std::vector<ChartText> BarChart::Texts() const {
  const QRectF area = Area();
  std::vector<ChartText> texts{Title(*this, area, title_)};
  PercentLabels(*this, area, texts);
  // Without bars the divisor is 1 rather than 0, and no axis labels follow.
  const double slot = area.width() / static_cast<double>(std::max<std::size_t>(1, bars_.size()));
  std::vector<std::pair<double, QString>> at;
  for (std::size_t i = 0; i < bars_.size(); ++i) at.emplace_back(area.left() + slot * (static_cast<double>(i) + 0.5), bars_[i].label);
  AxisLabels(*this, area.bottom() + 2, at, texts);
  return texts;
}

void BarChart::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF area = Area();
  PaintGrid(p, *this, area);
  PaintTexts(p, *this, title_, Texts());
  if (bars_.empty()) return;
  const double slot = area.width() / static_cast<double>(bars_.size());
  std::vector<QPointF> points;
  for (std::size_t i = 0; i < bars_.size(); ++i) {
    const Bar& b = bars_[i];
    const double h = area.height() * std::clamp(b.percent, 0.0, 100.0) / 100.0;
    // The bar takes the middle 70 % of its slot: in a slot 40 wide it is 28 wide, with 6 free on
    // each side.
    const QRectF bar(area.left() + slot * static_cast<double>(i) + slot * 0.15, area.bottom() - h, slot * 0.7, h);
    p.fillRect(bar, b.colour);
    // `line_` may be shorter than `bars_`: the bars past its end get no point.
    if (i < line_.size()) {
      points.emplace_back(bar.center().x(), area.bottom() - area.height() * std::clamp(line_[i], 0.0, 100.0) / 100.0);
    }
  }
  if (points.size() > 1) {
    p.setPen(QPen(palette().highlight().color(), 2));
    p.drawPolyline(points.data(), static_cast<int>(points.size()));
  }
  p.setBrush(palette().highlight());
  for (const QPointF& pt : points) p.drawEllipse(pt, 3, 3);
}

CurveChart::CurveChart(QWidget* parent) : QWidget(parent) {}

void CurveChart::SetData(const QString& title, const QString& xLabel, std::vector<double> x, std::vector<double> y) {
  title_ = title;
  xLabel_ = xLabel;
  x_ = std::move(x);
  y_ = std::move(y);
  update();
}

QSize CurveChart::sizeHint() const { return QSize(420, 240).expandedTo(minimumSizeHint()); }
QSize CurveChart::minimumSizeHint() const { return LeastChart(*this); }

std::vector<double> CurveChart::Decades() const {
  std::vector<double> decades;
  if (x_.empty()) return decades;
  // The small tolerance lets a last x just under a power of ten still get that decade: 999.95
  // reaches 1000. A last x of 5000 gives 1, 10, 100 and 1000.
  for (double decade = 1; decade <= x_.back() * 1.0001; decade *= 10) decades.push_back(decade);
  return decades;
}

QRectF CurveChart::Area() const {
  const std::vector<double> decades = Decades();
  // The last decade's label can stand centred on the right edge, when the last x is a power of
  // ten, so its width sets the margin.
  const QString last = decades.empty() ? QString() : QLocale().toString(static_cast<qlonglong>(decades.back()));
  return PlotArea(*this, QFontMetricsF(font()).horizontalAdvance(last) + 2);
}

std::vector<ChartText> CurveChart::Texts() const {
  const QRectF area = Area();
  const QFontMetricsF fm(font());
  std::vector<ChartText> texts{Title(*this, area, title_)};
  PercentLabels(*this, area, texts);
  // The exponent at the plot's right edge. It is at least 1, so a last x of 1 does not lead to a
  // division by zero. With a last x of 1000 it is 3, and the label for 100 stands at two thirds of
  // the width.
  const double top = x_.empty() ? 1.0 : std::log10(std::max(10.0, x_.back()));
  std::vector<std::pair<double, QString>> at;
  for (const double decade : Decades()) {
    at.emplace_back(area.left() + area.width() * std::log10(decade) / top, QLocale().toString(static_cast<qlonglong>(decade)));
  }
  AxisLabels(*this, area.bottom() + 2, at, texts);
  // The axis's name, under its labels, in the width of the chart.
  texts.push_back({QRectF(4, area.bottom() + fm.height() + 2, width() - 8, fm.height()), Qt::AlignHCenter | Qt::AlignTop,
                   QFontMetrics(font()).elidedText(xLabel_, Qt::ElideRight, width() - 8)});
  return texts;
}

void CurveChart::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF area = Area();
  PaintGrid(p, *this, area);
  PaintTexts(p, *this, title_, Texts());
  // An empty chart still shows its title, grid and axis name.
  if (x_.empty()) return;
  // Must be the same scale as in Texts(), or the grid lines and the curve drift away from their
  // labels.
  const double top = std::log10(std::max(10.0, x_.back()));
  p.setPen(QPen(palette().mid().color(), 0, Qt::DotLine));
  for (const double decade : Decades()) {
    const double px = area.left() + area.width() * std::log10(decade) / top;
    p.drawLine(QPointF(px, area.top()), QPointF(px, area.bottom()));
  }
  QPainterPath path;
  for (std::size_t i = 0; i < x_.size() && i < y_.size(); ++i) {
    // An x below 1 is drawn at the left edge, since its logarithm would be negative, or minus
    // infinity for 0.
    const QPointF pt(area.left() + area.width() * std::log10(std::max(1.0, x_[i])) / top,
                     area.bottom() - area.height() * std::clamp(y_[i], 0.0, 100.0) / 100.0);
    if (i == 0) {
      // Without this the path would start at (0, 0) and a line would run in from the chart's
      // corner.
      path.moveTo(pt);
    } else {
      path.lineTo(pt);
    }
  }
  p.setPen(QPen(palette().highlight().color(), 2));
  p.drawPath(path);
}

}  // namespace vp
