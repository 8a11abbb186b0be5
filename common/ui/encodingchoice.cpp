/*
 * Builds the two labelled encoding boxes and reads the choice back from them. Both Place functions
 * hand their own name, caption and tip to one builder, which stores a ReadEncoding value as the
 * data of each item; ChosenEncoding casts the data of the current item back to that type, so
 * neither the wording nor the position of an item matters to it.
 */
#include "common/ui/encodingchoice.h"

#include "common/ui/placement.h"
#include "common/ui/scale.h"

namespace vp {

namespace {

QComboBox* PlaceChoice(QWidget* parent, int left, int top, const QString& name, const QString& caption,
                       const QString& tip) {
  const UiScale S(parent);
  QLabel* label = PlaceLabel(parent, (name + "Label").toUtf8().constData(), caption, left, top + 3);
  auto* choice = new QComboBox(parent);
  choice->setObjectName(name);
  // The first item added to an empty box becomes the current one, so this one must stay first to
  // be the default.
  choice->addItem("Automatic", static_cast<int>(ReadEncoding::Auto));
  choice->addItem("UTF-8", static_cast<int>(ReadEncoding::Utf8));
  choice->addItem("UTF-16", static_cast<int>(ReadEncoding::Utf16));
  choice->addItem("Windows-1252", static_cast<int>(ReadEncoding::Windows1252));
  choice->setToolTip(tip);
  // Without the buddy, the mnemonic in the caption (Alt+X for "Te&xt encoding") would not move the
  // focus to the box.
  label->setBuddy(choice);
  choice->setGeometry(S.rect(left + 80, top, 120, 22));
  return choice;
}

const char* const kAutomatic =
    " Automatic recognises each file by itself: UTF-8 and UTF-16 with a byte-order mark, UTF-16 without one, "
    "UTF-8 without one, and older 8-bit (Windows-1252) files, even mixed in one file.";

}  // namespace

QComboBox* PlaceEncodingChoice(QWidget* parent, int left, int top) {
  return PlaceChoice(parent, left, top, "TextEncoding", "Te&xt encoding", QString("How the texts are read.") + kAutomatic);
}

QComboBox* PlaceListEncodingChoice(QWidget* parent, int left, int top) {
  return PlaceChoice(parent, left, top, "ListEncoding", "List encodin&g",
                     QString("How the lists, the stop list and durad.txt are read.") + kAutomatic);
}

ReadEncoding ChosenEncoding(const QComboBox* choice) {
  return static_cast<ReadEncoding>(choice->currentData().toInt());
}

}  // namespace vp
