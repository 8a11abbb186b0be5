// durad: the desktop program.
#include <QApplication>

#include "common/signals.h"

#include "durad/ui/main_screen.h"

int main(int argc, char** argv) {
  vp::RemoveTemporariesOnSignals();
  QApplication app(argc, argv);
  QApplication::setApplicationName("durad");
  QApplication::setOrganizationName("durad");
  durad::Tmain_screen window;
  window.Initialise();
  window.run().state.listCount = 3;
  window.show();
  return QApplication::exec();
}
