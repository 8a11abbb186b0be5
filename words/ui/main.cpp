// words: the desktop program.
#include <QApplication>

#include "common/signals.h"

#include "words/ui/form1.h"

int main(int argc, char** argv) {
  vp::RemoveTemporariesOnSignals();
  QApplication app(argc, argv);
  QApplication::setApplicationName("words");
  QApplication::setOrganizationName("words");
  words::TForm1 window;
  window.Initialise();
  window.RestoreSettings();
  // Files named on the command line (the file manager's Open With) are the texts.
  const QStringList texts = QApplication::arguments().mid(1);
  if (!texts.isEmpty()) window.ListFiles->SetPaths(texts);
  window.show();
  return QApplication::exec();
}
