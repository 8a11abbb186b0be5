// The durad window, offscreen: controls, rules between them, Open and Save,
// a whole run from "Process Files", and the two dialogs from the menu.
#include <QAction>
#include <filesystem>

#include <QFileInfo>
#include <QApplication>
#include <QGroupBox>
#include <QListWidget>
#include <QStyledItemDelegate>
#include <QMimeData>
#include <QRegularExpression>
#include <QMenuBar>
#include <QPointer>
#include <QProgressBar>
#include <QSettings>
#include <QTableWidget>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTimer>
#include <QtTest>
#include <QAbstractButton>
#include <deque>

#include "common/backup.h"
#include "common/ui/helpwindow.h"
#include "common/ui/inputblocker.h"
#include "durad/ui/copy_headwords.h"
#include "durad/ui/main_screen.h"
#include "durad/ui/make_headwords.h"
#include "durad/ui/make_lists.h"
#include "tests/support/testutil.h"

using durad::Tmain_screen;

namespace {

class ScriptedScreen : public Tmain_screen {
 public:
  // Shown, with `texts` (one a line) to profile into "out_durad.txt".
  void Ready(const QString& texts) {
    Initialise();
    show();
    ListFiles->SetText(texts);
    saveFile = "out";
    Save1Click();
  }
  QStringList openFiles;
  QString saveFile;
  QString folder;
  QStringList opened;
  std::deque<bool> answers;
  QStringList asked, told;
  std::deque<EachAnswer> eachAnswers;
  QStringList askedEach;

 protected:
  QStringList ChooseOpenFiles(const QString&, const QString&) override { return openFiles; }
  QString ChooseSaveFile(const QString&, const QString&) override { return saveFile; }
  QString ChooseFolder(const QString&) override { return folder; }
  void OpenInBrowser(const QString& file) override { opened << file; }
  bool AskOkCancel(const QString& text) override {
    asked << text;
    if (answers.empty()) return false;
    const bool a = answers.front();
    answers.pop_front();
    return a;
  }
  EachAnswer AskForEach(const QString& text) override {
    askedEach << text;
    if (eachAnswers.empty()) return EachAnswer::No;
    const EachAnswer a = eachAnswers.front();
    eachAnswers.pop_front();
    return a;
  }
  void ShowMessage(const QString& text) override { told << text; }
  void ShowError(const QString& text) override { told << text; }
};

// The action of the menu bar, its menus or their submenus with caption `text`.
QAction* FindAction(const QList<QAction*>& actions, const QString& text) {
  for (QAction* a : actions) {
    if (a->menu()) {  // the items first: "Help" is the item, not the menu "&Help"
      if (QAction* inner = FindAction(a->menu()->actions(), text)) return inner;
    }
    if (QString(a->text()).remove('&') == QString(text).remove('&')) return a;
  }
  return nullptr;
}

QAction* MenuAction(QMainWindow& w, const QString& text) { return FindAction(w.menuBar()->actions(), text); }

}  // namespace

class DuradWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);  // settings go to a test folder, not the user's
    QCoreApplication::setOrganizationName("durad-test");
    QCoreApplication::setApplicationName("durad-test");
    QSettings().clear();
  }
  void listsFolderIsChosenShownAndRemembered();
  void reportsAreWrittenAndOpened();
  void keyboardAndOneHelpWindow();
  void resizesWithoutOverlap();
  void cancelKeepsTheEarlierResultsAndLeavesNothing();
  void controlsAndDefaults();
  void sortBoxesExcludeEachOther();
  void updateEnablesZero();
  void numberOfBasewordFiles();
  void openAppendsInTheOrderChosen();
  void saveNamesAndCancel();
  void wholeRunMatchesTheCommandLine();
  void seventyTextsRunAsOnTheCommandLine();
  void learnersLevelGivesTheFiguresOfTheCommandLine();
  void errorsShowInTheBarAndListChangesUndo();
  void optionsAndTextsAreRememberedAcrossARestart();
  void fitsASmallScreen();
  void markedTextsYesOrNoToAll();
  void unreadableRowsStayMarked();
  void textEncodingChoiceReachesTheRun();
  void aClickDuringARunStartsNothing();
  void dialogsFromTheMenu();
  void anInputOutputErrorIsShownAndClosesTheResults();
  void helpOpensTheManual();
  void fileListButtonsDropsAndShortNames();
  void resultsViewShowsTheResultsFilesFigures();
  void makeListsFromACorpus();
  void makeListsWithADictionary();
  void makeListsInALanguage();
};

void DuradWindowTest::controlsAndDefaults() {
  Tmain_screen w;
  QCOMPARE(w.windowTitle(), QString("Durad"));
  struct Box {
    QAbstractButton* box;
    const char* caption;
    bool checked, enabled;
  } boxes[] = {{w.Basewrd1_on, "Basewrd1 On", true, true},   {w.Basewrd2_on, "Basewrd2 On", true, true},
               {w.Basewrd3_on, "Basewrd3 On", true, true},   {w.Forms, "Forms", true, true},
               {w.Writenumbers, "Write Numbers", true, true}, {w.others, "List Others", true, true},
               {w.sortbyalpha, "Sort By Alpha", true, true},  {w.sortbyfreq, "Sort by Freq", false, true},
               {w.sortbyrange, "Sort by Durad", false, true}, {w.sortnone, "None", false, true},
               {w.BatchFiles, "BatchFiles", false, true},
               {w.UseStopList, "Use Stop List", false, true}, {w.Udate_Basewords, "Update BaseWords", false, true},
               {w.Zero_base, "Zero BaseWords", false, false}, {w.Mark_Texts, "Mark Texts", false, true},
               {w.Overwrite, "Overwrite Marked Texts", false, true}, {w.Ignore_Angle, "Ignore '<>'", false, true}};
  for (const Box& b : boxes) {
    QCOMPARE(b.box->text().remove('&'), QString(b.caption));  // a mnemonic is added
    QCOMPARE(b.box->isChecked(), b.checked);
    QCOMPARE(b.box->isEnabled(), b.enabled);
    // The caption fits its box.
    QVERIFY2(b.box->sizeHint().width() <= b.box->width() + 2, b.caption);
  }
  QCOMPARE(w.Process_files->text().remove('&'), QString("Process Files"));  // the caption, with a mnemonic
  // The main controls, and every label of a field, can be reached with Alt and a letter
  // (durad_window_test checks that no two share one).
  for (QAbstractButton* b : {static_cast<QAbstractButton*>(w.Process_files), static_cast<QAbstractButton*>(w.BrowseResults),
                             static_cast<QAbstractButton*>(w.ListFiles->AddButton)}) {
    QVERIFY2(b->text().contains('&'), qPrintable(b->text()));
  }
  for (QLabel* l : w.findChildren<QLabel*>()) {
    if (l->buddy()) QVERIFY2(l->text().contains('&'), qPrintable(l->text()));
  }
  QCOMPARE(w.BaseWrdNum->text(), QString("3"));
  QCOMPARE(w.BaseWrdNum->maxLength(), 2);
  QCOMPARE(w.findChild<QLabel*>("Label1")->text().remove('&'), QString("Files to process"));
  QCOMPARE(w.findChild<QLabel*>("Label2")->text(), QString("File to save results in"));
  QCOMPARE(w.findChild<QLabel*>("Label5")->text().remove('&'), QString("Number of Baseword Files"));
  QCOMPARE(w.findChild<QLabel*>("Label6")->text(), QString("Progress"));
  QCOMPARE(w.statusBar()->currentMessage(), QString("Version 1.32"));
  for (const char* item : {"&Open", "&Save", "Move/Copy Basewords", "Make Head Word List", "&Exit", "Help"}) {
    QVERIFY2(MenuAction(w, item) != nullptr, item);
  }
}

void DuradWindowTest::sortBoxesExcludeEachOther() {
  // One sort order at a time, None for no sort: the run sees exactly the one chosen.
  Tmain_screen w;
  w.show();
  auto sorts = [&w] {
    return std::vector<bool>{w.OptionState(durad::Option::sortbyalpha), w.OptionState(durad::Option::sortbyfreq),
                             w.OptionState(durad::Option::sortbyrange)};
  };
  QCOMPARE(sorts(), (std::vector<bool>{true, false, false}));
  QTest::mouseClick(w.sortbyfreq, Qt::LeftButton, {}, QPoint(5, w.sortbyfreq->height() / 2));
  QCOMPARE(sorts(), (std::vector<bool>{false, true, false}));
  QTest::mouseClick(w.sortbyrange, Qt::LeftButton, {}, QPoint(5, w.sortbyrange->height() / 2));
  QCOMPARE(sorts(), (std::vector<bool>{false, false, true}));
  QTest::mouseClick(w.sortnone, Qt::LeftButton, {}, QPoint(5, w.sortnone->height() / 2));
  QCOMPARE(sorts(), (std::vector<bool>{false, false, false}));
  w.SetOptionState(durad::Option::sortbyfreq, true);
  w.SetOptionState(durad::Option::sortbyfreq, false);  // taken off: None
  QVERIFY(w.sortnone->isChecked());
  QCOMPARE(w.Request().settings.sortByFreq, false);
  w.SetOptionState(durad::Option::sortbyalpha, true);
  QVERIFY(w.Request().settings.sortByAlpha);
}

void DuradWindowTest::updateEnablesZero() {
  Tmain_screen w;
  w.show();
  QTest::mouseClick(w.Udate_Basewords, Qt::LeftButton, {}, QPoint(5, 8));
  QVERIFY(w.Zero_base->isEnabled());
  QTest::mouseClick(w.Zero_base, Qt::LeftButton, {}, QPoint(5, 8));
  QVERIFY(w.Zero_base->isChecked());
  QTest::mouseClick(w.Udate_Basewords, Qt::LeftButton, {}, QPoint(5, 8));
  QVERIFY(!w.Zero_base->isChecked() && !w.Zero_base->isEnabled());
}

void DuradWindowTest::numberOfBasewordFiles() {
  ScriptedScreen w;
  w.show();
  w.BaseWrdNum->selectAll();
  QTest::keyClicks(w.BaseWrdNum, "0");
  QCOMPARE(w.Request().listCount, 0);
  QTest::keyClick(w.BaseWrdNum, Qt::Key_Backspace);  // cleared: unchanged
  QCOMPARE(w.Request().listCount, 0);
  QTest::keyClicks(w.BaseWrdNum, "12");
  QCOMPARE(w.Request().listCount, 12);
  QTest::keyClicks(w.BaseWrdNum, "9");  // a third character does not fit
  QCOMPARE(w.BaseWrdNum->text(), QString("12"));
  w.BaseWrdNum->selectAll();
  QTest::keyClicks(w.BaseWrdNum, "3a");  // a letter is not taken, and nothing pops up at each key
  QCOMPARE(w.BaseWrdNum->text(), QString("3"));
  QCOMPARE(w.Request().listCount, 3);
  QVERIFY(w.told.isEmpty());
  w.BaseWrdNum->selectAll();
  QTest::keyClicks(w.BaseWrdNum, "99");
  emit w.BaseWrdNum->editingFinished();  // leaving the edit: the range is said once
  QCOMPARE(w.told, QStringList{"Number of Baseword Files: at most 64"});
}

// Files chosen together arrive in the order chosen (not reversed); a second Open appends below.
void DuradWindowTest::openAppendsInTheOrderChosen() {
  ScriptedScreen w;
  w.openFiles = {"/t/A.txt", "/t/B.txt", "/t/C.txt"};
  w.Open1Click();
  w.openFiles = {"/t/D.txt"};
  w.Open1Click();
  w.openFiles = {};
  w.Open1Click();
  QCOMPARE(w.ListFiles->Text(), QString("/t/A.txt\n/t/B.txt\n/t/C.txt\n/t/D.txt"));
  QCOMPARE(w.InputFiles(), (std::vector<std::string>{"/t/A.txt", "/t/B.txt", "/t/C.txt", "/t/D.txt"}));
  w.ListFiles->RemoveAt(0);
  w.ListFiles->RemoveAt(1);
  QCOMPARE(w.ListFiles->Text(), QString("/t/B.txt\n/t/D.txt"));
}

void DuradWindowTest::saveNamesAndCancel() {
  testutil::TempDir dir;
  ScriptedScreen w;
  w.saveFile = QString::fromStdString(dir / "results");
  w.Save1Click();
  QCOMPARE(w.Label4->text(), QString::fromStdString(dir / "results_durad.txt"));
  testutil::WriteFile(dir / "old_durad.txt", "x");
  w.saveFile = QString::fromStdString(dir / "old.txt");
  w.answers = {false};
  w.Save1Click();
  QCOMPARE(w.asked.size(), 1);
  QCOMPARE(w.ResultsFile(), dir / "results_durad.txt");
  w.saveFile = QString();  // the dialog was cancelled
  w.Save1Click();
  QCOMPARE(w.Label4->text(), QString::fromStdString(dir / "results_durad.txt"));
}

void DuradWindowTest::wholeRunMatchesTheCommandLine() {
  testutil::TempDir cliDir, uiDir;
  testutil::CopyFixture("profile", cliDir);
  testutil::CopyFixture("profile", uiDir);
  const auto cli = testutil::RunIn(cliDir.path(), DURAD_CLI,
                                   {"run", "-o", "out", "--sort", "freq", "--mark-texts", "a.txt", "b.txt"});
  QCOMPARE(cli.status, 3);  // the fixture's THE in lists 1 and 2: the second entry is left out
  {
    testutil::InDir in(uiDir.path());
    ScriptedScreen w;
    w.Ready("a.txt\nb.txt");
    QTest::mouseClick(w.sortbyfreq, Qt::LeftButton, {}, QPoint(5, 8));
    QTest::mouseClick(w.Mark_Texts, Qt::LeftButton, {}, QPoint(5, 8));
    QTest::mouseClick(w.Process_files, Qt::LeftButton);
    QVERIFY(w.Progress->toPlainText().endsWith(" ...Finished"));
  }
  auto clean = [](const testutil::TempDir& d) {
    return testutil::MaskVolatile(testutil::WithDirMarked(testutil::ReadFile(d / "out_durad.txt"), d.path()));
  };
  QCOMPARE(clean(uiDir), clean(cliDir));
  QCOMPARE(testutil::ReadFile(uiDir / "a.mrk"), testutil::ReadFile(cliDir / "a.mrk"));
  QVERIFY(!testutil::FileExists(uiDir / "tree.dvp"));
}

// More texts than a word's 64 slots: the window runs them as the command line
// does, with a column of counts for each.
void DuradWindowTest::seventyTextsRunAsOnTheCommandLine() {
  testutil::TempDir cliDir, uiDir;
  QString names;
  std::vector<std::string> args = {"run", "--yes", "-o", "out"};
  for (const auto* d : {&cliDir, &uiDir}) {
    testutil::WriteFile(*d / "BASEWRD1.txt", "text\n\ttexts\n");
    testutil::WriteFile(*d / "BASEWRD2.txt", "word\n");
    testutil::WriteFile(*d / "BASEWRD3.txt", "and\n");
  }
  for (int i = 1; i <= 70; ++i) {
    const std::string name = "t" + std::to_string(i) + ".txt";
    for (const auto* d : {&cliDir, &uiDir}) testutil::WriteFile(*d / name, "text and word" + std::to_string(i % 7) + "\n");
    args.push_back(name);
    names += QString::fromStdString((i > 1 ? "\n" : "") + name);
  }
  QCOMPARE(testutil::RunIn(cliDir.path(), DURAD_CLI, args).status, 0);
  {
    testutil::InDir in(uiDir.path());
    ScriptedScreen w;
    w.Ready(names);
    QTest::mouseClick(w.Process_files, Qt::LeftButton);
    QVERIFY(w.Progress->toPlainText().endsWith(" ...Finished"));
  }
  auto clean = [](const testutil::TempDir& d) {
    return testutil::MaskVolatile(testutil::WithDirMarked(testutil::ReadFile(d / "out_durad.txt"), d.path()));
  };
  const std::string results = clean(uiDir);
  QCOMPARE(results, clean(cliDir));
  QVERIFY(results.find("\t    F70\r\n") != std::string::npos);
  QVERIFY(results.find("     2\tWords appear in 70 input files") != std::string::npos);  // TEXT and AND
}

// A text the run cannot take stays in the list, marked with why, and the run
// takes the others; the next run looks again.
void DuradWindowTest::unreadableRowsStayMarked() {
  testutil::TempDir dir;
  testutil::CopyFixture("profile", dir);
  testutil::InDir in(dir.path());
  ScriptedScreen w;
  w.Ready("a.txt\nmisspelt.txt\nb.txt");
  QTest::mouseClick(w.Process_files, Qt::LeftButton);
  QCOMPARE(w.ListFiles->Paths(), (QStringList{"a.txt", "misspelt.txt", "b.txt"}));
  QCOMPARE(w.ListFiles->list()->item(1)->data(Qt::UserRole).toString(), QString("not found"));
  QVERIFY(w.ListFiles->list()->item(1)->toolTip().contains("not found"));
  QVERIFY(!w.ListFiles->list()->item(2)->data(Qt::UserRole).isValid());
  QCOMPARE(w.LastResult().profileInputs, (std::vector<std::string>{"a.txt", "b.txt"}));
  QVERIFY(w.Messages->text().contains("misspelt.txt not found"));
  testutil::WriteFile("misspelt.txt", "now here\n");
  QTest::mouseClick(w.Process_files, Qt::LeftButton);
  QVERIFY(!w.ListFiles->list()->item(1)->data(Qt::UserRole).isValid());
  QCOMPARE(w.LastResult().profileInputs.size(), std::size_t{3});
}

// Replacing marked texts is asked once per text, or once for all of them.
void DuradWindowTest::markedTextsYesOrNoToAll() {
  testutil::TempDir dir;
  testutil::CopyFixture("profile", dir);
  testutil::InDir in(dir.path());
  ScriptedScreen w;
  w.Ready("a.txt\nb.txt");
  w.Mark_Texts->setChecked(true);
  testutil::WriteFile("a.mrk", "old");
  testutil::WriteFile("b.mrk", "old");
  w.eachAnswers = {Tmain_screen::EachAnswer::NoToAll};
  QTest::mouseClick(w.Process_files, Qt::LeftButton);
  QCOMPARE(w.askedEach.size(), 1);
  QCOMPARE(testutil::ReadFile("a.mrk"), std::string("old"));
  QCOMPARE(testutil::ReadFile("b.mrk"), std::string("old"));
  w.askedEach.clear();
  w.eachAnswers = {Tmain_screen::EachAnswer::YesToAll};  // a new run asks again
  QTest::mouseClick(w.Process_files, Qt::LeftButton);
  QCOMPARE(w.askedEach.size(), 1);
  QVERIFY(testutil::ReadFile("a.mrk") != "old");
  QVERIFY(testutil::ReadFile("b.mrk") != "old");
}

// The window shrinks to a small laptop's screen (1024 × 640) with every
// control still reachable: the options scroll.
void DuradWindowTest::fitsASmallScreen() {
  {
    // The run's progress is by bytes over all its texts: half of a 300-byte text after a 100-byte one.
    QProgressBar bar;
    bar.setRange(0, 100);
    vp::ShowRunProgress(&bar, 2, 2, 0.5, {100, 300});
    QCOMPARE(bar.value(), 62);
    QVERIFY2(bar.format().startsWith("file 2 of 2 (50 %)"), qPrintable(bar.format()));
  }
  Tmain_screen w;
  w.show();
  const QSize least = w.minimumSizeHint().expandedTo(w.minimumSize());
  QVERIFY2(least.width() <= 1024 && least.height() <= 640 - 40,  // less a title bar
           qPrintable(QString("%1 x %2").arg(least.width()).arg(least.height())));
  w.resize(1024, 600);
  QCoreApplication::processEvents();
  QVERIFY(w.Tabs->height() >= 200);  // the results keep room
}

// What the user set is there again when the program starts next time.
void DuradWindowTest::optionsAndTextsAreRememberedAcrossARestart() {
  {
    ScriptedScreen w;
    w.show();
    w.ListFiles->SetText("/tmp/a.txt\n/tmp/b.txt");
    QTest::mouseClick(w.sortbyfreq, Qt::LeftButton, {}, QPoint(5, 8));
    QTest::mouseClick(w.Udate_Basewords, Qt::LeftButton, {}, QPoint(5, 8));
    QTest::mouseClick(w.Forms, Qt::LeftButton, {}, QPoint(5, 8));
    w.BaseWrdNum->selectAll();
    QTest::keyClicks(w.BaseWrdNum, "11");
    w.TextEncodingChoice->setCurrentIndex(2);
    w.Tabs->setCurrentIndex(1);
    w.saveFile = "/tmp/profile";
    w.Save1Click();
    w.openFiles = {"/tmp/texts/c.txt"};
    w.Open1Click();
    w.close();
  }
  ScriptedScreen again;
  again.RestoreSettings();
  QVERIFY(again.sortbyfreq->isChecked());
  QVERIFY(!again.sortbyalpha->isChecked());  // one sort at a time
  QVERIFY(again.Udate_Basewords->isChecked() && again.Zero_base->isEnabled());
  QVERIFY(!again.Forms->isChecked());
  QCOMPARE(again.Request().listCount, 11);
  QCOMPARE(again.BaseWrdNum->text(), QString("11"));
  QCOMPARE(again.TextEncodingChoice->currentIndex(), 2);
  QCOMPARE(again.ListFiles->Text(), QString("/tmp/a.txt\n/tmp/b.txt\n/tmp/texts/c.txt"));
  QCOMPARE(again.Tabs->currentIndex(), 1);
  QCOMPARE(again.ResultsFile(), std::string("/tmp/profile_durad.txt"));
  QCOMPARE(again.Label4->text(), QString("/tmp/profile_durad.txt"));
  QCOMPARE(QSettings().value("folders/texts").toString(), QString("/tmp/texts"));  // where Add… opens next
  // File > Recent Files adds a text opened before.
  QAction* recent = MenuAction(again, "&1 c.txt");
  QVERIFY(recent);
  recent->trigger();
  QVERIFY(again.ListFiles->Paths().endsWith("/tmp/texts/c.txt"));
  QSettings().clear();  // the other tests start from the defaults
}

// A run's error shows in the bar at the top, whose action opens the log; an
// Update BaseWords is undone from the Edit menu to the very bytes.
void DuradWindowTest::errorsShowInTheBarAndListChangesUndo() {
  testutil::TempDir dir;
  testutil::CopyFixture("profile", dir);
  testutil::InDir in(dir.path());
  const std::string list1 = testutil::ReadFile(dir / "BASEWRD1.txt");
  ScriptedScreen w;
  w.Ready("a.txt");
  const std::string list3 = testutil::ReadFile(dir / "BASEWRD3.txt");
  std::filesystem::remove(dir / "BASEWRD3.txt");  // gone since the folder was chosen: found before any text is read
  QTest::mouseClick(w.Process_files, Qt::LeftButton);
  QVERIFY(w.Messages->isVisible());
  QVERIFY2(w.Messages->text().contains("holds lists 1 to 2: set Number of Baseword Files to 2"), qPrintable(w.Messages->text()));
  QVERIFY(!w.Progress->toPlainText().contains("Processing file:"));
  testutil::WriteFile(dir / "BASEWRD3.txt", list3);
  QTest::mouseClick(w.Process_files, Qt::LeftButton);  // a new run: that bar has gone
  QVERIFY(!w.Messages->text().contains("holds lists 1 to 2"));
  QVERIFY(w.Progress->toPlainText().contains("Processing file:"));
  w.Tabs->setCurrentWidget(w.Results);
  QTest::mouseClick(w.Messages->Action, Qt::LeftButton);
  QCOMPARE(w.Tabs->currentWidget(), static_cast<QWidget*>(w.Progress));

  w.BaseWrdNum->selectAll();
  QTest::keyClicks(w.BaseWrdNum, "3");
  w.Udate_Basewords->setChecked(true);
  w.answers = {false};  // the update is said first, with the lists it changes; Cancel runs nothing
  QTest::mouseClick(w.Process_files, Qt::LeftButton);
  QVERIFY2(w.asked.back().contains("BASEWRD1.txt, BASEWRD2.txt, BASEWRD3.txt"), qPrintable(w.asked.back()));
  QCOMPARE(testutil::ReadFile(dir / "BASEWRD1.txt"), list1);
  w.answers = {true};
  QTest::mouseClick(w.Process_files, Qt::LeftButton);
  w.asked.clear();
  // A new run clears the bar; the fixture's lists hold a headword twice, which this run reports.
  QVERIFY(!w.Messages->text().contains("BASEWRD4"));
  QVERIFY2(w.Messages->text().contains("has already been used"), qPrintable(w.Messages->text()));
  QVERIFY(testutil::ReadFile(dir / "BASEWRD1.txt") != list1);
  w.answers = {true};
  MenuAction(w, "&Undo Last List Change")->trigger();
  QCOMPARE(w.asked.size(), 1);
  QVERIFY2(w.asked.back().contains("Update BaseWords"), qPrintable(w.asked.back()));
  QCOMPARE(testutil::ReadFile(dir / "BASEWRD1.txt"), list1);
  QVERIFY2(w.Messages->text().startsWith("Undid the Update BaseWords"), qPrintable(w.Messages->text()));
}

// "Learners know lists 1 to" reaches the run: the Results view gives the
// vocabulary needed and the coverage at that level as the command line's log
// does, the same pre-teach list is written, and the level is remembered.
void DuradWindowTest::learnersLevelGivesTheFiguresOfTheCommandLine() {
  testutil::TempDir cliDir, uiDir;
  testutil::CopyFixture("profile", cliDir);
  testutil::CopyFixture("profile", uiDir);
  const auto cli =
      testutil::RunIn(cliDir.path(), DURAD_CLI, {"run", "-o", "out", "--csv", "--html", "--known", "1", "a.txt", "b.txt"});
  QCOMPARE(cli.status, 3);  // THE in lists 1 and 2
  {
    testutil::InDir in(uiDir.path());
    ScriptedScreen w;
    w.Ready("a.txt\nb.txt");
    w.KnownListsChoice->setValue(1);
    QTest::mouseClick(w.Process_files, Qt::LeftButton);
    QVERIFY(w.Progress->toPlainText().endsWith(" ...Finished"));
    const QString summary = w.Results->Summary->text();
    const std::string needed = cli.out.substr(cli.out.find("Vocabulary needed: ") + 19);
    QVERIFY2(summary.contains(QString::fromStdString(needed.substr(0, needed.find('\n')))), qPrintable(summary));
    QVERIFY2(summary.contains("Learners know lists 1 to 1: "), qPrintable(summary));
    // The Texts tab gives each text the figures of the texts table and the report.
    const std::string csv = testutil::ReadFile(cliDir / "out_durad_texts.csv");
    const std::string html = testutil::ReadFile(cliDir / "out_durad.html");
    QCOMPARE(w.Results->TextsTable->rowCount(), 2);
    for (int row = 0; row < 2; ++row) {
      const std::string text = w.Results->TextsTable->item(row, 0)->text().toStdString();
      const std::size_t at = csv.find("\r\n" + text + ",");
      QVERIFY(at != std::string::npos);
      const std::string line = csv.substr(at + 2, csv.find("\r\n", at + 2) - at - 2);
      for (int column : {5, 6, 7, 8, 9}) {  // with all lists, known, MTLD, MATTR, TTR
        const QString figure = w.Results->TextsTable->item(row, column)->text();
        QVERIFY2(figure == "-" || line.find("," + figure.toStdString()) != std::string::npos, qPrintable(figure));
        QVERIFY2(figure == "-" || html.find(">" + figure.toStdString() + "</td>") != std::string::npos, qPrintable(figure));
      }
    }
    w.Results->TextChoice->setCurrentIndex(0);
    const std::string preteach = testutil::ReadFile(cliDir / "out_durad_preteach.csv");
    QVERIFY(w.Results->PreteachTable->rowCount() > 0);
    for (int row = 0; row < w.Results->PreteachTable->rowCount(); ++row) {
      const std::string word = w.Results->PreteachTable->item(row, 0)->text().toStdString();
      QVERIFY2(preteach.find("a.txt," + word + ",") != std::string::npos, word.c_str());
    }
  }
  QCOMPARE(testutil::ReadFile(uiDir / "out_durad_preteach.csv"), testutil::ReadFile(cliDir / "out_durad_preteach.csv"));
  ScriptedScreen again;
  QCOMPARE(again.KnownListsChoice->value(), 1);
  again.KnownListsChoice->setValue(0);
}

void DuradWindowTest::textEncodingChoiceReachesTheRun() {
  testutil::TempDir dir;
  testutil::CopyFixture("profile", dir);
  testutil::WriteFile(dir / "caf\xC3\xA9.txt", "the caf\xC3\xA9\n");
  testutil::InDir in(dir.path());
  ScriptedScreen w;
  w.Initialise();
  QCOMPARE(w.TextEncodingChoice->currentText(), QString("Automatic"));
  QCOMPARE(w.TextEncodingChoice->count(), 4);
  w.ListFiles->SetText(QString::fromUtf8("caf\xC3\xA9.txt"));
  w.saveFile = "out";
  w.Save1Click();
  QTest::mouseClick(w.Process_files, Qt::LeftButton);
  QVERIFY(w.Progress->toPlainText().contains(QString::fromUtf8("Processing file: caf\xC3\xA9.txt")));
  QVERIFY(testutil::ReadFile("out_durad.txt").find("CAF\xC3\x89 ") != std::string::npos);  // UTF-8 results
  w.TextEncodingChoice->setCurrentText("Windows-1252");  // byte for byte: the two bytes are two characters
  QTest::mouseClick(w.Process_files, Qt::LeftButton);
  QVERIFY(testutil::ReadFile("out_durad.txt").find("CAF\xC3") != std::string::npos);
  QVERIFY(testutil::ReadFile("out_durad.txt").find("CAF\xC3\x89") == std::string::npos);
  // The list choice is the lists' own: forced to UTF-16, the 8-bit lists read
  // as nothing (their lines run into one), and the run stops before it reads a
  // text, naming the list and the encoding; the earlier results stay.
  QCOMPARE(w.ListEncodingChoice->currentText(), QString("Automatic"));
  const std::string earlier = testutil::ReadFile("out_durad.txt");
  w.ListEncodingChoice->setCurrentText("UTF-16");
  const qsizetype before = w.Progress->toPlainText().count("Processing file:");
  QTest::mouseClick(w.Process_files, Qt::LeftButton);
  const QString log = w.Progress->toPlainText();
  QVERIFY(log.contains(QRegularExpression("ERROR \\S*BASEWRD1.txt reads as nothing: in UTF-16LE its \\d+ lines run into one")));
  QCOMPARE(log.count("Processing file:"), before);
  QCOMPARE(testutil::ReadFile("out_durad.txt"), earlier);
}

// Clicks posted while a run works, as a user's would be queued.
class ImpatientScreen : public ScriptedScreen {
 public:
  int clicksPosted = 0;
  int AddProgressLine(const std::string& text) override {
    if (text.find("Processing file:") != std::string::npos) {
      for (QWidget* target : {static_cast<QWidget*>(Process_files), static_cast<QWidget*>(menuBar())}) {
        const QPoint at(5, 5);
        QCoreApplication::postEvent(target, new QMouseEvent(QEvent::MouseButtonPress, at, target->mapToGlobal(at),
                                                             Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
        QCoreApplication::postEvent(target, new QMouseEvent(QEvent::MouseButtonRelease, at, target->mapToGlobal(at),
                                                             Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
        ++clicksPosted;
      }
    }
    return ScriptedScreen::AddProgressLine(text);
  }
};

void DuradWindowTest::aClickDuringARunStartsNothing() {
  testutil::TempDir dir;
  testutil::CopyFixture("profile", dir);
  testutil::InDir in(dir.path());
  ImpatientScreen w;
  w.Initialise();
  w.show();
  w.ListFiles->SetText("a.txt\nb.txt");
  w.saveFile = "out";
  w.Save1Click();
  QTest::mouseClick(w.Process_files, Qt::LeftButton);
  QCoreApplication::processEvents();
  QVERIFY(w.clicksPosted > 0);
  QCOMPARE(w.Progress->toPlainText().count("...Finished"), 1);  // one run, not two
  QVERIFY(w.Process_files->isEnabled());
  QVERIFY(w.menuBar()->isEnabled());
}

void DuradWindowTest::listsFolderIsChosenShownAndRemembered() {
  testutil::TempDir lists, texts;
  testutil::CopyFixture("profile", lists);
  testutil::WriteFile(texts / "t.txt", "the river and the garden\n");
  testutil::InDir in(texts.path());
  {
    ScriptedScreen w;
    w.Initialise();
    QVERIFY(w.ListsInUse().defaults);  // the texts' folder holds none: the default lists, until a folder is chosen
    w.folder = QString::fromStdString(lists.path());
    MenuAction(w, "Choose Lists Folder…")->trigger();
    QVERIFY(w.statusBar()->currentMessage().contains(QString::fromStdString(lists.path())));
    QCOMPARE(w.ListsFound->text(), QString("of 3"));
    QCOMPARE(w.Request().listCount, 3);  // the number follows the folder
    QVERIFY(!w.ListsInUse().defaults);
    w.ListFiles->SetText("t.txt");
    w.saveFile = "out";
    w.Save1Click();
    QTest::mouseClick(w.Process_files, Qt::LeftButton);
    QVERIFY(w.Progress->toPlainText().endsWith(" ...Finished"));  // the lists were found there
  }
  ScriptedScreen again;  // a later session
  again.Initialise();
  QCOMPARE(again.ListsDir(), lists.path() + "/");
  QSettings().clear();
}

void DuradWindowTest::reportsAreWrittenAndOpened() {
  testutil::TempDir dir;
  testutil::CopyFixture("profile", dir);
  testutil::InDir in(dir.path());
  ScriptedScreen w;
  w.Initialise();
  w.ListFiles->SetText("a.txt");
  w.saveFile = "out";
  w.Save1Click();
  MenuAction(w, "Open HTML Report")->trigger();  // none yet: says so
  QCOMPARE(w.opened.size(), 0);
  QCOMPARE(w.told.size(), 1);
  QTest::mouseClick(w.HtmlReport, Qt::LeftButton, {}, QPoint(5, 8));
  QTest::mouseClick(w.CsvTable, Qt::LeftButton, {}, QPoint(5, 8));
  QTest::mouseClick(w.Process_files, Qt::LeftButton);
  QVERIFY(testutil::FileExists("out_durad.html"));
  QVERIFY(testutil::FileExists("out_durad.csv"));
  MenuAction(w, "Open HTML Report")->trigger();
  QCOMPARE(w.opened, QStringList{"out_durad.html"});
}

void DuradWindowTest::keyboardAndOneHelpWindow() {
  ScriptedScreen w;
  w.show();
  // Tab goes from the file list through its buttons to Process Files, then the options.
  w.ListFiles->SetText("a.txt\nb.txt");
  QStringList order;  // the widgets Tab stops at, as the focus chain gives them
  QWidget* at = w.ListFiles->list();
  for (int i = 0; i < 40; ++i) {
    do {
      at = at->nextInFocusChain();
    } while (!(at->focusPolicy() & Qt::TabFocus) || !at->isEnabled() || !at->isVisibleTo(&w));
    order << at->objectName();
  }
  QVERIFY2(order.mid(0, 5) == (QStringList{"AddFiles", "ClearFiles", "BrowseResults", "Process_files", "BaseWrdNum"}), qPrintable(order.join(" ")));
  QVERIFY(order.indexOf("Basewrd1_on") > order.indexOf("BaseWrdNum"));
  QVERIFY(order.indexOf("CsvTable") > order.indexOf("Basewrd3_on"));
  QVERIFY(order.contains("Tabs"));
  QVERIFY(w.Progress->isReadOnly());
  QCOMPARE(MenuAction(w, "&Open")->shortcut(), QKeySequence(QKeySequence::Open));
  QCOMPARE(MenuAction(w, "&Save")->shortcut(), QKeySequence(QKeySequence::Save));
  QCOMPARE(MenuAction(w, "Help")->shortcut(), QKeySequence(Qt::Key_F1));
  QCOMPARE(w.Process_files->shortcut(), QKeySequence(Qt::Key_F5));
  // Letters cannot be typed into the number of lists.
  w.BaseWrdNum->clear();
  QTest::keyClicks(w.BaseWrdNum, "a7b");
  QCOMPARE(w.BaseWrdNum->text(), QString("7"));
  QCOMPARE(w.Request().listCount, 7);
  QVERIFY(w.told.isEmpty());
  // Help twice is one window; Escape closes it.
  MenuAction(w, "Help")->trigger();
  MenuAction(w, "Help")->trigger();
  QCOMPARE(w.findChildren<vp::HelpWindow*>().size(), 1);
  QPointer<vp::HelpWindow> help = w.findChild<vp::HelpWindow*>();
  QVERIFY(help->isVisible());
  QTest::keyClick(help.data(), Qt::Key_Escape);
  QVERIFY(!help || !help->isVisible());
}

// Presses Cancel as soon as the run shows progress.
class CancellingScreen : public ScriptedScreen {
 public:
  void ShowProgress(int file, int files, double fraction) override {
    ScriptedScreen::ShowProgress(file, files, fraction);
    if (CancelRun->isVisible()) QTest::mouseClick(CancelRun, Qt::LeftButton);
  }
};

void DuradWindowTest::cancelKeepsTheEarlierResultsAndLeavesNothing() {
  testutil::TempDir dir;
  testutil::CopyFixture("profile", dir);
  std::string text;
  for (int i = 0; i < 2000; ++i) text += "the river runs under the old bridge\n";
  testutil::WriteFile(dir / "long.txt", text);
  testutil::WriteFile(dir / "out_durad.txt", "earlier results");
  testutil::InDir in(dir.path());
  CancellingScreen w;
  w.Initialise();
  w.show();
  w.ListFiles->SetText("long.txt");
  w.saveFile = "out";
  w.answers = {true};  // overwrite, when the run ends
  w.Save1Click();
  QTest::mouseClick(w.Process_files, Qt::LeftButton);
  QVERIFY(!w.LastResult().outcome.ok());
  QCOMPARE(testutil::ReadFile("out_durad.txt"), std::string("earlier results"));
  QCOMPARE(testutil::LeftBehind("."), std::vector<std::string>{});
  QVERIFY(w.Progress->toPlainText().contains("Run cancelled"));
  QVERIFY(!w.CancelRun->isVisible() && w.Process_files->isEnabled());
}

void DuradWindowTest::resizesWithoutOverlap() {
  Tmain_screen w;
  w.show();
  for (const QSize size : {QSize(1600, 1000), w.minimumSizeHint()}) {
    w.resize(size);
    QCoreApplication::processEvents();
    // The boxes of text grow with the window; no control covers another.
    if (size.width() == 1600) QVERIFY(w.ListFiles->width() > 200 && w.Tabs->width() > 800 && w.Tabs->height() > 700);
    std::vector<QWidget*> controls = {w.ListFiles, w.Progress, w.Process_files, w.Label4};
    for (QGroupBox* g : w.findChildren<QGroupBox*>()) controls.push_back(g);
    std::erase_if(controls, [&w](QWidget* c) { return !c->isVisibleTo(&w); });  // the Progress behind the Results
    for (std::size_t i = 0; i < controls.size(); ++i) {
      for (std::size_t k = i + 1; k < controls.size(); ++k) {
        const QRect a(controls[i]->mapTo(&w, QPoint(0, 0)), controls[i]->size());
        const QRect b(controls[k]->mapTo(&w, QPoint(0, 0)), controls[k]->size());
        QVERIFY2(!a.intersects(b), qPrintable(controls[i]->objectName() + " / " + controls[k]->objectName()));
      }
    }
    for (QCheckBox* box : w.findChildren<QCheckBox*>()) {
      QVERIFY2(box->width() >= box->sizeHint().width() - 2, qPrintable(box->text()));  // its caption shows whole
    }
  }
}

void DuradWindowTest::dialogsFromTheMenu() {
  testutil::TempDir dir;
  testutil::InDir in(dir.path());
  testutil::WriteFile("basewrd1.txt", "ABLE 0\r\n\tABILITY 2\r\nCAT 3\r\n");
  ScriptedScreen w;
  w.Initialise();
  QTimer::singleShot(0, [] {
    auto* d = qobject_cast<durad::TMakeHeadWord*>(QApplication::activeModalWidget());
    QVERIFY(d);
    QCOMPARE(d->windowTitle(), QString("Make Headword List"));
    QCOMPARE(d->FileCopyFrom->text(), QString("basewrd1"));
    QCOMPARE(d->FileCopyTo->text(), QString("headwords"));
    QTest::mouseClick(d->CopyOK, Qt::LeftButton);
  });
  MenuAction(w, "Make Head Word List")->trigger();
  QCOMPARE(QString::fromStdString(testutil::ReadFile("headwords.txt")), QString("ABLE\r\nCAT\r\n"));

  QTimer::singleShot(0, [] {
    auto* d = qobject_cast<durad::TFormCopyHeadwords*>(QApplication::activeModalWidget());
    QVERIFY(d);
    QCOMPARE(d->windowTitle(), QString("Move/Copy Basewords"));
    QVERIFY(d->equal_to->isChecked());
    QCOMPARE(d->FilterNum->text(), QString("0"));
    QCOMPARE(d->FileCopyTo->text(), QString("basewrd4"));
    QVERIFY(d->appendtofile->isChecked() && !d->Copy_Words->isChecked());
    QTest::mouseClick(d->greater_than, Qt::LeftButton, {}, QPoint(5, 8));
    QVERIFY(!d->equal_to->isChecked());
    d->FilterNum->selectAll();
    QTest::keyClicks(d->FilterNum, "abc2");  // a count takes digits only
    QCOMPARE(d->FilterNum->text(), QString("2"));
    QTest::mouseClick(d->CopyOK, Qt::LeftButton);
  });
  w.answers = {true};  // the window asks before every change of a list
  MenuAction(w, "Move/Copy Basewords")->trigger();
  QCOMPARE(w.asked.last(), QString("Move 1 of 2 families from basewrd1.txt to basewrd4.txt?"));
  QCOMPARE(QString::fromStdString(testutil::ReadFile("basewrd4.txt")), QString("CAT 3\r\n"));
  QCOMPARE(QString::fromStdString(testutil::ReadFile("basewrd1.txt")), QString("ABLE 0\r\n\tABILITY 2\r\n"));
}

void DuradWindowTest::anInputOutputErrorIsShownAndClosesTheResults() {
  testutil::TempDir dir;
  testutil::InDir in(dir.path());
  testutil::WriteFile("earlier_durad.txt", "earlier results");
  ScriptedScreen w;
  w.Initialise();
  w.Basewrd1_on->setChecked(false);
  w.Basewrd2_on->setChecked(false);
  w.Basewrd3_on->setChecked(false);
  w.ListFiles->SetText("/proc/self/mem");  // a file that exists but cannot be read
  w.saveFile = "earlier";
  w.answers = {true};  // overwrite it
  w.Save1Click();
  w.Process_filesClick();
  QCOMPARE(w.told.size(), 1);
  QVERIFY2(w.told[0].contains("/proc/self/mem"), qPrintable(w.told[0]));
  QCOMPARE(w.LastResult().outcome.kind, durad::RunOutcome::Kind::Failed);
  QCOMPARE(testutil::ReadFile("earlier_durad.txt"), std::string("earlier results"));
  QCOMPARE(testutil::ListDir("."), std::vector<std::string>{"earlier_durad.txt"});
}

void DuradWindowTest::helpOpensTheManual() {
  Tmain_screen w;
  MenuAction(w, "Help")->trigger();
  auto* help = w.findChild<vp::HelpWindow*>();
  QVERIFY(help);
  QCOMPARE(help->windowTitle(), QString("Durad Help"));
  const QString text = help->toPlainText();
  for (const char* topic : {"Process Files", "Sort by Durad", "Zero BaseWords", "durad.txt", "Move/Copy Basewords",
                            "TOKENS", "stop list"}) {
    QVERIFY2(text.contains(topic, Qt::CaseInsensitive), topic);
  }
}


void DuradWindowTest::fileListButtonsDropsAndShortNames() {
  ScriptedScreen w;
  w.show();
  QListWidget* list = w.ListFiles->list();
  w.openFiles = {"/t/two.txt", "/t/one.txt"};  // in the order chosen
  w.ListFiles->AddButton->click();  // the Open dialog, as the menu's Open
  QCOMPARE(w.ListFiles->Text(), QString("/t/two.txt\n/t/one.txt"));
  // A row shows the file's name, and the whole path on hover.
  QCOMPARE(static_cast<QStyledItemDelegate*>(list->itemDelegate())->displayText(list->item(0)->text(), QLocale()),
           QString("two.txt"));
  QCOMPARE(list->item(0)->toolTip(), QString("/t/two.txt"));
  {
    // Up and Down move every selected row, as one block.
    vp::FileList block("Block", nullptr);
    block.SetText("a\nb\nc\nd");
    block.list()->item(2)->setSelected(true);
    block.list()->item(3)->setSelected(true);
    block.UpButton->click();
    QCOMPARE(block.Text(), QString("a\nc\nd\nb"));
    block.UpButton->click();
    block.UpButton->click();  // at the top: stays
    QCOMPARE(block.Text(), QString("c\nd\na\nb"));
    QVERIFY(!block.UpButton->isEnabled());
    block.DownButton->click();
    QCOMPARE(block.Text(), QString("a\nc\nd\nb"));
  }
  // Files dropped from a file manager are added.
  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile("/t/three.txt")});
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(list->viewport(), &enter);
  QVERIFY(enter.isAccepted());
  QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(list->viewport(), &drop);
  QCOMPARE(w.ListFiles->Text(), QString("/t/two.txt\n/t/one.txt\n/t/three.txt"));
  // Reordered, removed and cleared by the buttons; the run takes what the list shows.
  list->setCurrentRow(2);
  w.ListFiles->UpButton->click();
  QCOMPARE(w.ListFiles->Text(), QString("/t/two.txt\n/t/three.txt\n/t/one.txt"));
  w.ListFiles->DownButton->click();
  QCOMPARE(w.ListFiles->Text(), QString("/t/two.txt\n/t/one.txt\n/t/three.txt"));
  list->clearSelection();
  list->item(0)->setSelected(true);
  w.ListFiles->RemoveButton->click();
  QCOMPARE(w.InputFiles(), (std::vector<std::string>{"/t/one.txt", "/t/three.txt"}));
  list->item(1)->setSelected(true);
  QTest::keyClick(list, Qt::Key_Delete);
  QCOMPARE(w.InputFiles(), (std::vector<std::string>{"/t/one.txt"}));
  w.ListFiles->ClearButton->click();
  QVERIFY(w.InputFiles().empty());
  QVERIFY(!w.ListFiles->ClearButton->isEnabled());
}

// The figures of the Results view are those of the results file's summary table.
void DuradWindowTest::resultsViewShowsTheResultsFilesFigures() {
  testutil::TempDir dir;
  testutil::CopyFixture("profile", dir);
  testutil::InDir in(dir.path());
  ScriptedScreen w;
  w.Initialise();
  w.show();
  QVERIFY(!w.Results->Files->OpenResults->isEnabled());
  w.ListFiles->SetText("a.txt\nb.txt");
  w.saveFile = "out";
  w.Save1Click();
  QTest::mouseClick(w.HtmlReport, Qt::LeftButton, {}, QPoint(5, 8));
  QTest::mouseClick(w.Process_files, Qt::LeftButton);
  QCOMPARE(w.Tabs->currentWidget(), static_cast<QWidget*>(w.Results));
  // The summary table: label, tokens/%, types/%, families.
  const QString results = QString::fromStdString(testutil::ReadFile(dir / "out_durad.txt"));
  const QStringList labels = {"one", "two", "three", "not in the lists", "Total"};
  QTableWidget* table = w.Results->CoverageTable;
  QCOMPARE(table->rowCount(), 5);
  auto digits = [](QString text) { return text.remove(QRegularExpression("[^0-9.]")); };
  for (int row = 0; row < 5; ++row) {
    const qsizetype at = results.indexOf(QRegularExpression("\r\n" + labels[row] + " {3,}\\d"));
    QVERIFY2(at >= 0, qPrintable(labels[row]));
    const QString line = results.mid(at + 2, results.indexOf("\r\n", at + 2) - at - 2);
    const QStringList figures = line.mid(23).split(QRegularExpression("[ /]+"), Qt::SkipEmptyParts);
    if (row < 4) {
      QCOMPARE(digits(table->item(row, 1)->text()), figures[0]);  // tokens
      QCOMPARE(table->item(row, 2)->text(), figures[1]);          // % of tokens
      QCOMPARE(digits(table->item(row, 4)->text()), figures[2]);  // types
      QCOMPARE(table->item(row, 5)->text(), figures[3]);          // % of types
      if (row < 3) QCOMPARE(digits(table->item(row, 6)->text()), figures[4]);
    } else {
      QCOMPARE(digits(table->item(row, 1)->text()), figures[0]);
      QCOMPARE(digits(table->item(row, 4)->text()), figures[1]);
      QCOMPARE(digits(table->item(row, 6)->text()), figures[2]);
    }
  }
  QCOMPARE(w.Results->CoverageChart->bars().size(), std::size_t{4});
  // Tab leaves each table of figures instead of walking its cells.
  w.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&w));
  for (QTableWidget* t : {w.Results->CoverageTable, w.Results->TextsTable, w.Results->PreteachTable}) {
    w.Results->Figures->setCurrentWidget(t == w.Results->CoverageTable ? t->parentWidget() : t);
    t->setFocus();
    QTest::keyClick(t, Qt::Key_Tab);
    QVERIFY2(QApplication::focusWidget() != t, qPrintable(t->objectName()));
  }
  w.Results->Figures->setCurrentIndex(0);
  // The texts, coloured by list.
  QCOMPARE(w.Results->TextChoice->count(), 2);
  QCOMPARE(w.Results->TextChoice->currentText(), QString("a.txt"));
  QVERIFY(w.Results->ColouredText->toPlainText().startsWith("The cat and the dog ran."));
  QVERIFY(w.Results->ColouredText->toHtml().contains("color:"));
  // Each word tells its family, list and frequency when the pointer rests on it.
  QTextCursor onCat(w.Results->ColouredText->document());
  onCat.setPosition(5);
  const QString tip = onCat.charFormat().toolTip();
  QVERIFY2(tip.contains("list") && tip.contains("in all texts"), qPrintable(tip));
  // What the run wrote opens from the view.
  w.Results->Files->OpenResults->click();
  w.Results->Files->OpenHtml->click();
  w.Results->Files->ShowFolder->click();
  QCOMPARE(w.opened.size(), 3);
  QVERIFY(w.opened[0].endsWith("out_durad.txt"));
  QVERIFY(w.opened[1].endsWith("out_durad.html"));
  QCOMPARE(QFileInfo(w.opened[2]).canonicalFilePath(), QFileInfo(QString::fromStdString(dir.path())).canonicalFilePath());
}

// A dialog whose replace question is answered by the test.
class AnsweredMakeLists : public durad::TMakeLists {
 public:
  using TMakeLists::TMakeLists;
  bool ConfirmReplace(const QString&) override {
    ++asked;
    return replace;
  }
  int asked = 0;
  bool replace = false;
};

// The corpus's families, most frequent first, in lists of the size asked for;
// lists that are there are replaced only when the user says so.
void DuradWindowTest::makeListsFromACorpus() {
  testutil::TempDir dir;
  std::filesystem::create_directories(dir / "corpus");
  testutil::WriteFile(dir / "corpus/a.txt", "\xD0\xB4\xD0\xBE\xD0\xBC \xD0\xB4\xD0\xBE\xD0\xBC \xD0\xBA\xD0\xBE\xD1\x82\n");
  testutil::WriteFile(dir / "b.txt", "\xD0\xB4\xD0\xBE\xD0\xBC \xD0\xBB\xD0\xB5\xD1\x81\n");
  const vp::CharClassTable classes = vp::DefaultCharClasses(vp::DefaultClasses::Durad);
  AnsweredMakeLists d(classes, QString::fromStdString(dir.path()), nullptr);
  QCOMPARE(d.windowTitle(), QString("Make Lists From a Corpus"));
  QCOMPARE(d.Size->value(), 1000);
  QCOMPARE(d.Bands->value(), 10);
  QTest::mouseClick(d.MakeButton, Qt::LeftButton);
  QVERIFY(d.Status->text().contains("Add the texts"));
  d.Corpus->addItem(QString::fromStdString(dir / "corpus"));
  d.Corpus->addItem(QString::fromStdString(dir / "b.txt"));
  d.Size->setValue(1);
  d.Bands->setValue(2);
  d.Destination->setText(QString::fromStdString(dir / "lists"));
  QTest::mouseClick(d.MakeButton, Qt::LeftButton);
  QVERIFY2(d.Status->text().startsWith("2 lists made from 2 texts"), qPrintable(d.Status->text()));
  QCOMPARE(testutil::ReadFile(dir / "lists/BASEWRD1.txt"), std::string("\xD0\x94\xD0\x9E\xD0\x9C 3\r\n"));
  QVERIFY(!QFileInfo::exists(QString::fromStdString(dir / "lists/BASEWRD3.txt")));
  d.MinRange->setValue(2);
  QTest::mouseClick(d.MakeButton, Qt::LeftButton);
  QCOMPARE(d.asked, 1);  // not replaced
  QVERIFY(testutil::ReadFile(dir / "lists/README.txt").find("each in at least") == std::string::npos);
  d.replace = true;
  QTest::mouseClick(d.MakeButton, Qt::LeftButton);
  QVERIFY(testutil::ReadFile(dir / "lists/README.txt").find("each in at least 2 texts") != std::string::npos);
  // One list now: the earlier set's second goes in the same change, which can be undone.
  QVERIFY(!QFileInfo::exists(QString::fromStdString(dir / "lists/BASEWRD2.txt")));
  QVERIFY(vp::LastChange(dir / "lists/").found);
}

// The dialog's dictionary: a name it does not find is said, and nothing is
// written; a dictionary's path gives families the forms the corpus lacked.
void DuradWindowTest::makeListsWithADictionary() {
  testutil::TempDir dir;
  testutil::WriteFile(dir / "a.txt", "walked zorp walked\n");
  const vp::CharClassTable classes = vp::DefaultCharClasses(vp::DefaultClasses::Durad);
  AnsweredMakeLists d(classes, QString::fromStdString(dir.path()), nullptr);
  QCOMPARE(d.Dictionary->currentText(), QString());
  d.Corpus->addItem(QString::fromStdString(dir / "a.txt"));
  d.Destination->setText(QString::fromStdString(dir / "lists"));
  d.Dictionary->setEditText("xx_NOWHERE");
  QTest::mouseClick(d.MakeButton, Qt::LeftButton);
  QVERIFY2(d.Status->text().startsWith("no dictionary xx_NOWHERE"), qPrintable(d.Status->text()));
  QVERIFY(!QFileInfo::exists(QString::fromStdString(dir / "lists/BASEWRD1.txt")));
  d.Dictionary->setEditText(QString(DICTIONARIES_DIR) + "/tiny.dic");
  QTest::mouseClick(d.MakeButton, Qt::LeftButton);
  QVERIFY2(d.Status->text().contains("1 of the 2 types found a lemma; 8 forms the corpus lacked"),
           qPrintable(d.Status->text()));
  const std::string list = testutil::ReadFile(dir / "lists/BASEWRD1.txt");
  QVERIFY2(list.rfind("WALK 2\r\n\tWALKED 2\r\n\tUNWALK 0\r\n", 0) == 0, list.c_str());
  QVERIFY2(list.find("\r\n\tWALKINGS 0\r\n") != std::string::npos, list.c_str());
}

// The dialog's Language: none by default without a dictionary; French counts
// the corpus by its elisions and writes its rules beside the lists; None
// writes none, and removes the earlier set's in the same change.
void DuradWindowTest::makeListsInALanguage() {
  testutil::TempDir dir;
  testutil::WriteFile(dir / "a.txt", "l'homme l'homme\n");
  const vp::CharClassTable classes = vp::DefaultCharClasses(vp::DefaultClasses::Durad);
  AnsweredMakeLists d(classes, QString::fromStdString(dir.path()), nullptr);
  d.replace = true;
  QCOMPARE(d.Language->currentData().toString(), QString("auto"));
  d.Corpus->addItem(QString::fromStdString(dir / "a.txt"));
  d.Destination->setText(QString::fromStdString(dir / "lists"));
  QTest::mouseClick(d.MakeButton, Qt::LeftButton);
  QVERIFY(!QFileInfo::exists(QString::fromStdString(dir / "lists/wordrules.txt")));
  QCOMPARE(testutil::ReadFile(dir / "lists/BASEWRD1.txt"), std::string("HOMME 2\r\nL 2\r\n"));
  const int french = d.Language->findData("fr");
  QVERIFY(french > 1);
  QCOMPARE(d.Language->itemText(french), QString("French (fr)"));
  d.Language->setCurrentIndex(french);
  QTest::mouseClick(d.MakeButton, Qt::LeftButton);
  QVERIFY2(d.Status->text().contains("The word rules of French (fr) counted the corpus"), qPrintable(d.Status->text()));
  QCOMPARE(testutil::ReadFile(dir / "lists/BASEWRD1.txt"), std::string("HOMME 2\r\nL' 2\r\n"));
  QVERIFY(testutil::ReadFile(dir / "lists/wordrules.txt").find("\r\nlanguage fr\r\n") != std::string::npos);
  d.Language->setCurrentIndex(d.Language->findData("none"));
  QTest::mouseClick(d.MakeButton, Qt::LeftButton);
  QVERIFY(!QFileInfo::exists(QString::fromStdString(dir / "lists/wordrules.txt")));
  QVERIFY(d.Status->text().contains("read without word rules"));
}

QTEST_MAIN(DuradWindowTest)
#include "durad_ui_test.moc"
