// The Make Headword List dialog.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace durad {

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
  RunContext& run_;
};

// Shared by both dialogs: controls placed at fixed positions.
QLabel* PlaceLabel(QWidget* parent, const char* name, const QString& caption, int left, int top, int pointSize = 0);
QLineEdit* PlaceEdit(QWidget* parent, const char* name, const QString& text, int left, int top, int width);
QPushButton* PlaceButton(QWidget* parent, const char* name, const QString& caption, int left, int top);

}  // namespace durad
