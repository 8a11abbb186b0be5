#include "common/ui/encodingchoice.h"

#include "common/ui/placement.h"
#include "common/ui/scale.h"

namespace vp {

QComboBox* PlaceEncodingChoice(QWidget* parent, int left, int top) {
  const UiScale S(parent);
  QLabel* label = PlaceLabel(parent, "TextEncodingLabel", "Text encoding", left, top + 3);
  auto* choice = new QComboBox(parent);
  choice->setObjectName("TextEncoding");
  choice->addItem("Automatic", static_cast<int>(ReadEncoding::Auto));
  choice->addItem("UTF-8", static_cast<int>(ReadEncoding::Utf8));
  choice->addItem("UTF-16", static_cast<int>(ReadEncoding::Utf16));
  choice->addItem("Windows-1252", static_cast<int>(ReadEncoding::Windows1252));
  choice->setToolTip(
      "How texts and lists are read. Automatic reads UTF-8 and UTF-16 files with a byte-order mark, "
      "UTF-8 without one, and older 8-bit (Windows-1252) files, even mixed in one file.");
  label->setBuddy(choice);
  choice->setGeometry(S.rect(left + 80, top, 120, 22));
  return choice;
}

ReadEncoding ChosenEncoding(const QComboBox* choice) {
  return static_cast<ReadEncoding>(choice->currentData().toInt());
}

}  // namespace vp
