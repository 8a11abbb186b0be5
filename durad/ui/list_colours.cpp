/*
 * Derives the window's colours from the report's list colours and the desktop palette. Contrast
 * compares two colours by luminance, Readable shifts a colour's lightness until the contrast
 * suffices, and ColoursFor applies that to the classes of words. ColouredTextStyleFor writes the
 * result as CSS, which LegendForLabel puts in front of the legend's HTML. Nothing is cached here,
 * so a caller has to ask again after the palette changes.
 */
#include "durad/ui/list_colours.h"

#include <algorithm>
#include <cmath>

#include "durad/report/htmlreport.h"
#include "durad/store/wordnode.h"

namespace durad {
namespace {

double Channel(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

double Luminance(const QColor& c) {
  return 0.2126 * Channel(c.redF()) + 0.7152 * Channel(c.greenF()) + 0.0722 * Channel(c.blueF());
}

// `over` laid on `under` at `alpha` (0 to 1).
QColor Blend(const QColor& over, const QColor& under, double alpha) {
  return QColor::fromRgbF(static_cast<float>(over.redF() * alpha + under.redF() * (1 - alpha)),
                          static_cast<float>(over.greenF() * alpha + under.greenF() * (1 - alpha)),
                          static_cast<float>(over.blueF() * alpha + under.blueF() * (1 - alpha)));
}

// An invalid `also` drops the second test, for text that is drawn on one background only.
bool Reads(const QColor& c, const QColor& background, const QColor& also) {
  return Contrast(c, background) >= kReadableContrast && (!also.isValid() || Contrast(c, also) >= kReadableContrast);
}

}  // namespace

double Contrast(const QColor& a, const QColor& b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor Readable(const QColor& wanted, const QColor& background, const QColor& also, const QColor& fallback) {
  if (Reads(wanted, background, also)) return wanted;
  // Around 0.18 white and black read about equally well: white gives 1.05 / 0.23, about 4.57, and
  // black 0.23 / 0.05 = 4.6.
  const bool dark = Luminance(background) < 0.18;  // light text reads on it
  float h, s, l, a;
  wanted.getHslF(&h, &s, &l, &a);
  // Each step is taken from the original lightness, so the first colour that passes is the nearest
  // one in steps of 0.01. Pure black or white is still tested before the loop ends.
  for (int step = 1; step <= 100; ++step) {
    const float change = static_cast<float>(step) * 0.01f;
    const float to = std::clamp(dark ? l + change : l - change, 0.0f, 1.0f);
    const QColor c = QColor::fromHslF(h, s, to);
    if (Reads(c, background, also)) return c;
    if (to <= 0.0f || to >= 1.0f) break;
  }
  // The fallback is returned without a test of its own contrast.
  return fallback;
}

QColor ListColourFor(const QPalette& palette, int list) {
  return Readable(QColor(QString::fromStdString(ListColour(list))), palette.color(QPalette::Base),
                  palette.color(QPalette::Window), palette.color(QPalette::Text));
}

std::map<std::string, WordColours> ColoursFor(const QPalette& palette, int listCount) {
  const QColor base = palette.color(QPalette::Base), window = palette.color(QPalette::Window);
  const QColor text = palette.color(QPalette::Text);
  const bool dark = Luminance(base) < 0.18;
  auto on = [&](const std::string& colour) { return Readable(QColor(QString::fromStdString(colour)), base, window, text); };
  std::map<std::string, WordColours> c;
  // The words of no list stand out on a tint of red, the words to check on one of orange.
  const QColor offBack = Blend(QColor("#e53935"), base, dark ? 0.35 : 0.25);
  // These words sit on a tint of their own, so contrast is measured against the tint and not
  // against base and window.
  c["off"] = {Readable(QColor(dark ? "#ffcdd2" : "#b71c1c"), offBack, {}, text), offBack, true};
  const QColor checkBack = Blend(QColor("#fb8c00"), base, dark ? 0.3 : 0.15);
  c["check"] = {Readable(QColor(dark ? "#ffe0b2" : "#6d4c41"), checkBack, {}, text), checkBack};
  c["stop"] = {on(ListColour(StopListNumber)), {}, false, false, true};
  c["known"] = {text, {}};
  c["name"] = {text, {}, false, true};
  // List 1 as plain text, the next lists coloured and bold: the eye goes to the rarer words.
  for (int l = 1; l <= listCount; ++l) c["l" + std::to_string(l)] = {l == 1 ? text : ListColourFor(palette, l), {}, l > 1};
  return c;
}

QString ColouredTextStyleFor(const QPalette& palette, int listCount) {
  QString css;
  for (const auto& [name, c] : ColoursFor(palette, listCount)) {
    css += "." + QString::fromStdString(name) + "{color:" + c.text.name();
    if (c.background.isValid()) css += ";background-color:" + c.background.name();
    if (c.bold) css += ";font-weight:600";
    if (c.italic) css += ";font-style:italic";
    if (c.struck) css += ";text-decoration:line-through";
    css += "}";
  }
  return css;
}

// Copies the HTML character by character, tracking whether it is inside a tag and inside a span's
// text.
QString LegendForLabel(const std::string& legend, const QPalette& palette, int listCount) {
  std::string out;
  out.reserve(legend.size() + 256);
  bool inTag = false;
  bool inEntry = false;  // within a span's text
  for (std::size_t i = 0; i < legend.size(); ++i) {
    const char c = legend[i];
    if (c == '<') {
      inTag = true;
      if (legend.compare(i, 7, "</span>") == 0) {
        inEntry = false;
        if (legend.compare(i + 7, 5, "<span") == 0) {
          // The plain space is where the label may break the line between two entries. Adding 6,
          // and then the loop's own 1, skips the seven characters of "</span>" and lands on the
          // next "<span".
          out += "</span> &nbsp;";
          i += 6;
          inTag = false;
          continue;
        }
      } else if (legend.compare(i, 5, "<span") == 0) {
        inEntry = true;
      }
    } else if (c == '>') {
      inTag = false;
    }
    // A space in an entry's text becomes unbreakable, so "list 7" stays whole. Spaces inside a tag
    // separate its attributes and must stay as they are.
    if (c == ' ' && inEntry && !inTag) {
      out += "&nbsp;";
      continue;
    }
    out += c;
  }
  return "<style>" + ColouredTextStyleFor(palette, listCount) + "</style>" + QString::fromStdString(out);
}

}  // namespace durad
