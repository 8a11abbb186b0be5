/*
 * Turns a question that names files by full path into one that names them briefly, with the paths
 * kept for the details area, and asks it. MakeQuestion copies the text piece by piece, putting a
 * short name where each path stood; AskQuestion shows the result.
 */
#include "common/ui/question.h"

#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

namespace vp {

Question MakeQuestion(const QString& text, const QString& verb) {
  Question q;
  q.verb = verb;
  QString body = text;
  // CR LF goes first, else each pair would become two new lines.
  body.replace("\r\n", "\n").replace('\r', '\n');
  // An absolute path: a '/' that starts a word, up to a blank, a comma, a colon or a bracket.
  static const QRegularExpression path(R"re((?<![\w.~])/[^\s,;:()"]*)re");
  QStringList paths;
  QString shown;
  qsizetype at = 0;
  for (auto it = path.globalMatch(body); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    QString found = m.captured();
    while (found.endsWith('.') || found.endsWith('?') || found.endsWith('!')) found.chop(1);  // the sentence's end
    if (found.size() < 2) continue;
    QString name = found;
    if (name.endsWith('/')) name.chop(1);
    name = name.mid(name.lastIndexOf('/') + 1);
    // "/home/a/texts/" is shown as "texts/", so that a folder still looks like one.
    if (found.endsWith('/')) name += '/';
    if (name.isEmpty() || name == "/") continue;
    shown += body.mid(at, m.capturedStart() - at) + name;
    // Continues after the trimmed path, so a "?" cut off above stays in the question.
    at = m.capturedStart() + found.size();
    if (!paths.contains(found)) paths << found;
  }
  shown += body.mid(at);
  q.text = shown;
  q.details = paths.join('\n');
  return q;
}

bool AskQuestion(QWidget* parent, const QString& title, const Question& question) {
  QMessageBox box(QMessageBox::Question, title, question.text, QMessageBox::NoButton, parent);
  QPushButton* yes = box.addButton(question.verb, QMessageBox::AcceptRole);
  box.addButton(QMessageBox::Cancel);
  box.setDefaultButton(yes);
  box.setEscapeButton(QMessageBox::Cancel);
  if (!question.details.isEmpty()) box.setDetailedText(question.details);
  box.exec();
  return box.clickedButton() == yes;
}

}  // namespace vp
