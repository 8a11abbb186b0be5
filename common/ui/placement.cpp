/*
 * Creates named child controls at design coordinates, which UiScale turns into real positions for
 * the given parent. The parent owns each control, so callers need not delete the pointers they
 * get. CentreOnScreen works on a whole window in actual screen units and may shrink it first.
 */
#include "common/ui/placement.h"

#include <QGuiApplication>
#include <QScreen>

#include "common/ui/scale.h"

namespace vp {

QLabel* PlaceLabel(QWidget* parent, const char* name, const QString& caption, int left, int top, int pointSize) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(name);
  // A size of 0, the default, keeps the font the label already has.
  if (pointSize > 0) {
    QFont font = label->font();
    font.setPointSize(pointSize);
    label->setFont(font);
  }
  label->move(UiScale(parent).at(left, top));
  // A label is given no width, so it is fitted to its text, after the font is set because that
  // changes the space needed.
  label->adjustSize();
  return label;
}

QLineEdit* PlaceEdit(QWidget* parent, const char* name, const QString& text, int left, int top, int width) {
  auto* edit = new QLineEdit(text, parent);
  edit->setObjectName(name);
  edit->setGeometry(UiScale(parent).rect(left, top, width, 21));
  return edit;
}

QPushButton* PlaceButton(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                         int height) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  button->setGeometry(UiScale(parent).rect(left, top, width, height));
  return button;
}

QCheckBox* PlaceCheckBox(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                         bool checked) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(name);
  box->setGeometry(UiScale(parent).rect(left, top, width, 17));
  // Set before the caller can connect to the box, so the starting state triggers none of its
  // handlers.
  box->setChecked(checked);
  return box;
}

QPlainTextEdit* PlaceMemo(QWidget* parent, const char* name, int left, int top, int width, int height) {
  auto* memo = new QPlainTextEdit(parent);
  memo->setObjectName(name);
  memo->setGeometry(UiScale(parent).rect(left, top, width, height));
  memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  return memo;
}

void CentreOnScreen(QWidget* window) {
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    // Never larger than the screen, less room for the title bar: every control stays in reach.
    const QSize fits = window->size().boundedTo(QSize(area.width(), area.height() - 40));
    // On a free area of 1000 by 700, a window of 800 by 900 is first cut to 800 by 660. If its
    // minimum size hint is 680 high it gets 680, and the last bound keeps even that within 700.
    if (fits != window->size()) window->resize(fits.expandedTo(window->minimumSizeHint()).boundedTo(area.size()));
    // Uses the size after the resize: 800 by 680 goes to 100, 10 from the corner of the area,
    // whose own offset leaves room for a taskbar at the left or top.
    window->move(area.x() + (area.width() - window->width()) / 2, area.y() + (area.height() - window->height()) / 2);
  }
}

}  // namespace vp
