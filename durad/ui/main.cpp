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
  window.RestoreSettings();
  // Files named on the command line (the file manager's Open With) are the texts.
  QStringList texts = QApplication::arguments().mid(1);
  if (!texts.isEmpty()) window.ListFiles->SetPaths(texts);
  window.show();
  return QApplication::exec();
}
