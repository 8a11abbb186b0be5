// The windows were laid out in pixels for an 8-point font; with the larger
// fonts of today's desktops every position and size is scaled alike.
#pragma once

#include <QFontMetrics>
#include <QRect>
#include <QWidget>
#include <cmath>

namespace vp {

class UiScale {
 public:
  explicit UiScale(const QWidget* w) {
    // The design font (8-point MS Sans Serif) is 13 px high and writes this caption in 113 px.
    const QFontMetrics fm(w->font());
    const double byHeight = fm.height() / 13.0;
    const double byWidth = fm.horizontalAdvance("Overwrite Marked Texts") / 113.0;
    const double s = byHeight > byWidth ? byHeight : byWidth;
    factor_ = s < 1.0 ? 1.0 : (s > 2.5 ? 2.5 : s);
  }
  int operator()(int v) const { return static_cast<int>(std::lround(v * factor_)); }
  QRect rect(int left, int top, int width, int height) const {
    return {(*this)(left), (*this)(top), (*this)(width), (*this)(height)};
  }
  QPoint at(int left, int top) const { return {(*this)(left), (*this)(top)}; }

 private:
  double factor_ = 1.0;
};

}  // namespace vp
