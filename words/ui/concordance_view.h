// The concordance of a word of the Results view: its lines, key word in
// context, with their text and line, in text order or sorted by the words
// left or right of it.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>

#include "words/concordance.h"

namespace words {

class ConcordanceView : public QDialog {
  Q_OBJECT
 public:
  ConcordanceView(QWidget* parent, const QString& word, std::vector<ConcordLine> lines, std::vector<std::string> names,
                  int context);

  QLabel* Summary;
  QComboBox* Order;  // text order, by the left words, by the right words
  QPlainTextEdit* Lines;

 private:
  void Show();
  std::vector<ConcordLine> lines_;
  std::vector<std::string> names_;
  int context_;
};

}  // namespace words
