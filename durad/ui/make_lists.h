// The Make Lists From a Corpus dialog: baseword lists made from a teacher's
// own texts, for a language that has no lists.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

#include "common/charclass.h"

namespace durad {

class TMakeLists : public QDialog {
  Q_OBJECT
 public:
  TMakeLists(const vp::CharClassTable& classes, const QString& startFolder, QWidget* parent);
  QListWidget* Corpus;  // texts and folders of texts
  QPushButton* AddFolder;
  QPushButton* AddFiles;
  QPushButton* RemoveItem;
  QSpinBox* Size;       // families a list
  QSpinBox* Bands;      // lists at most
  QSpinBox* MinRange;   // texts a family must occur in
  QLineEdit* Lemmas;    // optional "form<TAB>lemma" table
  QComboBox* Dictionary;  // optional: the machine's spelling dictionary, by name or path
  QComboBox* Language;    // the word rules the corpus is counted by: its item data is "auto", "none" or a code
  QLineEdit* Destination;
  QPushButton* MakeButton;
  QLabel* Status;
  QString MadeFolder;  // where lists were last made; "" while none were

  // What the dialog asks before it replaces lists that are there; a test may answer it.
  virtual bool ConfirmReplace(const QString& text);

 public slots:
  void MakeClick();

 protected:
  // A report that wraps to more lines makes the dialog's least height grow with it.
  bool event(QEvent* event) override;

 private:
  const vp::CharClassTable& classes_;
};

}  // namespace durad
