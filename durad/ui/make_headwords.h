// The Make Headword List dialog.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "durad/basewords/tools.h"

namespace durad {

class TMakeHeadWord : public QDialog {
  Q_OBJECT
 public:
  TMakeHeadWord(const ListsAccess& lists, QWidget* parent);
  QLineEdit* FileCopyFrom;
  QLineEdit* FileCopyTo;
  QPushButton* CopyOK;
  QPushButton* CopyCancel;
  QLabel* Problem;  // why OK did nothing; what was typed stays

 public slots:
  void CopyOKClick();
  void CopyCancelClick() { reject(); }

 private:
  ListsAccess lists_;
};

}  // namespace durad
