#include "common/ui/helpwindow.h"

namespace vp {

HelpWindow::HelpWindow(const QString& title, const QString& page, QWidget* parent) : QTextBrowser(parent) {
  setWindowFlag(Qt::Window);
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(title);
  setOpenExternalLinks(false);
  setSource(QUrl("qrc" + page));
  resize(720, 640);
}

}  // namespace vp
