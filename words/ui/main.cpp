// words: the desktop program.
#include <QApplication>

#include "common/signals.h"

#include "words/ui/form1.h"

int main(int argc, char** argv) {
  vp::RemoveTemporariesOnSignals();
  QApplication app(argc, argv);
  QApplication::setApplicationName("words");
  words::TForm1 window;
  window.Initialise();
  window.show();
  return QApplication::exec();
}
