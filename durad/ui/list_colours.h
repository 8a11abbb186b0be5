// The colours of the coloured text and its legend in the window, from the
// report's colours but made to read in the palette of the desktop: each
// keeps its hue and is lightened (on a dark background) or darkened (on a
// light one) until its contrast reaches 4.5:1, the WCAG level for text.
#pragma once

#include <QColor>
#include <QPalette>
#include <QString>
#include <map>
#include <string>

namespace durad {

// The contrast ratio of two colours, from 1 (the same) to 21 (black on white).
double Contrast(const QColor& a, const QColor& b);

constexpr double kReadableContrast = 4.5;

// `wanted`'s hue, lighter or darker, reading on `background` and on `also`
// (when valid) at kReadableContrast; `fallback` when no lightness does.
QColor Readable(const QColor& wanted, const QColor& background, const QColor& also, const QColor& fallback);

// List `list`'s colour (0: the words of no list) reading on the palette's base and window.
QColor ListColourFor(const QPalette& palette, int list);

// How a class of words is drawn: its text, and its own background (invalid: none).
struct WordColours {
  QColor text, background;
  bool bold = false, italic = false, struck = false;
};

// Each class of the coloured text ("l1" … "l<listCount>", "off", "stop",
// "known", "name", "check") in `palette`, read on its base (the text) and
// its window colour (the legend).
std::map<std::string, WordColours> ColoursFor(const QPalette& palette, int listCount);

// The style sheet of those classes, for the coloured text and the legend.
QString ColouredTextStyleFor(const QPalette& palette, int listCount);

// The legend of the coloured text (durad::Legend's HTML) for a label, in the
// palette's colours: its entries spaced apart, as a label does not space
// spans, and each kept on one line ("list 7", "stop list").
QString LegendForLabel(const std::string& legend, const QPalette& palette, int listCount);

}  // namespace durad
