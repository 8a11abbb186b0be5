// The Make Headword List dialog.
#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

namespace durad {

// Takes two file names from the user and ends as accepted only after the headword list call has
// returned without throwing.
struct RunContext;

class TMakeHeadWord : public QDialog {
  Q_OBJECT
 public:
  TMakeHeadWord(RunContext& run, QWidget* parent);
  QLineEdit* FileCopyFrom;
  QLineEdit* FileCopyTo;
  QPushButton* CopyOK;
  QPushButton* CopyCancel;

 public slots:
  void CopyOKClick();
  void CopyCancelClick() { reject(); }

 private:
  // Held by reference, so the run context must outlive the dialog.
  RunContext& run_;
};

}  // namespace durad
