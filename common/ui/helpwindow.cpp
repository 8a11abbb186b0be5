/*
 * Shows a page from the program's resources in a top-level browser window. The window deletes
 * itself on closing, so ShowFor finds either the owner's live window or none, and then makes one.
 */
#include "common/ui/helpwindow.h"

#include <QKeyEvent>

#include "common/ui/placement.h"

namespace vp {

HelpWindow::HelpWindow(const QString& title, const QString& page, QWidget* parent) : QTextBrowser(parent) {
  setWindowFlag(Qt::Window);
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(title);
  setOpenExternalLinks(false);
  // `page` brings its own colon: ":/help/durad.html" becomes "qrc:/help/durad.html".
  setSource(QUrl("qrc" + page));
  resize(720, 640);
  CentreOnScreen(this);  // within a small screen, or one at 200 %
}

void HelpWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QTextBrowser::keyPressEvent(event);
}

void HelpWindow::ShowFor(QWidget* owner, const QString& title, const QString& page) {
  auto* help = owner->findChild<HelpWindow*>();
  if (!help) help = new HelpWindow(title, page, owner);
  help->show();
  help->raise();
  help->activateWindow();
}

}  // namespace vp
