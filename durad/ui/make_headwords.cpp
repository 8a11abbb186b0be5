/*
 * Asks for a word list and a file name, and has MakeHeadwordList write the headwords of the first
 * to the second. The constructor builds the form at a fixed size. OK checks the source, then makes
 * the list, and closes the dialog only when both went through; Cancel just closes it.
 */
#include "durad/ui/make_headwords.h"

#include <QMessageBox>

#include "common/textio.h"
#include "common/ui/qtext.h"
#include "common/ui/placement.h"
#include "common/ui/scale.h"
#include "durad/basewords/tools.h"
#include "durad/run/run.h"
#include "durad/ui/copy_headwords.h"

namespace durad {

using vp::PlaceButton;
using vp::PlaceEdit;
using vp::PlaceLabel;

TMakeHeadWord::TMakeHeadWord(const ListsAccess& lists, QWidget* parent) : QDialog(parent), lists_(lists) {
  setObjectName("MakeHeadWord");
  setWindowTitle("Make Headword List");
  const vp::UiScale S(this);
  setFixedSize(S(312), S(200));
  PlaceLabel(this, "Title", "Make A Headword list", 16, 8, 14);
  PlaceLabel(this, "text0", "Copy", 32, 66);
  FileCopyFrom = PlaceEdit(this, "FileCopyFrom", "basewrd1", 64, 62, 65);
  PlaceLabel(this, "text1", "headwords ", 136, 66);
  PlaceLabel(this, "text2", "to file", 192, 66);
  FileCopyTo = PlaceEdit(this, "FileCopyTo", "headwords", 228, 62, 65);
  CopyOK = PlaceButton(this, "CopyOK", "OK", 16, 120);
  CopyCancel = PlaceButton(this, "CopyCancel", "Cancel", 104, 120);
  CopyOK->setDefault(true);
  Problem = PlaceLabel(this, "Problem", "", 16, 152);
  // The room for a wrapped message ends just inside the fixed size: 16 + 280 = 296 of 312 across,
  // 152 + 44 = 196 of 200 down. A longer message needs a larger dialog too.
  Problem->setGeometry(S.rect(16, 152, 280, 44));
  Problem->setWordWrap(true);
  connect(CopyOK, &QPushButton::clicked, this, &TMakeHeadWord::CopyOKClick);
  connect(CopyCancel, &QPushButton::clicked, this, &TMakeHeadWord::CopyCancelClick);
}

void TMakeHeadWord::CopyOKClick() {
  // Checked before MakeHeadwordList is called, so a mistyped source leads back to its field and
  // not to an error box.
  if (const QString problem = MissingSource(lists_, FileCopyFrom->text()); !problem.isEmpty()) {
    Problem->setText(problem);  // the dialog stays open with what was typed
    FileCopyFrom->setFocus();
    FileCopyFrom->selectAll();
    return;
  }
  try {
    MakeHeadwordList(lists_, vp::ToFileName(FileCopyFrom->text()), vp::ToFileName(FileCopyTo->text()));
  } catch (const vp::IoError& e) {
    QMessageBox::critical(this, windowTitle(), vp::MessageText(vp::DisplayName(e.what())));
    return;  // the dialog stays open
  }
  accept();
}

}  // namespace durad
