/*
 * Builds the Move/Copy Basewords dialog in code and turns its fields into one MoveCopyRequest. OK
 * works in a fixed order: the fields are read, MissingSource checks that the source list exists,
 * and MoveCopyBasewords then does the work on the lists. OK closes the dialog only when that call
 * returns without an IoError; a missing source or an IoError leaves it open, with the fields as
 * they were typed.
 */
#include "durad/ui/copy_headwords.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include <QButtonGroup>
#include <QMessageBox>

#include "common/files.h"
#include "common/textio.h"
#include "common/ui/qtext.h"
#include "common/ui/scale.h"
#include "durad/basewords/tools.h"
#include "durad/run/run.h"
#include "common/ui/placement.h"

namespace durad {
using vp::PlaceButton;
using vp::PlaceEdit;
using vp::PlaceLabel;

namespace {

// Makes a captioned widget of type T, whose constructor must take the caption and then the parent.
// The parent owns the result. Position and size are given unscaled, and UiScale converts them for
// the parent.
template <typename T>
T* Place(QWidget* parent, const char* name, const QString& caption, int left, int top, int width, int height) {
  auto* w = new T(caption, parent);
  w->setObjectName(name);
  w->setGeometry(vp::UiScale(parent).rect(left, top, width, height));
  return w;
}

}  // namespace

// The search uses lists.dir as it stands; only the message replaces an empty one by the current
// directory, so that it names a real folder. The name "mylist" looks for mylist.txt, while typing
// "mylist.txt" would look for mylist.txt.txt.
QString MissingSource(const ListsAccess& lists, const QString& name) {
  if (!vp::FindInDir(lists.dir, vp::ToFileName(name) + ".txt").empty()) return {};
  const QString folder = vp::FromFileName(lists.dir.empty() ? vp::CurrentDirWithSlash() : lists.dir);
  return QString("There is no %1.txt in %2: type the name of a list there without .txt, such as basewrd1.").arg(name, folder);
}

TFormCopyHeadwords::TFormCopyHeadwords(const ListsAccess& lists, ConfirmFn confirm, QWidget* parent)
    : QDialog(parent), lists_(lists), confirm_(std::move(confirm)) {
  setObjectName("FormCopyHeadwords");
  setWindowTitle("Move/Copy Basewords");
  const vp::UiScale S(this);
  setFixedSize(S(528), S(240));
  PlaceLabel(this, "Title", "Move/Copy basewords to other files", 16, 8, 14);
  PlaceLabel(this, "text0", "Copy", 32, 66);
  FileCopyFrom = PlaceEdit(this, "FileCopyFrom", "basewrd1", 64, 62, 65);
  PlaceLabel(this, "text1", "words", 136, 66);
  greater_than = Place<QRadioButton>(this, "greater_than", "greater than", 184, 46, 113, 17);
  equal_to = Place<QRadioButton>(this, "equal_to", "equal to", 184, 64, 113, 17);
  less_than = Place<QRadioButton>(this, "less_than", "less than", 184, 82, 113, 17);
  auto* RadioGroup1 = new QButtonGroup(this);
  RadioGroup1->setObjectName("RadioGroup1");
  for (QRadioButton* b : {greater_than, equal_to, less_than}) RadioGroup1->addButton(b);
  equal_to->setChecked(true);
  // The validator set below lets at most nine digits in, so the largest count is 999999999, which
  // fits in 32 bits.
  FilterNum = PlaceEdit(this, "FilterNum", "0", 300, 62, 40);
  // A count is digits: "abc" would be read as 0 and move every family of count 0.
  FilterNum->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{1,9}"), FilterNum));
  PlaceLabel(this, "text2", "to file", 348, 66);
  FileCopyTo = PlaceEdit(this, "FileCopyTo", "basewrd4", 392, 62, 65);
  Copy_Words = Place<QCheckBox>(this, "Copy_Words", "Copy Words", 392, 104, 120, 17);
  headwrds_only = Place<QCheckBox>(this, "headwrds_only", "Headwords Only", 392, 120, 120, 17);
  usefamilytotal = Place<QCheckBox>(this, "usefamilytotal", "Use Family Totals", 392, 136, 120, 17);
  appendtofile = Place<QCheckBox>(this, "appendtofile", "Append to file", 392, 152, 120, 17);
  appendtofile->setChecked(true);
  CopyOK = PlaceButton(this, "CopyOK", "OK", 16, 168);
  CopyCancel = PlaceButton(this, "CopyCancel", "Cancel", 104, 168);
  CopyOK->setDefault(true);
  Problem = PlaceLabel(this, "Problem", "", 16, 200);
  // The label was placed while it was empty. The explicit rectangle gives a long message a fixed
  // area to wrap in.
  Problem->setGeometry(S.rect(16, 200, 496, 34));
  Problem->setWordWrap(true);
  connect(CopyOK, &QPushButton::clicked, this, &TFormCopyHeadwords::CopyOKClick);
  connect(CopyCancel, &QPushButton::clicked, this, &TFormCopyHeadwords::CopyCancelClick);
}

void TFormCopyHeadwords::CopyOKClick() {
  MoveCopyRequest request;
  request.from = vp::ToFileName(FileCopyFrom->text());
  request.to = vp::ToFileName(FileCopyTo->text());
  // Equal is what remains when neither other button is checked, and it is also the choice the
  // constructor starts with.
  request.test = greater_than->isChecked() ? CountTest::Greater : less_than->isChecked() ? CountTest::Less : CountTest::Equal;
  request.filterNum = FilterNum->text().toStdString();
  request.copyWords = Copy_Words->isChecked();
  request.headwordsOnly = headwrds_only->isChecked();
  request.familyTotals = usefamilytotal->isChecked();
  request.append = appendtofile->isChecked();
  // A list that is not there is said here, and the dialog stays open with what was typed.
  if (const QString problem = MissingSource(lists_, FileCopyFrom->text()); !problem.isEmpty()) {
    Problem->setText(problem);
    FileCopyFrom->setFocus();
    FileCopyFrom->selectAll();
    return;
  }
  try {
    MoveCopyBasewords(lists_, request, confirm_);
  } catch (const vp::IoError& e) {
    QMessageBox::critical(this, windowTitle(), vp::MessageText(vp::DisplayName(e.what())));
    return;
  }
  accept();
}

}  // namespace durad
