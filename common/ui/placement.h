// Controls placed at the fixed positions of the window designs (scaled, see scale.h).
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace vp {

QLabel* PlaceLabel(QWidget* parent, const char* name, const QString& caption, int left, int top, int pointSize = 0);
QLineEdit* PlaceEdit(QWidget* parent, const char* name, const QString& text, int left, int top, int width);
QPushButton* PlaceButton(QWidget* parent, const char* name, const QString& caption, int left, int top,
                         int width = 75, int height = 25);
QCheckBox* PlaceCheckBox(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                         bool checked = false);

// A memo of lines with both scroll bars (no wrapping).
QPlainTextEdit* PlaceMemo(QWidget* parent, const char* name, int left, int top, int width, int height);

// Places a window in the middle of the primary screen.
void CentreOnScreen(QWidget* window);

}  // namespace vp
