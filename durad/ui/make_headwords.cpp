#include "durad/ui/make_headwords.h"

#include <QLabel>
#include <QMessageBox>

#include "common/textio.h"
#include "common/ui/qtext.h"
#include "common/ui/scale.h"
#include "durad/basewords/tools.h"

namespace durad {

QLabel* PlaceLabel(QWidget* parent, const char* name, const QString& caption, int left, int top, int pointSize) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(name);
  if (pointSize > 0) {
    QFont font = label->font();
    font.setPointSize(pointSize);
    label->setFont(font);
  }
  label->move(vp::UiScale(parent).at(left, top));
  label->adjustSize();
  return label;
}

QLineEdit* PlaceEdit(QWidget* parent, const char* name, const QString& text, int left, int top, int width) {
  auto* edit = new QLineEdit(text, parent);
  edit->setObjectName(name);
  edit->setGeometry(vp::UiScale(parent).rect(left, top, width, 21));
  return edit;
}

QPushButton* PlaceButton(QWidget* parent, const char* name, const QString& caption, int left, int top) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  button->setGeometry(vp::UiScale(parent).rect(left, top, 75, 25));
  return button;
}

TMakeHeadWord::TMakeHeadWord(RunContext& run, QWidget* parent) : QDialog(parent), run_(run) {
  setObjectName("MakeHeadWord");
  setWindowTitle("Make Headword List");
  const vp::UiScale S(this);
  setFixedSize(S(312), S(170));
  PlaceLabel(this, "Title", "Make A Headword list", 16, 8, 14);
  PlaceLabel(this, "text0", "Copy", 32, 66);
  FileCopyFrom = PlaceEdit(this, "FileCopyFrom", "basewrd1", 64, 62, 65);
  PlaceLabel(this, "text1", "headwords ", 136, 66);
  PlaceLabel(this, "text2", "to file", 192, 66);
  FileCopyTo = PlaceEdit(this, "FileCopyTo", "headwords", 228, 62, 65);
  CopyOK = PlaceButton(this, "CopyOK", "OK", 16, 120);
  CopyCancel = PlaceButton(this, "CopyCancel", "Cancel", 104, 120);
  CopyOK->setDefault(true);
  connect(CopyOK, &QPushButton::clicked, this, &TMakeHeadWord::CopyOKClick);
  connect(CopyCancel, &QPushButton::clicked, this, &TMakeHeadWord::CopyCancelClick);
}

void TMakeHeadWord::CopyOKClick() {
  try {
    MakeHeadwordList(run_, vp::ToFileName(FileCopyFrom->text()), vp::ToFileName(FileCopyTo->text()));
  } catch (const vp::IoError& e) {
    QMessageBox::critical(this, windowTitle(), vp::MessageText(e.what()));
    return;  // the dialog stays open
  }
  accept();
}

}  // namespace durad
