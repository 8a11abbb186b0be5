// The durad window as a teacher meets it first, offscreen: the default lists
// at first start, the results file proposed, problems said before a text is
// read and gone when their cause is, the caps on the number boxes, one
// mnemonic per letter, files in the order chosen, the words' colours in a
// light and a dark palette, and the command line's first start.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QSettings>
#include <QStandardPaths>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTimer>
#include <QtTest>
#include <deque>
#include <filesystem>
#include <set>

#include "common/ui/inputblocker.h"
#include "common/ui/question.h"
#include "durad/run/defaultlists.h"
#include "durad/ui/copy_headwords.h"
#include "durad/ui/list_colours.h"
#include "durad/ui/main_screen.h"
#include "durad/ui/make_headwords.h"
#include "durad/ui/make_lists.h"
#include "durad/ui/preflight.h"
#include "tests/support/testutil.h"

using durad::Tmain_screen;

namespace {

class Screen : public Tmain_screen {
 public:
  QStringList openFiles;
  QString saveFile, folder;
  QStringList asked, urls;
  std::deque<bool> answers;
  bool desktopOpens = true;  // whether the desktop has a program for what is opened

 protected:
  QStringList ChooseOpenFiles(const QString&, const QString&) override { return openFiles; }
  QString ChooseSaveFile(const QString&, const QString&) override { return saveFile; }
  QString ChooseFolder(const QString&) override { return folder; }
  bool OpenUrl(const QUrl& url) override {
    urls << url.toLocalFile();
    return desktopOpens;
  }
  bool AskOkCancel(const QString& text) override {
    asked << text;
    if (answers.empty()) return false;
    const bool a = answers.front();
    answers.pop_front();
    return a;
  }
};

// The letters (and digits) Alt reaches in `texts`, and the first one two of them share.
QString Clash(const QStringList& texts) {
  std::map<QChar, QString> seen;
  for (const QString& text : texts) {
    const qsizetype at = text.indexOf(QRegularExpression("&[^&]"));
    if (at < 0) continue;
    const QChar key = text[at + 1].toLower();
    if (seen.count(key)) return "'" + QString(key) + "' in \"" + seen[key] + "\" and \"" + text + "\"";
    seen[key] = text;
  }
  return {};
}

// What Alt reaches in the window `w` as it is shown now: its menu bar's menus,
// and every shown button, group, tab and label of a field.
QStringList Mnemonics(QWidget* w) {
  QStringList texts;
  if (auto* main = qobject_cast<QMainWindow*>(w)) {
    for (QAction* a : main->menuBar()->actions()) texts << a->text();
  }
  for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
    if (b->isVisibleTo(w) && !qobject_cast<QTabBar*>(b->parentWidget())) texts << b->text();
  }
  for (QLabel* l : w->findChildren<QLabel*>()) {
    if (l->buddy() && l->isVisibleTo(w)) texts << l->text();
  }
  for (QTabWidget* t : w->findChildren<QTabWidget*>()) {
    if (!t->isVisibleTo(w)) continue;
    for (int i = 0; i < t->count(); ++i) texts << t->tabText(i);
  }
  return texts;
}

// Each menu of the menu bar, and each submenu, is a scope of its own.
void CheckMenus(const QList<QAction*>& actions) {
  QStringList texts;
  for (QAction* a : actions) {
    if (!a->isSeparator()) texts << a->text();
    if (a->menu()) CheckMenus(a->menu()->actions());
  }
  const QString clash = Clash(texts);
  QVERIFY2(clash.isEmpty(), qPrintable(clash));
}

// The window and its tabs, every page of each in turn.
void CheckWindow(QWidget* w) {
  std::vector<QTabWidget*> tabs;
  for (QTabWidget* t : w->findChildren<QTabWidget*>()) tabs.push_back(t);
  for (QTabWidget* t : tabs) {
    for (int i = 0; i < t->count(); ++i) {
      t->setCurrentIndex(i);
      const QString clash = Clash(Mnemonics(w));
      QVERIFY2(clash.isEmpty(), qPrintable(t->objectName() + " page " + QString::number(i) + ": " + clash));
    }
    t->setCurrentIndex(0);
  }
}

// N small lists of one family each.
void WriteLists(const std::string& dir, int n) {
  std::filesystem::create_directories(dir);
  const char* words[] = {"THE", "RIVER", "GARDEN", "STONE", "CLOUD", "LAMP", "WHEEL", "ANCHOR"};
  for (int i = 1; i <= n; ++i) testutil::WriteFile(dir + "/BASEWRD" + std::to_string(i) + ".txt", std::string(words[i - 1]) + "\r\n");
}

QPalette DarkPalette() {
  QPalette p;
  p.setColor(QPalette::Window, QColor("#2b2b2b"));
  p.setColor(QPalette::Base, QColor("#1e1e1e"));
  p.setColor(QPalette::AlternateBase, QColor("#262626"));
  p.setColor(QPalette::Text, QColor("#e6e6e6"));
  p.setColor(QPalette::WindowText, QColor("#e6e6e6"));
  p.setColor(QPalette::Button, QColor("#353535"));
  p.setColor(QPalette::ButtonText, QColor("#e6e6e6"));
  p.setColor(QPalette::Highlight, QColor("#3d6fb4"));
  p.setColor(QPalette::HighlightedText, Qt::white);
  return p;
}

}  // namespace

class DuradFirstWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void init() {
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName("durad-window-test");
    QCoreApplication::setApplicationName("durad-window-test");
    QSettings().clear();
  }
  void firstStartUsesTheDefaultListsAndProposesTheResults();
  void firstStartWithListsKeepsThem();
  void problemsAreSaidBeforeAnyTextIsRead();
  void listCountFollowsTheFolderAndTheLevelTheLists();
  void barsGoWhenTheirCauseIsGone();
  void longErrorListsCollapse();
  void noTwoControlsShareAMnemonic();
  void questionsSayWhatTheyDo();
  void progressIsForPeopleAndTheLogUnchanged();
  void aReportNoProgramOpensOffersItsFolder();
  void listToolsKeepWhatWasTypedAndSayWhatTheyDid();
  void madeListsCanBeUsedAtOnce();
  void wordColoursReadInLightAndDarkPalettes();
  void theLegendKeepsEachEntryOnOneLine();
  void commandLineFirstStart();
  void aWordShowsItsLinesInContext();
};

void DuradFirstWindowTest::firstStartUsesTheDefaultListsAndProposesTheResults() {
  const std::string defaults = durad::DefaultListsDir();
  QVERIFY(!defaults.empty());
  testutil::TempDir home;
  std::filesystem::create_directories(home / "texts");
  testutil::WriteFile(home / "texts/story.txt", "The river ran under the old stone bridge.\n");
  testutil::InDir in(home.path());
  Screen w;
  w.Initialise();
  w.show();
  QVERIFY(w.ListsInUse().defaults);
  QCOMPARE(w.ListsInUse().folder, defaults);
  QCOMPARE(w.ListsInUse().held, 12);
  QCOMPARE(w.BaseWrdNum->text(), QString("12"));  // all of them
  QCOMPARE(w.ListsFound->text(), QString("of 12"));
  QVERIFY2(w.Messages->text().contains("12 default lists"), qPrintable(w.Messages->text()));  // said once, as news
  QVERIFY(!w.Messages->IsError());
  // The three steps until there are results; the results file proposed beside the first text.
  QVERIFY(w.EmptyView->isVisible());
  w.openFiles = {QString::fromStdString(home / "texts/story.txt")};
  w.Open1Click();
  QCOMPARE(w.ProposedResultsFile(), home / "texts/story_durad.txt");
  QVERIFY(w.Label4->text().contains("story_durad.txt (proposed)"));
  QTest::mouseClick(w.Process_files, Qt::LeftButton);
  QVERIFY2(w.LastResult().outcome.ok(), qPrintable(w.Messages->text()));
  QVERIFY(testutil::FileExists(home / "texts/story_durad.txt"));
  QCOMPARE(w.ResultsFile(), home / "texts/story_durad.txt");
  QVERIFY2(w.statusBar()->currentMessage().startsWith("1 file, "), qPrintable(w.statusBar()->currentMessage()));
  QVERIFY(!w.EmptyView->isVisible());
  QCOMPARE(w.Results->CoverageTable->rowCount(), 12 + 2);
  // The default lists are everyone's: no run and no tool of the window changes them.
  const std::string list1 = testutil::ReadFile(defaults + "BASEWRD1.txt");
  const qsizetype read = w.Progress->toPlainText().count("Processing file:");
  w.Udate_Basewords->setChecked(true);
  QTest::mouseClick(w.Process_files, Qt::LeftButton);
  QVERIFY2(w.Messages->text().contains("would change the default lists"), qPrintable(w.Messages->text()));
  QCOMPARE(w.Progress->toPlainText().count("Processing file:"), read);
  QVERIFY(w.asked.isEmpty());  // refused before the update's question
  w.MakeNewBaseList1Click();
  QVERIFY(w.Messages->text().startsWith("Move/Copy Basewords would change the default lists"));
  QCOMPARE(testutil::ReadFile(defaults + "BASEWRD1.txt"), list1);
  // A folder chosen is used, even one without lists; its checks apply.
  std::filesystem::create_directories(home / "empty");
  w.folder = QString::fromStdString(home / "empty");
  w.ChooseListsFolderClick();
  QVERIFY(!w.ListsInUse().defaults);
  w.Udate_Basewords->setChecked(false);
  QTest::mouseClick(w.Process_files, Qt::LeftButton);
  QVERIFY2(w.Messages->text().contains("There are no lists"), qPrintable(w.Messages->text()));
  QCOMPARE(w.Progress->toPlainText().count("Processing file:"), read);
}

void DuradFirstWindowTest::firstStartWithListsKeepsThem() {
  testutil::TempDir dir;
  testutil::CopyFixture("profile", dir);
  testutil::InDir in(dir.path());
  Screen w;
  w.Initialise();
  QVERIFY(!w.ListsInUse().defaults);
  QCOMPARE(w.ListsInUse().folder, dir.path() + "/");
  QCOMPARE(w.Request().listCount, 3);  // the window's default
  QCOMPARE(w.ListsFound->text(), QString("of 3"));
  QVERIFY(w.Messages->isHidden());
  QCOMPARE(w.Request().listsFolder, dir.path() + "/");
}

void DuradFirstWindowTest::problemsAreSaidBeforeAnyTextIsRead() {
  testutil::TempDir dir;
  testutil::CopyFixture("profile", dir);
  testutil::InDir in(dir.path());
  Screen w;
  w.Initialise();
  w.show();
  // Nothing to profile: one message, saying what to do, and no dialog.
  QTest::mouseClick(w.Process_files, Qt::LeftButton);
  QCOMPARE(w.Messages->text(), QString("Add the texts to profile first: Add Texts (Ctrl+O), or drop them on the list"));
  QVERIFY(w.asked.isEmpty());
  // A folder no file can be made in is refused at the Save dialog (even for root).
  w.saveFile = "/proc/out";
  w.Save1Click();
  QVERIFY(w.ResultsFile().empty());
  QVERIFY2(w.Messages->text().contains("Results cannot be saved in /proc/"), qPrintable(w.Messages->text()));
  // And one that goes after it was chosen is found before a text is read.
  std::filesystem::create_directories(dir / "out");
  w.saveFile = QString::fromStdString(dir / "out/r");
  w.Save1Click();
  QCOMPARE(w.ResultsFile(), dir / "out/r_durad.txt");
  std::filesystem::remove(dir / "out");
  w.ListFiles->SetText("a.txt");
  QTest::mouseClick(w.Process_files, Qt::LeftButton);
  QVERIFY2(w.Messages->text().contains("does not exist"), qPrintable(w.Messages->text()));
  QVERIFY(!w.Progress->toPlainText().contains("Processing file:"));
  // Marked texts go beside their texts: said when the box is checked, and again before a run.
  w.saveFile = "out";
  w.Save1Click();
  w.ListFiles->SetText("/proc/version");
  QTest::mouseClick(w.Mark_Texts, Qt::LeftButton, {}, QPoint(5, w.Mark_Texts->height() / 2));
  QVERIFY(w.Mark_Texts->isChecked());
  QVERIFY2(w.Messages->text().contains("Marked texts go beside their texts, and /proc/"), qPrintable(w.Messages->text()));
  QTest::mouseClick(w.Process_files, Qt::LeftButton);
  QVERIFY(!w.Progress->toPlainText().contains("Processing file:"));
  QVERIFY(!testutil::FileExists("out_durad.txt"));
  // The proposal falls back on a folder that can be written.
  QCOMPARE(durad::ProposedResultsFile("/proc/story.txt", dir.path() + "/"), dir / "story_durad.txt");
  QCOMPARE(durad::ProposedResultsFile(dir / "a.b.txt", "/elsewhere/"), dir / "a.b_durad.txt");
}

void DuradFirstWindowTest::listCountFollowsTheFolderAndTheLevelTheLists() {
  testutil::TempDir dir;
  WriteLists(dir / "six", 6);
  WriteLists(dir / "three", 3);
  testutil::InDir in(dir.path());
  Screen w;
  w.Initialise();
  w.show();
  w.folder = QString::fromStdString(dir / "six");
  w.ChooseListsFolderClick();
  QCOMPARE(w.Request().listCount, 6);
  QCOMPARE(w.BaseWrdNum->text(), QString("6"));
  // Typed beyond what the folder holds: capped, and said.
  w.BaseWrdNum->selectAll();
  QTest::keyClicks(w.BaseWrdNum, "12");
  QCOMPARE(w.Request().listCount, 6);
  QCOMPARE(w.BaseWrdNum->text(), QString("6"));
  QVERIFY2(w.Messages->text().contains("holds lists 1 to 6"), qPrintable(w.Messages->text()));
  // The learners' level stays within the lists in use.
  QCOMPARE(w.KnownListsChoice->maximum(), 6);
  w.KnownListsChoice->setValue(9);
  QCOMPARE(w.KnownListsChoice->value(), 6);
  w.folder = QString::fromStdString(dir / "three");
  w.ChooseListsFolderClick();
  QCOMPARE(w.ListsFound->text(), QString("of 3"));
  QCOMPARE(w.Request().listCount, 3);  // not "6 of 3"
  QCOMPARE(w.KnownListsChoice->value(), 3);
  for (QCheckBox* b : {w.Basewrd1_on, w.Basewrd2_on, w.Basewrd3_on}) b->setChecked(false);
  QCOMPARE(w.KnownListsChoice->maximum(), 0);  // no list in use: no level
  QCOMPARE(w.Request().settings.knownLists, 0);
  QSettings().clear();
}

void DuradFirstWindowTest::barsGoWhenTheirCauseIsGone() {
  testutil::TempDir dir;
  testutil::CopyFixture("profile", dir);
  testutil::InDir in(dir.path());
  Screen w;
  w.Initialise();
  w.show();
  QTest::mouseClick(w.Process_files, Qt::LeftButton);
  QVERIFY(w.Messages->isVisible());
  w.ListFiles->SetText("a.txt");  // the cause is gone, and so is the bar
  QVERIFY(w.Messages->isHidden());
  // A run's error stays until the next run starts.
  w.ListFiles->SetText("a.txt\nmissing.txt");
  QTest::mouseClick(w.Process_files, Qt::LeftButton);
  QVERIFY2(w.Messages->text().contains("missing.txt not found"), qPrintable(w.Messages->text()));
  w.ListFiles->SetText("a.txt");
  QTest::mouseClick(w.Process_files, Qt::LeftButton);
  QVERIFY(!w.Messages->text().contains("missing.txt"));
  // Escape closes a bar.
  w.Messages->ShowError("A problem");
  QVERIFY(w.Messages->isVisible());
  w.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&w));
  QTest::keyClick(&w, Qt::Key_Escape);
  QVERIFY(w.Messages->isHidden());
}

void DuradFirstWindowTest::longErrorListsCollapse() {
  QWidget window;
  vp::MessageBar bar("&Show Log", &window);
  window.show();
  bar.ShowError("one");
  bar.ShowError("two");
  bar.ShowError("one");  // said once
  QCOMPARE(bar.text(), QString("one\ntwo"));
  QVERIFY(!bar.Details->isVisible());
  for (const char* more : {"three", "four", "five"}) bar.ShowError(more);
  const QLabel* shown = bar.findChild<QLabel*>("MessageText");
  QCOMPARE(shown->text(), QString("5 problems. The first: one"));
  QVERIFY(bar.Details->isVisible());
  bar.Details->click();
  QCOMPARE(shown->text(), QString("one\ntwo\nthree\nfour\nfive"));
  bar.ShowInformation("done");  // news starts afresh
  QCOMPARE(shown->text(), QString("done"));
  QVERIFY(!bar.Details->isVisible());
}

void DuradFirstWindowTest::noTwoControlsShareAMnemonic() {
  testutil::TempDir dir;
  testutil::CopyFixture("profile", dir);
  testutil::InDir in(dir.path());
  {
    Screen w;
    w.Initialise();
    w.show();
    CheckWindow(&w);
    CheckMenus(w.menuBar()->actions());
    // Alt+P is Process Files, not a tab.
    QVERIFY(w.Process_files->text().contains("&P"));
    // The dialogs, each a scope of its own.
    durad::ListsFolder folder(w, dir.path() + "/");
    durad::TFormCopyHeadwords copy(folder.access(), w.ToolsConfirm(), &w);
    durad::TMakeHeadWord make(folder.access(), &w);
    const vp::CharClassTable classes = vp::DefaultCharClasses(vp::DefaultClasses::Durad);
    durad::TMakeLists lists(classes, QString::fromStdString(dir.path()), &w);
    for (QDialog* d : std::initializer_list<QDialog*>{&copy, &make, &lists}) {
      d->show();
      const QString clash = Clash(Mnemonics(d));
      QVERIFY2(clash.isEmpty(), qPrintable(d->windowTitle() + ": " + clash));
      d->hide();
    }
  }
  // The check itself finds a clash.
  QCOMPARE(Clash({"&Process Files", "&Pre-teach"}), QString("'p' in \"&Process Files\" and \"&Pre-teach\""));
  QVERIFY(Clash({"&Open", "&Save", "Exit"}).isEmpty());
}

void DuradFirstWindowTest::questionsSayWhatTheyDo() {
  const struct {
    const char* question;
    const char* verb;
  } cases[] = {{"File /home/t/out_durad.txt exists. Overwrite?", "&Replace"},
               {"Undo the Update BaseWords of 3 January 10:02: put back BASEWRD1.txt (in /home/t/lists/).\rUndo it?", "&Undo"},
               {"Move 1 of 2 families from basewrd1.txt to basewrd4.txt?", "&Move"},
               {"Copy 3 of 9 families from basewrd1.txt to basewrd5.txt?", "&Copy"},
               {"Update BaseWords adds this run's counts to BASEWRD1.txt in /l/. Go on?", "&Update the Lists"},
               {"The file BASEWRD2.txt\rseems to be called: basewrd2.TXT\rWould you like me to fix this?", "&Rename"}};
  for (const auto& c : cases) QCOMPARE(durad::VerbFor(c.question), QString(c.verb));
  // The paths wait in the details; the question names the files.
  const vp::Question q = vp::MakeQuestion("Put back /home/t/lists/BASEWRD1.txt and /home/t/lists/BASEWRD2.txt (in /home/t/lists/).\rUndo it?", "&Undo");
  QCOMPARE(q.text, QString("Put back BASEWRD1.txt and BASEWRD2.txt (in lists/).\nUndo it?"));
  QCOMPARE(q.details, QString("/home/t/lists/BASEWRD1.txt\n/home/t/lists/BASEWRD2.txt\n/home/t/lists/"));
  QCOMPARE(vp::MakeQuestion("Move 1 of 2 families from basewrd1.txt to basewrd4.txt?", "&Move").details, QString());
}

void DuradFirstWindowTest::progressIsForPeopleAndTheLogUnchanged() {
  testutil::TempDir dir;
  testutil::CopyFixture("profile", dir);
  std::string text;
  for (int i = 0; i < 12000; ++i) text += "the cat ran\n";
  testutil::WriteFile(dir / "long.txt", text);
  testutil::InDir in(dir.path());
  Screen w;
  w.Initialise();
  w.ListFiles->SetText("long.txt");
  w.saveFile = "out";
  w.Save1Click();
  QTest::mouseClick(w.Process_files, Qt::LeftButton);
  QVERIFY(w.LastResult().outcome.ok());
  // The window shows one line of how much was read; the results file keeps the counters.
  int shown = 0;
  for (QTextBlock b = w.Progress->document()->begin(); b.isValid(); b = b.next()) {
    if (!b.isVisible()) continue;
    QVERIFY2(!b.text().contains("0001000"), qPrintable(b.text()));
    shown += b.text().contains(" % read");
  }
  QCOMPARE(shown, 1);
  const std::string results = testutil::ReadFile("out_durad.txt");
  QVERIFY(results.find("\r\n 0001000,  0002000,  0003000,  0004000,  0005000,  \r\n 0006000,") != std::string::npos);
  QVERIFY(results.find("\r\n 0011000,  0012000, \r\n") != std::string::npos);
  // The progress bar speaks of percentages one way.
  QProgressBar bar;
  bar.setRange(0, 100);
  vp::ShowRunProgress(&bar, 2, 2, 0.5, {100, 300});
  QCOMPARE(bar.text(), QString("file 2 of 2 (50 %), all: 62 %"));
}

void DuradFirstWindowTest::aReportNoProgramOpensOffersItsFolder() {
  testutil::TempDir dir;
  testutil::CopyFixture("profile", dir);
  testutil::InDir in(dir.path());
  Screen w;
  w.Initialise();
  w.show();
  w.ListFiles->SetText("a.txt");
  w.saveFile = "out";
  w.Save1Click();
  w.HtmlReport->setChecked(true);
  QTest::mouseClick(w.Process_files, Qt::LeftButton);
  w.desktopOpens = false;
  w.OpenReportClick();
  QCOMPARE(w.urls, QStringList{"out_durad.html"});
  QVERIFY2(w.Messages->text().startsWith("No program could be started to open out_durad.html"), qPrintable(w.Messages->text()));
  QCOMPARE(w.Messages->Action->text(), QString("Show in Folder"));
  w.desktopOpens = true;
  w.Messages->Action->click();
  QCOMPARE(w.urls.size(), 2);
  QCOMPARE(QFileInfo(w.urls[1]).canonicalFilePath(), QFileInfo(QString::fromStdString(dir.path())).canonicalFilePath());
  QVERIFY(w.Messages->isHidden());
}

void DuradFirstWindowTest::listToolsKeepWhatWasTypedAndSayWhatTheyDid() {
  testutil::TempDir dir;
  testutil::InDir in(dir.path());
  testutil::WriteFile("basewrd1.txt", "ABLE 0\r\n\tABILITY 2\r\nCAT 3\r\n");
  Screen w;
  w.Initialise();
  w.show();
  bool stayed = false;
  QTimer::singleShot(0, [&stayed] {
    auto* d = qobject_cast<durad::TFormCopyHeadwords*>(QApplication::activeModalWidget());
    QVERIFY(d);
    d->FileCopyFrom->setText("nosuchlist");
    d->FilterNum->setText("7");
    QTest::mouseClick(d->CopyOK, Qt::LeftButton);
    stayed = d->isVisible() && d->FileCopyFrom->text() == "nosuchlist" && d->FilterNum->text() == "7" &&
             d->Problem->text().startsWith("There is no nosuchlist.txt in ");
    d->reject();
  });
  w.MakeNewBaseList1Click();
  QVERIFY(stayed);
  QTimer::singleShot(0, [] {
    auto* d = qobject_cast<durad::TMakeHeadWord*>(QApplication::activeModalWidget());
    QVERIFY(d);
    QTest::mouseClick(d->CopyOK, Qt::LeftButton);
  });
  w.MakeHeadWordList1Click();
  QVERIFY2(w.Messages->text().startsWith("Wrote 2 Headwords to file"), qPrintable(w.Messages->text()));
  QVERIFY(!w.Messages->IsError());
}

void DuradFirstWindowTest::madeListsCanBeUsedAtOnce() {
  testutil::TempDir dir;
  testutil::WriteFile(dir / "corpus.txt", "river river river stone stone lamp\n");
  testutil::InDir in(dir.path());
  Screen w;
  w.Initialise();
  w.show();
  QTimer::singleShot(0, [&dir] {
    auto* d = qobject_cast<durad::TMakeLists*>(QApplication::activeModalWidget());
    QVERIFY(d);
    d->Corpus->addItem(QString::fromStdString(dir / "corpus.txt"));
    d->Size->setValue(1);
    d->Bands->setValue(5);
    d->Destination->setText(QString::fromStdString(dir / "made"));
    d->MakeClick();
    d->reject();
  });
  w.MakeListsClick();
  QVERIFY2(w.Messages->text().startsWith("3 lists were made in "), qPrintable(w.Messages->text()));
  QCOMPARE(w.Messages->Action->text().remove('&'), QString("Use These Lists Now"));
  w.Messages->Action->click();
  QCOMPARE(w.ListsInUse().folder, dir / "made/");
  QCOMPARE(w.ListsFound->text(), QString("of 3"));
  QCOMPARE(w.Request().listCount, 3);
  QSettings().clear();
}

// A label breaks lines at spaces: within an entry ("list 7", "stop list")
// there is none to break at, and between entries there is one.
void DuradFirstWindowTest::theLegendKeepsEachEntryOnOneLine() {
  const std::string legend =
      "<p class=\"legend\"><span class=\"l7\">list 7</span><span class=\"off\">not in the lists</span>"
      "<span class=\"known\">known at lists 1&ndash;3</span><span class=\"stop\">stop list</span></p>\n";
  const QString shown = durad::LegendForLabel(legend, QPalette(), 7);
  const QString body = shown.mid(shown.indexOf("</style>") + 8);
  QCOMPARE(body, QString("<p class=\"legend\"><span class=\"l7\">list&nbsp;7</span> &nbsp;<span class=\"off\">"
                         "not&nbsp;in&nbsp;the&nbsp;lists</span> &nbsp;<span class=\"known\">known&nbsp;at&nbsp;lists"
                         "&nbsp;1&ndash;3</span> &nbsp;<span class=\"stop\">stop&nbsp;list</span></p>\n"));
  QVERIFY(shown.startsWith("<style>"));
}

void DuradFirstWindowTest::wordColoursReadInLightAndDarkPalettes() {
  testutil::TempDir dir;
  testutil::CopyFixture("profile", dir);
  testutil::WriteFile(dir / "a.txt", "The cat and the dog ran to zorp.\n");
  testutil::InDir in(dir.path());
  const QPalette light = QApplication::style()->standardPalette();
  for (const QPalette& palette : {light, DarkPalette()}) {
    // Every class of word, for as many lists as a run may have.
    for (const auto& [name, c] : durad::ColoursFor(palette, 64)) {
      const QColor back = c.background.isValid() ? c.background : palette.color(QPalette::Base);
      QVERIFY2(durad::Contrast(c.text, back) >= 4.5, (name + " " + c.text.name().toStdString()).c_str());
      if (!c.background.isValid()) QVERIFY2(durad::Contrast(c.text, palette.color(QPalette::Window)) >= 4.5, name.c_str());
    }
    // And as the window draws them: each word of the coloured text on the text's background.
    QApplication::setPalette(palette);
    Screen w;
    w.Initialise();
    w.show();
    w.ListFiles->SetText("a.txt");
    w.saveFile = "out";
    w.answers = {true};
    w.Save1Click();
    QTest::mouseClick(w.Process_files, Qt::LeftButton);
    QVERIFY(w.LastResult().outcome.ok());
    const QColor base = w.Results->ColouredText->palette().color(QPalette::Base);
    int words = 0;
    for (QTextBlock b = w.Results->ColouredText->document()->begin(); b.isValid(); b = b.next()) {
      for (auto it = b.begin(); !it.atEnd(); ++it) {
        const QTextCharFormat f = it.fragment().charFormat();
        if (f.toolTip().isEmpty()) continue;
        ++words;
        const QColor fore = f.foreground().style() == Qt::NoBrush ? w.Results->ColouredText->palette().color(QPalette::Text) : f.foreground().color();
        const QColor back = f.background().style() == Qt::NoBrush ? base : f.background().color();
        QVERIFY2(durad::Contrast(fore, back) >= 4.5, qPrintable(it.fragment().text() + " " + fore.name() + " on " + back.name()));
      }
    }
    QCOMPARE(words, 8);
    // A word tells its family, list and counts, and a click finds it.
    const QString tip = w.Results->ColouredText->document()->begin().begin().fragment().charFormat().toolTip();
    QVERIFY2(tip.contains("in this text") && tip.contains("in all texts"), qPrintable(tip));
  }
  QApplication::setPalette(light);
}

void DuradFirstWindowTest::commandLineFirstStart() {
  testutil::TempDir empty, withLists;
  testutil::WriteFile(empty / "t.txt", "the river and the stone\n");
  testutil::CopyFixture("profile", withLists);
  const std::string defaults = durad::DefaultListsDir();
  // No lists here, none named: the defaults, all twelve, said once on standard error.
  const auto first = testutil::RunIn(empty.path(), DURAD_CLI, {"run", "-o", "out", "t.txt"});
  QCOMPARE(first.status, 0);
  QCOMPARE(QString::fromStdString(first.err),
           QString::fromStdString("durad-cli: no lists in the current folder: profiling against lists 1 to 12 of the default lists in " + defaults + "\n"));
  const auto three = testutil::RunIn(empty.path(), DURAD_CLI, {"run", "-n", "3", "-o", "out3", "t.txt"});
  QCOMPARE(three.status, 0);
  QVERIFY(three.err.find("lists 1 to 3 of the default lists") != std::string::npos);
  // They are not changed.
  const auto update = testutil::RunIn(empty.path(), DURAD_CLI, {"run", "--update-basewords", "--yes", "-o", "u", "t.txt"});
  QCOMPARE(update.status, 1);
  QVERIFY2(update.err.find("would change the default lists") != std::string::npos, update.err.c_str());
  QVERIFY(!testutil::FileExists(empty / "u_durad.txt"));
  // Lists of its own, -n 0 or --list-dir: as before, nothing said.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"run", "-o", "own", "a.txt"},
                                              std::vector<std::string>{"run", "-n", "0", "-o", "none", "a.txt"}}) {
    const auto run = testutil::RunIn(withLists.path(), DURAD_CLI, args);
    QVERIFY(run.err.find("default lists") == std::string::npos);
  }
  const auto none = testutil::RunIn(empty.path(), DURAD_CLI, {"run", "-n", "0", "-o", "zero", "t.txt"});
  QCOMPARE(none.status, 0);
  QVERIFY(none.err.empty());
}

// A word of the results shows its lines in the run's texts, read as the run
// read them: as many lines as the word's count, the word rules applied
// (WON'T is WILL and NOT, so WILL has its line), each line naming its text.
void DuradFirstWindowTest::aWordShowsItsLinesInContext() {
  testutil::TempDir home;
  testutil::WriteFile(home / "BASEWRD1.txt", "WILL\r\nNOT\r\nWALK\r\n\tWALKS\r\n");
  testutil::WriteFile(home / "wordrules.txt", "language en\nsplit N'T = NOT\nword WON'T = WILL NOT\n");
  testutil::WriteFile(home / "a.txt", "I walk.\nShe walks, and will walk on.\n");
  testutil::WriteFile(home / "b.txt", "We won't walk.\n");
  testutil::InDir in(home.path());
  Screen w;
  w.Initialise();
  w.SetListCount(1);
  w.ListFiles->SetPaths({"a.txt", "b.txt"});
  w.SetResultsFile("r_durad.txt");
  w.Process_filesClick();
  QVERIFY2(w.LastResult().outcome.ok(), qPrintable(QString::fromStdString(w.LastResult().outcome.message)));
  const QString walk = w.ShowInContext("walk");
  QCOMPARE(walk.count('\n'), 3);  // a.txt twice, b.txt once; WALKS is a word of its own
  QVERIFY2(walk.contains("a.txt:1") && walk.contains("a.txt:2") && walk.contains("b.txt:1"), qPrintable(walk));
  const QString will = w.ShowInContext("will");
  QCOMPARE(will.count('\n'), 2);  // "will walk" and "won't"
  QVERIFY2(will.contains("won't"), qPrintable(will));
  QVERIFY(w.findChild<QDialog*>("InContext"));
  // The coloured text's context menu asks the window for them.
  QVERIFY(static_cast<bool>(w.Results->showInContext));
}

QTEST_MAIN(DuradFirstWindowTest)
#include "durad_window_test.moc"
