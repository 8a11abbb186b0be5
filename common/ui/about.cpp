/*
 * Builds a message box from the caller's texts and a fixed licence note, and blocks in exec until
 * the user closes it.
 */
#include "common/ui/about.h"

#include <QMessageBox>

namespace vp {

void ShowAbout(QWidget* parent, const QString& program, const QString& version, const QString& whatItDoes) {
  QMessageBox box(parent);
  box.setWindowTitle("About " + program);
  // The parent lends its icon, so it must not be null.
  box.setIconPixmap(parent->windowIcon().pixmap(64, 64));
  box.setTextFormat(Qt::RichText);
  // The arguments are read as HTML: a literal & or < in them has to come as an entity.
  box.setText("<h3>" + program + " " + version + "</h3><p>" + whatItDoes + "</p>");
  box.setInformativeText(
      "<p>Free software under the MIT licence.</p>"
      "<p>The default word-family lists are made from open data: word frequencies of SUBTLEX-US "
      "(Brysbaert &amp; New 2009), lemmas and derivations from WordNet (Princeton University) by way of "
      "wink-lemmatizer and wink-lexicon. No list of another profiling program was used. The lists' README "
      "gives the method and every licence.</p>");
  box.setStandardButtons(QMessageBox::Ok);
  box.exec();
}

}  // namespace vp
