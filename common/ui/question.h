// A question whose buttons say what they do ("Replace", "Undo"), not OK and
// Cancel, and whose full paths wait in a details area: the question itself
// names the files by their names.
#pragma once

#include <QString>
#include <QWidget>

namespace vp {

struct Question {
  QString text;     // the question, each path shown by its file name
  QString details;  // the full paths it names, one a line; "" for none
  QString verb;     // the caption of the button that goes ahead, with its mnemonic
};

// The question `text` (lines end in CR or LF) with the button `verb`.
Question MakeQuestion(const QString& text, const QString& verb);

// Asks it in a message box: true for the verb, false for Cancel or Escape.
bool AskQuestion(QWidget* parent, const QString& title, const Question& question);

}  // namespace vp
