#include "common/ui/charts.h"

#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace vp {
namespace {

// The plot area inside the margins kept for the title and the axes' labels.
QRectF PlotArea(const QWidget& w) {
  const QFontMetrics fm(w.font());
  const double left = fm.horizontalAdvance("100 %") + 10;
  return QRectF(left, fm.height() * 1.8, std::max(10.0, w.width() - left - 12.0),
                std::max(10.0, w.height() - fm.height() * 4.2));
}

// The title, the percentage axis and its grid lines.
void PaintFrame(QPainter& p, const QWidget& w, const QRectF& area, const QString& title) {
  const QPalette& pal = w.palette();
  p.fillRect(w.rect(), pal.base());
  p.setPen(pal.text().color());
  QFont bold = w.font();
  bold.setBold(true);
  // A narrow chart sets its title smaller, and cuts it with an ellipsis only past that.
  for (int i = 0; i < 4 && QFontMetrics(bold).horizontalAdvance(title) > w.width() - 8; ++i) bold.setPointSizeF(bold.pointSizeF() * 0.88);
  p.setFont(bold);
  p.drawText(QRectF(0, 2, w.width(), area.top()), Qt::AlignHCenter | Qt::AlignTop,
             QFontMetrics(bold).elidedText(title, Qt::ElideRight, w.width() - 8));
  p.setFont(w.font());
  const QFontMetrics fm(w.font());
  for (int pct = 0; pct <= 100; pct += 25) {
    const double y = area.bottom() - area.height() * pct / 100.0;
    p.setPen(QPen(pal.mid().color(), 0, pct == 0 ? Qt::SolidLine : Qt::DotLine));
    p.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    p.setPen(pal.text().color());
    p.drawText(QRectF(0, y - fm.height() / 2.0, area.left() - 6, fm.height()), Qt::AlignRight | Qt::AlignVCenter,
               QString::number(pct) + " %");
  }
}

}  // namespace

BarChart::BarChart(QWidget* parent) : QWidget(parent) { setMinimumHeight(160); }

void BarChart::SetData(const QString& title, std::vector<Bar> bars, std::vector<double> line) {
  title_ = title;
  bars_ = std::move(bars);
  line_ = std::move(line);
  update();
}

QSize BarChart::sizeHint() const { return {420, 240}; }

void BarChart::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF area = PlotArea(*this);
  PaintFrame(p, *this, area, title_);
  if (bars_.empty()) return;
  const double slot = area.width() / static_cast<double>(bars_.size());
  // Labels that would run together in their slots: every second (or third …) one.
  const QFontMetrics fm(font());
  int widest = 0;
  for (const Bar& b : bars_) widest = std::max(widest, fm.horizontalAdvance(b.label));
  const int every = std::max(1, static_cast<int>(std::ceil((widest + 4) / std::max(1.0, slot))));
  std::vector<QPointF> points;
  for (std::size_t i = 0; i < bars_.size(); ++i) {
    const Bar& b = bars_[i];
    const double h = area.height() * std::clamp(b.percent, 0.0, 100.0) / 100.0;
    const QRectF bar(area.left() + slot * static_cast<double>(i) + slot * 0.15, area.bottom() - h, slot * 0.7, h);
    p.fillRect(bar, b.colour);
    p.setPen(palette().text().color());
    if (i % static_cast<std::size_t>(every) == 0 || i + 1 == bars_.size()) {
      p.drawText(QRectF(bar.left() - slot * 0.15 - slot, area.bottom() + 2, slot * 3, fm.height()), Qt::AlignHCenter, b.label);
    }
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

CurveChart::CurveChart(QWidget* parent) : QWidget(parent) { setMinimumHeight(160); }

void CurveChart::SetData(const QString& title, const QString& xLabel, std::vector<double> x, std::vector<double> y) {
  title_ = title;
  xLabel_ = xLabel;
  x_ = std::move(x);
  y_ = std::move(y);
  update();
}

QSize CurveChart::sizeHint() const { return {420, 240}; }

void CurveChart::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF area = PlotArea(*this);
  PaintFrame(p, *this, area, title_);
  const QFontMetrics fm(font());
  p.drawText(QRectF(area.left(), area.bottom() + fm.height() + 2, area.width(), fm.height()), Qt::AlignHCenter,
             xLabel_);
  if (x_.empty()) return;
  const double top = std::log10(std::max(10.0, x_.back()));
  for (double decade = 1; decade <= x_.back() * 1.0001; decade *= 10) {
    const double px = area.left() + area.width() * std::log10(decade) / top;
    p.setPen(QPen(palette().mid().color(), 0, Qt::DotLine));
    p.drawLine(QPointF(px, area.top()), QPointF(px, area.bottom()));
    p.setPen(palette().text().color());
    p.drawText(QRectF(px - 40, area.bottom() + 2, 80, fm.height()), Qt::AlignHCenter,
               QLocale().toString(static_cast<qlonglong>(decade)));
  }
  QPainterPath path;
  for (std::size_t i = 0; i < x_.size() && i < y_.size(); ++i) {
    const QPointF pt(area.left() + area.width() * std::log10(std::max(1.0, x_[i])) / top,
                     area.bottom() - area.height() * std::clamp(y_[i], 0.0, 100.0) / 100.0);
    if (i == 0) {
      path.moveTo(pt);
    } else {
      path.lineTo(pt);
    }
  }
  p.setPen(QPen(palette().highlight().color(), 2));
  p.drawPath(path);
}

}  // namespace vp
