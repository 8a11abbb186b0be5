// The learners' level changed after a run: the Results show at once what a
// run at the new level shows (checked against such a run, made apart), the
// Pre-teach tab asks for a level while none is given and sets the window's
// own, and the bar says what the files on disk were written for. Also what the
// bar says once a file is handed to the desktop.
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QtTest>

#include "durad/basewords/tools.h"
#include "durad/ui/main_screen.h"
#include "tests/support/testutil.h"

using durad::Tmain_screen;

namespace {

class Screen : public Tmain_screen {
 public:
  // Shown, with `texts` (one a line) to profile into "out_durad.txt".
  void Ready(const QString& texts) {
    Initialise();
    show();
    ListFiles->SetText(texts);
    saveFile = "out";
    Save1Click();
  }
  QString saveFile;
  QStringList urls;
  bool desktopOpens = true;

 protected:
  QString ChooseSaveFile(const QString&, const QString&) override { return saveFile; }
  bool OpenUrl(const QUrl& url) override {
    urls << url.toLocalFile();
    return desktopOpens;
  }
  bool AskOkCancel(const QString&) override { return true; }
};

// Everything of the Results view that depends on the level, cell by cell.
struct Shown {
  QString summary, legend;
  QStringList texts, preteach, coloured;
};

Shown Capture(durad::ResultsView& r) {
  Shown s;
  s.summary = r.Summary->text();
  s.legend = r.Legend->text();
  for (int row = 0; row < r.TextsTable->rowCount(); ++row) {
    QStringList cells;
    for (int c = 0; c < r.TextsTable->columnCount(); ++c) cells << r.TextsTable->item(row, c)->text();
    s.texts << cells.join('|');
  }
  s.texts << r.TextsTable->horizontalHeaderItem(6)->text();
  // The text shown as it is, before another is chosen (which would show it afresh).
  auto rows = [&r] {
    QStringList out;
    for (int row = 0; row < r.PreteachTable->rowCount(); ++row) {
      QStringList cells;
      for (int c = 0; c < r.PreteachTable->columnCount(); ++c) cells << r.PreteachTable->item(row, c)->text();
      out << cells.join('|');
    }
    return out;
  };
  s.preteach << "shown" << rows();
  s.coloured << r.ColouredText->toHtml();
  r.TextChoice->setCurrentIndex(-1);  // so that each text below is chosen afresh
  for (int text = 0; text < r.TextChoice->count(); ++text) {
    r.TextChoice->setCurrentIndex(text);
    s.preteach << QString("text %1, table shown: %2").arg(text).arg(!r.PreteachTable->isHidden());
    if (!r.PreteachTable->isHidden()) s.preteach << QString("easier words shown: %1").arg(!r.PreteachTable->isColumnHidden(5));
    s.preteach << rows();
    s.coloured << r.ColouredText->toHtml();
  }
  r.TextChoice->setCurrentIndex(0);  // as a run leaves it
  return s;
}

void CompareShown(const Shown& changed, const Shown& fresh) {
  QCOMPARE(changed.summary, fresh.summary);
  QCOMPARE(changed.legend, fresh.legend);
  QCOMPARE(changed.texts, fresh.texts);
  QCOMPARE(changed.preteach, fresh.preteach);
  QCOMPARE(changed.coloured.size(), fresh.coloured.size());
  for (qsizetype i = 0; i < changed.coloured.size(); ++i) QVERIFY2(changed.coloured[i] == fresh.coloured[i], "the coloured text");
}

// What a window shows after its own run at `known`, in a folder of its own.
Shown FreshRun(const std::string& fixture, const QString& texts, int known, const std::function<void(testutil::TempDir&)>& fill = {}) {
  testutil::TempDir dir;
  if (!fixture.empty()) testutil::CopyFixture(fixture, dir);
  if (fill) fill(dir);
  testutil::InDir in(dir.path());
  Screen w;
  w.Ready(texts);
  w.KnownListsChoice->setValue(known);
  QTest::mouseClick(w.Process_files, Qt::LeftButton);
  [&] { QVERIFY2(w.LastResult().outcome.ok(), qPrintable(w.Messages->text())); }();
  return Capture(*w.Results);
}

void WriteFarmText(testutil::TempDir& dir) {
  testutil::WriteFile(dir / "farm.txt",
                      "Later we helped to repair a broken fence near the river. The lazy dogs sleep in the sun.\n"
                      "The sheep were shy, and the barn smelt of wheat and butter.\n");
}

}  // namespace

class LevelChangeTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);  // settings go to a test folder, not the user's
    QCoreApplication::setOrganizationName("durad-test");
    QCoreApplication::setApplicationName("durad-level-test");
  }
  void init() { QSettings().clear(); }
  void aLevelChangeShowsWhatARunAtThatLevelShows();
  void preteachAsksForALevelAndSetsTheWindowsOwn();
  void aFileHandedToTheDesktopIsNamedWithItsPath();
};

void LevelChangeTest::aLevelChangeShowsWhatARunAtThatLevelShows() {
  const QString texts = "a.txt\nb.txt";
  std::map<int, Shown> fresh;
  for (int known : {0, 1, 2, 3}) fresh[known] = FreshRun("profile", texts, known);
  QVERIFY(fresh[1].preteach != fresh[2].preteach);  // the levels differ in what they show
  QVERIFY(fresh[1].summary != fresh[2].summary);
  testutil::TempDir dir;
  testutil::CopyFixture("profile", dir);
  testutil::InDir in(dir.path());
  Screen w;
  w.Ready(texts);
  w.KnownListsChoice->setValue(1);
  w.HtmlReport->setChecked(true);
  QTest::mouseClick(w.Process_files, Qt::LeftButton);
  QVERIFY(w.LastResult().outcome.ok());
  QVERIFY(w.Messages->IsError());  // THE in lists 1 and 2: said, and closed by the user
  w.Messages->hide();
  CompareShown(Capture(*w.Results), fresh[1]);
  const std::string preteach = testutil::ReadFile(dir / "out_durad_preteach.csv");
  const std::string results = testutil::ReadFile(dir / "out_durad.txt");
  const std::string html = testutil::ReadFile(dir / "out_durad.html");
  const qsizetype read = w.Progress->toPlainText().count("Processing file:");
  struct Step {
    int known;
    const char* note;  // "" none
  };
  const Step steps[] = {
      {2, "The files on disk were written for lists 1 to 1; Process Files (F5) writes them for lists 1 to 2"},
      {0, "The files on disk were written for lists 1 to 1; Process Files (F5) writes them without a learners' level"},
      {3, "The files on disk were written for lists 1 to 1; Process Files (F5) writes them for lists 1 to 3"},
      {1, ""},
  };
  for (const Step& s : steps) {
    w.KnownListsChoice->setValue(s.known);
    QCOMPARE(w.Results->Level(), s.known);
    CompareShown(Capture(*w.Results), fresh[s.known]);
    if (*s.note) {
      QVERIFY(w.Messages->isVisible());
      QCOMPARE(w.Messages->text(), QString(s.note));
      QVERIFY(!w.Messages->IsError());
    } else {
      QVERIFY2(w.Messages->isHidden(), qPrintable(w.Messages->text()));  // back at the files' level: nothing to say
    }
  }
  // The texts were not read again, nor the files rewritten.
  QCOMPARE(w.Progress->toPlainText().count("Processing file:"), read);
  QCOMPARE(testutil::ReadFile(dir / "out_durad_preteach.csv"), preteach);
  QCOMPARE(testutil::ReadFile(dir / "out_durad.txt"), results);
  QCOMPARE(testutil::ReadFile(dir / "out_durad.html"), html);
  // The next run writes the files for the level, and the note goes.
  w.KnownListsChoice->setValue(2);
  QVERIFY(w.Messages->isVisible());
  QTest::mouseClick(w.Process_files, Qt::LeftButton);
  QVERIFY(w.LastResult().outcome.ok());
  QVERIFY2(!w.Messages->text().contains("files on disk"), qPrintable(w.Messages->text()));
  QVERIFY(testutil::ReadFile(dir / "out_durad_preteach.csv") != preteach);
  CompareShown(Capture(*w.Results), fresh[2]);
}

void LevelChangeTest::preteachAsksForALevelAndSetsTheWindowsOwn() {
  // The default lists offer easier words: those too are as a run at the level gives them.
  const Shown fresh = FreshRun("", "farm.txt", 2, WriteFarmText);
  QVERIFY2(fresh.preteach.contains("easier words shown: 1"), qPrintable(fresh.preteach.join('\n')));
  testutil::TempDir dir;
  WriteFarmText(dir);
  testutil::InDir in(dir.path());
  QSettings().remove("learners/knownLists");  // a first start: no level
  Screen w;
  w.Ready("farm.txt");
  QVERIFY(w.ListsInUse().defaults);
  QCOMPARE(w.KnownListsChoice->value(), 0);
  QTest::mouseClick(w.Process_files, Qt::LeftButton);
  QVERIFY(w.LastResult().outcome.ok());
  durad::ResultsView& r = *w.Results;
  r.Figures->setCurrentIndex(2);  // Pre-teach
  // No level: a line that asks for one, with its box, in place of an empty table.
  QVERIFY(r.PreteachPrompt->isVisible());
  QVERIFY2(r.PreteachPrompt->text().startsWith("Choose what your learners know:"), qPrintable(r.PreteachPrompt->text()));
  QVERIFY(r.PreteachLevel->isVisible());
  QVERIFY(!r.PreteachTable->isVisible());
  QCOMPARE(r.PreteachLevel->value(), 0);
  QCOMPARE(r.PreteachLevel->maximum(), w.KnownListsChoice->maximum());
  // Chosen there, the level is the window's own, remembered, and the tab filled at once.
  r.PreteachLevel->setValue(2);
  QCOMPARE(w.KnownListsChoice->value(), 2);
  QCOMPARE(QSettings().value("learners/knownLists").toInt(), 2);
  QVERIFY(r.PreteachTable->isVisible());
  QVERIFY(!r.PreteachPrompt->text().startsWith("Choose"));
  CompareShown(Capture(r), fresh);
  // Chosen in the Options, the tab's box follows.
  w.KnownListsChoice->setValue(1);
  QCOMPARE(r.PreteachLevel->value(), 1);
  QCOMPARE(r.Level(), 1);
  w.KnownListsChoice->setValue(0);
  QCOMPARE(r.PreteachLevel->value(), 0);
  QVERIFY(!r.PreteachTable->isVisible());
  // Fewer lists in use: both boxes keep within them.
  w.SetListCount(2);
  QCOMPARE(r.PreteachLevel->maximum(), 2);
  r.PreteachLevel->setValue(2);
  QCOMPARE(w.KnownListsChoice->value(), 2);
}

void LevelChangeTest::aFileHandedToTheDesktopIsNamedWithItsPath() {
  testutil::TempDir dir;
  testutil::CopyFixture("profile", dir);
  testutil::InDir in(dir.path());
  Screen w;
  w.Ready("a.txt");
  w.HtmlReport->setChecked(true);
  QTest::mouseClick(w.Process_files, Qt::LeftButton);
  QVERIFY(w.LastResult().outcome.ok());
  const QString folder = QFileInfo(QString::fromStdString(dir.path())).absoluteFilePath();
  struct Open {
    QPushButton* button;
    QString note;
  };
  const Open opens[] = {
      {w.Results->Files->OpenHtml, "Opening out_durad.html… If nothing opens, the file is out_durad.html"},
      {w.Results->Files->OpenResults, "Opening out_durad.txt… If nothing opens, the file is out_durad.txt"},
      {w.Results->Files->ShowFolder, "Opening the folder " + QFileInfo(folder).fileName() + "… If nothing opens, the folder is "},
  };
  for (const Open& o : opens) {
    w.Messages->hide();
    o.button->click();
    QVERIFY(w.Messages->isVisible());
    QVERIFY(!w.Messages->IsError());
    QVERIFY2(w.Messages->text().startsWith(o.note), qPrintable(w.Messages->text()));
    QVERIFY(w.Messages->text().endsWith(w.urls.last()));  // the path as it was handed over
  }
  // A problem of the run stays in the bar: the note goes to the status bar.
  w.Messages->ShowError("A problem");
  w.Results->Files->OpenResults->click();
  QCOMPARE(w.Messages->text(), QString("A problem"));
  QVERIFY2(w.statusBar()->currentMessage().startsWith("Opening out_durad.txt…"), qPrintable(w.statusBar()->currentMessage()));
}

QTEST_MAIN(LevelChangeTest)
#include "level_change_test.moc"
