// The Move/Copy Basewords dialog.
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "durad/basewords/tools.h"

namespace durad {

// Why the list `name` (typed without ".txt") is not in the lists folder, in
// words that say what to type; "" when it is there. Both dialogs ask it.
QString MissingSource(const ListsAccess& lists, const QString& name);

class TFormCopyHeadwords : public QDialog {
  Q_OBJECT
 public:
  // `confirm` asks before the lists change.
  TFormCopyHeadwords(const ListsAccess& lists, ConfirmFn confirm, QWidget* parent);
  QLineEdit *FileCopyFrom, *FileCopyTo, *FilterNum;
  QRadioButton *greater_than, *equal_to, *less_than;
  QCheckBox *Copy_Words, *headwrds_only, *usefamilytotal, *appendtofile;
  QPushButton *CopyOK, *CopyCancel;
  QLabel* Problem;  // why OK did nothing; what was typed stays

 public slots:
  void CopyOKClick();
  void CopyCancelClick() { reject(); }

 private:
  ListsAccess lists_;
  ConfirmFn confirm_;
};

}  // namespace durad
