// Two small charts painted in the window, in the desktop's palette and font:
// bars with a cumulative line, and a curve against a logarithmic axis. Both
// scale from 0 to 100 %.
#pragma once

#include <QColor>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <vector>

namespace vp {

// A piece of text a chart paints: the title or a label of an axis. The text is
// drawn into `box` with `flags` (Qt::AlignmentFlag); `bold` is the title's font.
struct ChartText {
  QRectF box;
  int flags = 0;
  QString text;
  bool bold = false;
};

class BarChart : public QWidget {
 public:
  struct Bar {
    QString label;
    double percent;
    QColor colour;
  };
  explicit BarChart(QWidget* parent = nullptr);
  // `line` has one point per bar (empty: no line).
  void SetData(const QString& title, std::vector<Bar> bars, std::vector<double> line);
  const std::vector<Bar>& bars() const { return bars_; }
  // The title and the axes' labels where they are painted at the chart's present size.
  std::vector<ChartText> Texts() const;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRectF Area() const;
  QString title_;
  std::vector<Bar> bars_;
  std::vector<double> line_;
};

class CurveChart : public QWidget {
 public:
  explicit CurveChart(QWidget* parent = nullptr);
  // Points with x >= 1, x ascending; x is drawn on a log10 scale.
  void SetData(const QString& title, const QString& xLabel, std::vector<double> x, std::vector<double> y);
  std::vector<ChartText> Texts() const;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRectF Area() const;
  std::vector<double> Decades() const;  // 1, 10, 100 ... up to the last x
  QString title_, xLabel_;
  std::vector<double> x_, y_;
};

}  // namespace vp
