// The Move/Copy Basewords dialog.
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace durad {

// A forward declaration is enough, because the class below holds only a reference.
struct RunContext;

class TFormCopyHeadwords : public QDialog {
  Q_OBJECT
 public:
  TFormCopyHeadwords(RunContext& run, QWidget* parent);
  QLineEdit *FileCopyFrom, *FileCopyTo, *FilterNum;
  QRadioButton *greater_than, *equal_to, *less_than;
  QCheckBox *Copy_Words, *headwrds_only, *usefamilytotal, *appendtofile;
  QPushButton *CopyOK, *CopyCancel;

 public slots:
  void CopyOKClick();
  void CopyCancelClick() { reject(); }

 private:
  // Held by reference and handed to the operation on OK, so the context must outlive the dialog.
  RunContext& run_;
};

}  // namespace durad
