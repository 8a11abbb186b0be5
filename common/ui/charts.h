// Two small charts painted in the window, in the desktop's palette and font:
// bars with a cumulative line, and a curve against a logarithmic axis. Both
// scale from 0 to 100 %.
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <vector>

namespace vp {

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
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString title_;
  std::vector<Bar> bars_;
  std::vector<double> line_;
};

class CurveChart : public QWidget {
 public:
  explicit CurveChart(QWidget* parent = nullptr);
  // Points with x >= 1, x ascending; x is drawn on a log10 scale.
  void SetData(const QString& title, const QString& xLabel, std::vector<double> x, std::vector<double> y);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString title_, xLabel_;
  std::vector<double> x_, y_;
};

}  // namespace vp
