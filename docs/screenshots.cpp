// Renders the windows for the README, on the bundled texts and lists: at rest,
// during a run, with the Results view after it, and the dialogs.
//   ui_screenshots OUTDIR [SUFFIX] [dark]
// Run it under a display (xvfb-run); QT_SCALE_FACTOR=2 with the suffix "@2x"
// gives the 200 % views, "dark" a dark palette (suffix "-dark"). The pictures
// named "-small" fill a small screen: 1024 × 600, or less when the screen is
// smaller (a 1920 × 1080 screen at 200 % is 960 × 540). The windows open within
// the screen, so the larger pictures need a large one:
//   xvfb-run -s "-screen 0 1920x1080x24" ui_screenshots docs
//   QT_SCALE_FACTOR=2 xvfb-run -s "-screen 0 1920x1080x24" ui_screenshots docs @2x
//   xvfb-run -s "-screen 0 1920x1080x24" ui_screenshots docs -dark dark
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include "durad/run/windowrules.h"
#include "durad/ui/copy_headwords.h"
#include "durad/ui/live_text.h"
#include "durad/ui/main_screen.h"
#include "durad/ui/make_headwords.h"
#include "durad/ui/make_lists.h"
#include "words/ui/form1.h"

namespace {

QString out, suffix;

// A small laptop's screen, or the whole screen when it is smaller still.
QSize Small() { return QGuiApplication::primaryScreen()->availableGeometry().size().boundedTo(QSize(1024, 600)); }

void Save(QWidget& w, const QString& name) {
  // A window that grew is resized by the display server a moment later: its answer is waited for.
  QEventLoop settle;
  QTimer::singleShot(150, &settle, &QEventLoop::quit);
  settle.exec();
  QApplication::processEvents();
  w.grab().save(out + "/" + name + suffix + ".png");
}

// Grabs the window once, some way through the first text of a run.
class DuradShot : public durad::Tmain_screen {
 public:
  QString running;  // the picture's name; "" for none
  void ShowProgress(int file, int files, double fraction) override {
    Tmain_screen::ShowProgress(file, files, fraction);
    if (!running.isEmpty() && file == 1 && fraction > 0.4) {
      Save(*this, running);
      running.clear();
    }
  }
};

class WordsShot : public words::TForm1 {
 public:
  QString running;
  void ShowProgress(int file, int files, double fraction) override {
    TForm1::ShowProgress(file, files, fraction);
    if (!running.isEmpty() && file == 1 && fraction > 0.4) {
      Save(*this, running);
      running.clear();
    }
  }

 protected:
  int ShowBox(const QString&, words::Buttons) override { return 1; }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  out = QDir(argc > 1 ? argv[1] : ".").absolutePath();
  suffix = argc > 2 ? argv[2] : "";
  if (argc > 3 && QString(argv[3]) == "dark") {
    QPalette dark;
    for (auto [role, colour] : {std::pair{QPalette::Window, "#2b2b2b"}, {QPalette::Base, "#1e1e1e"},
                                {QPalette::AlternateBase, "#262626"}, {QPalette::Text, "#e6e6e6"},
                                {QPalette::WindowText, "#e6e6e6"}, {QPalette::Button, "#353535"},
                                {QPalette::ButtonText, "#e6e6e6"}, {QPalette::Highlight, "#3d6fb4"},
                                {QPalette::HighlightedText, "#ffffff"}, {QPalette::ToolTipBase, "#353535"},
                                {QPalette::ToolTipText, "#e6e6e6"}, {QPalette::PlaceholderText, "#9e9e9e"}}) {
      dark.setColor(role, QColor(colour));
    }
    // What cannot be pressed reads as such, as in a dark desktop theme.
    for (auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText}) dark.setColor(QPalette::Disabled, role, QColor("#7a7a7a"));
    QApplication::setPalette(dark);
  }
  QTemporaryDir work;
  const QDir source(SOURCE_DIR);
  QStringList texts;
  for (const QString& name : QDir(source.filePath("examples/texts")).entryList({"*.txt"}, QDir::Files, QDir::Name)) {
    QFile::copy(source.filePath("examples/texts/" + name), work.filePath(name));
    texts << work.filePath(name);
  }
  // The lists as they are installed: with the files beside them that say which
  // lists are names, the rules they are read by and the easier words.
  for (int n = 1; n <= 12; ++n) {
    const QString list = QString("BASEWRD%1.txt").arg(n);
    QFile::copy(source.filePath("lists/" + list), work.filePath(list));
  }
  for (const char* beside : {"lists.txt", "wordrules.txt", "easier.txt"}) {
    QFile::copy(source.filePath(QString("lists/") + beside), work.filePath(beside));
  }
  QDir::setCurrent(work.path());
  // A long text for the pictures of a run at work: the texts, a sentence a line, many times.
  {
    QFile long_(work.filePath("all_addresses_x40.txt"));
    long_.open(QIODevice::WriteOnly);
    for (int k = 0; k < 40; ++k) {
      for (const QString& text : texts) {
        QFile t(text);
        t.open(QIODevice::ReadOnly);
        long_.write(t.readAll().replace(". ", ".\n") + "\n");
      }
    }
  }
  const QStringList longRun = {work.filePath("all_addresses_x40.txt"), texts[0], texts[5]};

  // First start, in a folder without lists: the default lists, and three steps to a profile.
  {
    QTemporaryDir fresh;
    QDir::setCurrent(fresh.path());
    DuradShot first;
    first.Initialise();
    first.resize(Small());
    first.show();
    Save(first, "durad-first-start");
    first.ListFiles->SetPaths({texts[0]});
    Save(first, "durad-first-text");
    QDir::setCurrent(work.path());
  }

  DuradShot durad;
  durad.Initialise();
  durad.resize(1100, 720);
  durad.ListFiles->SetPaths(texts);
  durad.BaseWrdNum->setText("12");
  durad.SetListCount(12);
  durad.SetResultsFile(durad::ResultsNameFromChoice(work.filePath("sotu").toStdString()));
  durad.HtmlReport->setChecked(true);
  durad.KnownListsChoice->setValue(3);
  durad.show();
  Save(durad, "durad");
  durad.Process_filesClick();
  Save(durad, "durad-results");
  durad.Results->TextChoice->setCurrentIndex(4);
  Save(durad, "durad-results-text");
  durad.Results->Figures->setCurrentIndex(1);
  Save(durad, "durad-results-texts");
  durad.Results->Figures->setCurrentIndex(2);
  Save(durad, "durad-results-preteach");
  durad.Results->Figures->setCurrentIndex(0);
  // A text written in the window (File > New Text), profiled as it is typed.
  {
    QFile text(texts[4]);
    text.open(QIODevice::ReadOnly);
    durad::LiveText* pane = durad.findChild<durad::LiveTexts*>()->NewText(QString::fromUtf8(text.read(2400)));
    Save(durad, "durad-text-pane");
    pane->Editor->document()->setModified(false);
    pane->Close();
  }
  durad.Tabs->setCurrentWidget(durad.Results);
  durad.resize(Small());
  Save(durad, "durad-results-small");
  durad.Results->Figures->setCurrentIndex(1);
  Save(durad, "durad-results-texts-small");
  durad.Results->Figures->setCurrentIndex(0);
  durad.resize(1600, 960);
  Save(durad, "durad-results-large");
  durad.resize(1100, 720);
  durad.Results->TextChoice->setCurrentIndex(0);
  // A run that cannot start: the bar at the top says why.
  durad.BaseWrdNum->setText("12");
  durad.SetListCount(12);
  durad.Process_filesClick();
  Save(durad, "durad-error-bar");
  durad.BaseWrdNum->setText("12");
  durad.SetListCount(12);
  durad.KnownListsChoice->setValue(0);

  DuradShot busy;
  busy.Initialise();
  busy.resize(1100, 720);
  busy.ListFiles->SetPaths(longRun);
  busy.SetResultsFile(durad::ResultsNameFromChoice(work.filePath("long").toStdString()));
  busy.show();
  busy.running = "durad-running";
  busy.Process_filesClick();
  busy.hide();

  durad::TMakeHeadWord make(durad.ListTools(), &durad);
  make.show();
  Save(make, "durad-headwords");
  durad::TFormCopyHeadwords copy(durad.ListTools(), durad.ToolsConfirm(), &durad);
  copy.show();
  Save(copy, "durad-movecopy");
  durad::TMakeLists lists(vp::DefaultCharClasses(vp::DefaultClasses::Durad), work.path(), &durad);
  lists.Corpus->addItem(source.filePath("examples/russian/corpus"));
  lists.Size->setValue(500);
  lists.Bands->setValue(6);
  lists.Destination->setText(work.filePath("russian-lists"));
  lists.show();
  lists.MakeClick();
  Save(lists, "durad-makelists");
  durad.Help1Click();
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->windowTitle() == "Durad Help") Save(*w, "durad-help");
  }

  {
    // As it first opens, at the size it takes by itself.
    WordsShot first;
    first.Initialise();
    first.show();
    Save(first, "words-first-start");
  }
  WordsShot words;
  words.Initialise();
  words.resize(1000, 640);
  words.ListFiles->SetPaths(texts);
  words.state().ResultsFileName = work.filePath("counts_result.txt").toStdString();
  words.ShowResultsName(words.state().ResultsFileName);
  words.show();
  Save(words, "words");
  words.Button3Click();
  Save(words, "words-results");
  words.resize(Small());
  Save(words, "words-results-small");
  words.Results->FindType->setText("nation");
  Save(words, "words-results-find-small");
  words.Results->FindType->clear();
  words.resize(1000, 640);
  WordsShot wordsBusy;
  wordsBusy.Initialise();
  wordsBusy.resize(1000, 640);
  wordsBusy.ListFiles->SetPaths(longRun);
  wordsBusy.state().ResultsFileName = work.filePath("long_result.txt").toStdString();
  wordsBusy.show();
  wordsBusy.running = "words-running";
  wordsBusy.Button3Click();
  return 0;
}
