// The words window, offscreen: controls, Open, Save with the CSV switch, a run.
#include <QListWidget>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTableWidget>
#include <QtTest>
#include <QAbstractButton>
#include <deque>

#include "common/ui/helpwindow.h"
#include "common/files.h"
#include "tests/support/testutil.h"
#include "words/counting.h"
#include "words/ui/form1.h"

namespace {

class ScriptedForm : public words::TForm1 {
 public:
  QStringList openFiles;
  QString saveFile;
  std::deque<int> answers;
  QStringList shown;
  QStringList opened;
  int cancelAt = 0;  // press Cancel when the status shows this many thousands of words

  void SetStatusText(const std::string& text) override {
    TForm1::SetStatusText(text);
    if (cancelAt > 0 && text.rfind("Words Counted: ", 0) == 0 && !CancelRun->isHidden()) {
      QTest::mouseClick(CancelRun, Qt::LeftButton);
      cancelAt = 0;
    }
  }

 protected:
  QStringList ChooseOpenFiles(const QString&) override { return openFiles; }
  QString ChooseSaveFile(const QString&) override { return saveFile; }
  void OpenInBrowser(const QString& file) override { opened << file; }
  int ShowBox(const QString& text, words::Buttons) override {
    shown << text;
    if (answers.empty()) return 0;
    const int a = answers.front();
    answers.pop_front();
    return a;
  }
};

}  // namespace

class WordsWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void controlsAndDefaults();
  void openAddsInTheOrderChosenAnyNumber();
  void saveAndCsvSwitch();
  void aRunWritesTheResults();
  void helpOpensTheManual();
  void resultsViewShowsTheFrequencyListsTop();
  void anUnreadableRowStaysMarked();
  void aTypesMenuShowsItsConcordance();
  void settingsAndFilesAreKeptOnRestart();
  void recentFilesAddTheTextAgain();
  void findLooksThroughEveryType();
  void aRunThatCannotStartSaysSoOnceWithTheFix();
  void helpNamesTheFilesAsTheProgramDoes();
};

void WordsWindowTest::controlsAndDefaults() {
  words::TForm1 w;
  QCOMPARE(w.windowTitle(), QString("Frequency: a word counting program"));
  QCOMPARE(w.Button3->text().remove('&'), QString("Process Files"));
  // Every button and option, and every label of a field, can be reached with Alt and a letter.
  for (QAbstractButton* b : w.centralWidget()->findChildren<QAbstractButton*>()) {
    // The file list's Remove and Clear have keys and no letter of their own: the letters are too few.
    if (b == w.ListFiles->RemoveButton || b == w.ListFiles->ClearButton) continue;
    if (w.Messages->isAncestorOf(b) && b != w.Messages->Action) continue;  // the bar's own Details and close
    if (!b->text().isEmpty()) QVERIFY2(b->text().contains('&'), qPrintable(b->text()));
  }
  for (QLabel* l : w.centralWidget()->findChildren<QLabel*>()) {
    if (l->buddy()) QVERIFY2(l->text().contains('&'), qPrintable(l->text()));
  }
  QCOMPARE(w.CSVFormat->text().remove('&'), QString("Results in CSV format"));
  QVERIFY(!w.CSVFormat->isChecked());
  QCOMPARE(w.CheckBox2->text().remove('&'), QString("By Frequency"));
  QVERIFY(w.CheckBox2->isChecked());
  QCOMPARE(w.CheckBox1->text().remove('&'), QString("Alphabetically"));
  QVERIFY(!w.CheckBox1->isChecked());
  QCOMPARE(w.findChild<QLabel*>("Label6")->text(), QString("Version 1.34"));
  QCOMPARE(w.findChild<QLabel*>("Label5")->text(), QString("Sort"));
  for (QCheckBox* b : {w.CSVFormat, w.CheckBox1, w.CheckBox2}) {
    QVERIFY2(b->sizeHint().width() <= b->width() + 2, qPrintable(b->text()));
  }
}

void WordsWindowTest::openAddsInTheOrderChosenAnyNumber() {
  ScriptedForm w;
  w.openFiles = {"a", "b"};
  w.Open1Click();
  w.openFiles = {"c", "d"};
  w.Open1Click();
  QCOMPARE(w.state().ChosenFiles, (std::vector<std::string>{"a", "b", "c", "d"}));
  QCOMPARE(w.ListFiles->Text(), QString("a\nb\nc\nd"));
  QStringList many;
  for (int i = 0; i < 70; ++i) many << QString("f%1").arg(i);
  w.openFiles = many;
  w.Open1Click();
  QCOMPARE(w.state().ChosenFiles.size(), std::size_t{74});  // past 64: every one is taken
  QCOMPARE(w.state().ChosenFiles.back(), std::string("f69"));
  QVERIFY(w.shown.isEmpty());
}

void WordsWindowTest::saveAndCsvSwitch() {
  testutil::TempDir dir;
  ScriptedForm w;
  w.CSVFormat->setChecked(true);
  w.saveFile = QString::fromStdString(dir / "out.txt");
  w.Save1Click();
  QCOMPARE(w.Label4->text(), QString::fromStdString(dir / "out_result.csv"));
  w.CSVFormat->setChecked(false);
  w.CSVFormatClick();
  QCOMPARE(w.Label4->text(), QString::fromStdString(dir / "out_result.txt"));
  testutil::WriteFile(dir / "old_result.txt", "x");
  w.saveFile = QString::fromStdString(dir / "old_result.txt");
  w.answers = {0};  // Cancel
  w.Save1Click();
  QCOMPARE(w.state().ResultsFileName, dir / "out_result.txt");
  const QString longName = QString::fromStdString(dir / (std::string(100, 'n') + ".txt"));
  w.saveFile = longName;
  w.Save1Click();
  QCOMPARE(w.Label4->text().size(), 80);
}

void WordsWindowTest::aRunWritesTheResults() {
  testutil::TempDir dir;
  testutil::WriteFile(dir / "story.txt", "the cat saw the dog\r\n");
  ScriptedForm w;
  w.Button3Click();  // no results file yet
  QCOMPARE(w.Messages->text(), QString("No Save file selected, use the save option to select a file"));
  w.openFiles = {QString::fromStdString(dir / "story.txt")};
  w.Open1Click();
  w.saveFile = QString::fromStdString(dir / "story.txt");
  w.Save1Click();
  w.CheckBox1->setChecked(true);
  w.Button3Click();
  const std::string out = testutil::ReadFile(dir / "story_result.txt");
  QVERIFY(out.find("THE                                              1          2        40.00\r\n") != std::string::npos);
  QVERIFY(out.find("CAT                                                 1\r\n") != std::string::npos);
  QVERIFY(w.Memo1->toPlainText().contains("... Finished"));
  QVERIFY(w.statusBar()->currentMessage().startsWith("Finished"));

  // The run counts what the list shows: a line deleted is a file left out.
  testutil::WriteFile(dir / "other.txt", "zebra\r\n");
  w.openFiles = {QString::fromStdString(dir / "other.txt")};
  w.Open1Click();
  w.ListFiles->SetText(QString::fromStdString(dir / "other.txt"));
  w.Button3Click();
  const std::string again = testutil::ReadFile(dir / "story_result.txt");
  QVERIFY(again.find("ZEBRA") != std::string::npos);
  QVERIFY(again.find("CAT") == std::string::npos);

  // Cancel: nothing is written, the earlier results stay.
  std::string many;
  for (int i = 0; i < 5000; ++i) many += "a few more words\n";
  testutil::WriteFile(dir / "many.txt", many);
  w.ListFiles->SetText(QString::fromStdString(dir / "many.txt"));
  w.cancelAt = 1;
  w.Button3Click();
  QCOMPARE(testutil::ReadFile(dir / "story_result.txt"), again);
  QVERIFY(w.Memo1->toPlainText().contains("Cancelled"));
}

void WordsWindowTest::helpOpensTheManual() {
  words::TForm1 w;
  w.Help1Click();
  auto* help = w.findChild<vp::HelpWindow*>();
  QVERIFY(help);
  for (const char* topic : {"Results in CSV format", "Alphabetically", "frequency.txt", "Cumulative"}) {
    QVERIFY2(help->toPlainText().contains(topic, Qt::CaseInsensitive), topic);
  }
}

// The Results view's rows are the first rows of the frequency list.
void WordsWindowTest::resultsViewShowsTheFrequencyListsTop() {
  testutil::TempDir dir;
  std::string text;
  for (int i = 0; i < 150; ++i) {
    for (int k = 0; k <= i % 7; ++k) text += "word" + std::string(1, static_cast<char>('a' + i % 26)) + std::to_string(i) + " ";
    text += "the of and\n";
  }
  testutil::WriteFile(dir / "t.txt", text);
  ScriptedForm w;
  w.Initialise();
  w.show();
  w.ListFiles->SetText(QString::fromStdString(dir / "t.txt"));
  w.saveFile = QString::fromStdString(dir / "t.txt");
  w.answers = {1};
  w.Save1Click();
  w.Button3Click();
  QCOMPARE(w.Tabs->currentWidget(), static_cast<QWidget*>(w.Results));
  QVERIFY(w.RunProgress->isHidden());
  const QString results = QString::fromStdString(testutil::ReadFile(dir / "t_result.txt"));
  const qsizetype from = results.indexOf("Cumulative Percent\r\n");
  QVERIFY(from > 0);
  const QStringList rows = results.mid(from).split("\r\n").mid(1, 100);
  QTableWidget* table = w.Results->TopTypes;
  QCOMPARE(table->rowCount(), 100);
  for (int r = 0; r < 100; ++r) {
    const QStringList cells = rows[r].split(' ', Qt::SkipEmptyParts);  // word, rank, frequency, cumulative %
    QCOMPARE(table->item(r, 1)->text(), cells[0]);
    QCOMPARE(table->item(r, 0)->text(), cells[1]);
    QCOMPARE(table->item(r, 2)->text().remove(','), cells[2]);
    QCOMPARE(table->item(r, 3)->text(), cells[3]);
  }
  // Sorted by a column's figures, not its text; found by what a word holds.
  table->sortItems(2, Qt::AscendingOrder);
  for (int r = 1; r < 100; ++r) {
    QVERIFY(table->item(r - 1, 2)->text().remove(',').toLongLong() <= table->item(r, 2)->text().remove(',').toLongLong());
  }
  table->sortItems(0, Qt::AscendingOrder);
  QCOMPARE(table->item(0, 0)->text(), QString("1"));
  QCOMPARE(table->item(9, 0)->text(), QString("10"));
  const QString word = table->item(4, 1)->text();
  w.Results->FindType->setText(word.toLower());
  for (int r = 0; r < table->rowCount(); ++r) QVERIFY(table->item(r, 1)->text().contains(word));
  QVERIFY(table->rowCount() >= 1 && table->rowCount() < 100);
  w.Results->FindType->clear();
  QCOMPARE(table->rowCount(), 100);
  w.Results->Files->OpenResults->click();
  QVERIFY(!w.Results->Files->OpenHtml->isEnabled());
  QCOMPARE(w.opened, QStringList{QString::fromStdString(dir / "t_result.txt")});
}

// A row the run cannot read stays in the list, marked with the reason, until the next run.
void WordsWindowTest::anUnreadableRowStaysMarked() {
  testutil::TempDir dir;
  testutil::WriteFile(dir / "story.txt", "the cat\r\n");
  ScriptedForm w;
  w.saveFile = QString::fromStdString(dir / "out.txt");
  w.Save1Click();
  const QStringList paths{QString::fromStdString(dir / "story.txt"), QString::fromStdString(dir / "misspelt.txt")};
  w.ListFiles->SetPaths(paths);
  w.answers = {1};
  w.Button3Click();
  QVERIFY(w.shown.last().contains("doesn't seem to exist"));
  QCOMPARE(w.ListFiles->Paths(), paths);
  QVERIFY(w.ListFiles->list()->item(0)->icon().isNull());
  QVERIFY(!w.ListFiles->list()->item(1)->icon().isNull());
  QCOMPARE(w.ListFiles->list()->item(1)->data(Qt::UserRole).toString(), QString("does not exist"));
  testutil::WriteFile(dir / "misspelt.txt", "found now\r\n");
  w.Button3Click();
  QVERIFY(w.ListFiles->list()->item(1)->icon().isNull());
}

// A type's context menu in the Results view opens its concordance: as many
// lines as its frequency, sorted as the user chooses.
void WordsWindowTest::aTypesMenuShowsItsConcordance() {
  testutil::TempDir dir;
  testutil::WriteFile(dir / "a.txt", "the cat sat on the mat\nthe dog\n");
  testutil::WriteFile(dir / "b.txt", "a dog and the cat\n");
  ScriptedForm w;
  w.Initialise();
  w.ListFiles->SetText(QString::fromStdString(dir / "a.txt" + "\n" + dir / "b.txt"));
  w.saveFile = QString::fromStdString(dir / "r.txt");
  w.Save1Click();
  w.Button3Click();
  QTableWidget* table = w.Results->TopTypes;
  QCOMPARE(table->item(0, 1)->text(), QString("THE"));
  std::unique_ptr<QMenu> menu(w.Results->TypeMenu(0));
  QCOMPARE(menu->actions().size(), 1);
  QCOMPARE(menu->actions()[0]->text().remove('&'), QString("Concordance of THE"));
  menu->actions()[0]->trigger();
  QVERIFY(w.LastConcordance);
  const QStringList lines = w.LastConcordance->Lines->toPlainText().split('\n');
  QCOMPARE(lines.size(), table->item(0, 2)->text().toInt());  // 4
  QVERIFY(lines[0].startsWith("a.txt:1 ") && lines[0].contains("  the  cat sat on the mat"));
  QVERIFY(lines[3].startsWith("b.txt:1 ") && lines[3].contains("a dog and  the  cat"));
  // By the words to the right: CAT (then the text's end), CAT SAT, DOG, MAT.
  w.LastConcordance->Order->setCurrentIndex(2);
  const QStringList right = w.LastConcordance->Lines->toPlainText().split('\n');
  QVERIFY(right[0].startsWith("b.txt:1 "));
  QVERIFY(right[1].contains("the  cat sat"));
  QVERIFY(right[2].contains("the  dog"));
  QVERIFY(right[3].contains("the  mat"));
  QVERIFY(w.LastConcordance->Summary->text().contains("4 lines in 2 texts"));
}

namespace {
// Each test of the kept settings starts from none, in a settings file of the tests' own.
struct FreshSettings {
  FreshSettings() {
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName("words-ui-test");
    QCoreApplication::setApplicationName("words-ui-test");
    QSettings().clear();
  }
  ~FreshSettings() { QSettings().clear(); }
};
}  // namespace

// Closing the window keeps its texts, results name and options; the next window starts with them.
void WordsWindowTest::settingsAndFilesAreKeptOnRestart() {
  const FreshSettings fresh;
  testutil::TempDir dir;
  const QStringList texts{QString::fromStdString(dir / "b.txt"), QString::fromStdString(dir / "a.txt")};
  {
    ScriptedForm w;
    w.Initialise();
    w.RestoreSettings();  // nothing kept yet: the defaults
    QVERIFY(w.CheckBox2->isChecked() && !w.CheckBox1->isChecked() && !w.CSVFormat->isChecked());
    QVERIFY(w.state().ResultsFileName.empty());
    w.ListFiles->SetPaths(texts);
    w.CSVFormat->setChecked(true);
    w.CheckBox1->setChecked(true);
    w.CheckBox2->setChecked(false);
    w.HtmlReportBox->setChecked(true);
    w.TextEncodingChoice->setCurrentIndex(w.TextEncodingChoice->count() - 1);
    w.saveFile = QString::fromStdString(dir / "story.txt");
    w.Save1Click();
    w.show();
    QVERIFY(w.close());
  }
  ScriptedForm again;
  again.Initialise();
  again.RestoreSettings();
  QCOMPARE(again.ListFiles->Paths(), texts);
  QCOMPARE(again.state().ChosenFiles, (std::vector<std::string>{dir / "b.txt", dir / "a.txt"}));
  QCOMPARE(again.state().ResultsFileName, dir / "story_result.csv");
  QCOMPARE(again.Label4->text(), QString::fromStdString(dir / "story_result.csv"));
  QVERIFY(again.CSVFormat->isChecked());
  QVERIFY(again.CheckBox1->isChecked());
  QVERIFY(!again.CheckBox2->isChecked());
  QVERIFY(again.HtmlReportBox->isChecked());
  QCOMPARE(again.TextEncodingChoice->currentIndex(), again.TextEncodingChoice->count() - 1);
}

// File > Recent Files holds the texts opened last, newest first, and adds one to the list again.
void WordsWindowTest::recentFilesAddTheTextAgain() {
  const FreshSettings fresh;
  testutil::TempDir dir;
  ScriptedForm w;
  QMenu* recent = w.findChild<QMenu*>();
  for (QMenu* m : w.findChildren<QMenu*>()) {
    if (m->title().remove('&') == "Recent Files") recent = m;
  }
  QVERIFY(recent && recent->title().remove('&') == "Recent Files");
  QVERIFY(!recent->isEnabled());
  w.openFiles = {QString::fromStdString(dir / "one.txt"), QString::fromStdString(dir / "two.txt")};
  w.Open1Click();
  w.openFiles = {QString::fromStdString(dir / "three.txt")};
  w.Open1Click();
  QVERIFY(recent->isEnabled());
  QStringList names;
  for (QAction* a : recent->actions()) names << a->text();
  QCOMPARE(names, (QStringList{"&1 three.txt", "&2 two.txt", "&3 one.txt"}));
  QCOMPARE(recent->actions()[1]->toolTip(), QString::fromStdString(dir / "two.txt"));
  w.ListFiles->SetPaths({});
  recent->actions()[1]->trigger();
  QCOMPARE(w.ListFiles->Paths(), QStringList{QString::fromStdString(dir / "two.txt")});
  // Another window (the next session) offers the same.
  ScriptedForm next;
  QMenu* kept = nullptr;
  for (QMenu* m : next.findChildren<QMenu*>()) {
    if (m->title().remove('&') == "Recent Files") kept = m;
  }
  QVERIFY(kept);
  QCOMPARE(kept->actions().size(), 3);
}

// The Find box looks through every type of the run, not only the rows shown
// at first, and says how many it found; rank and frequency are those of the
// results file.
void WordsWindowTest::findLooksThroughEveryType() {
  testutil::TempDir dir;
  std::string text;
  for (int i = 0; i < 150; ++i) {  // 150 types, each 30 times: all more frequent than GOVERNMENT
    for (int k = 0; k < 30; ++k) text += "w" + std::to_string(i) + "x ";
    text += "\n";
  }
  for (int i = 0; i < 24; ++i) text += "the government governs ";
  text += "governor\n";
  testutil::WriteFile(dir / "t.txt", text);
  ScriptedForm w;
  w.ListFiles->SetText(QString::fromStdString(dir / "t.txt"));
  w.saveFile = QString::fromStdString(dir / "t.txt");
  w.Save1Click();
  w.Button3Click();
  QTableWidget* table = w.Results->TopTypes;
  QCOMPARE(table->rowCount(), 100);
  const QString results = QString::fromStdString(testutil::ReadFile(dir / "t_result.txt"));
  const QStringList rows = results.mid(results.indexOf("Cumulative Percent\r\n")).split("\r\n");
  const auto rankInResults = [&](const QString& word) {
    for (const QString& row : rows) {
      const QStringList cells = row.split(' ', Qt::SkipEmptyParts);
      if (cells.size() == 4 && cells[0] == word) return cells[1];
    }
    return QString();
  };
  struct Case {
    QString typed;
    QStringList words;  // in rank order
    QString count;
  };
  const Case cases[] = {
      {"government", {"GOVERNMENT"}, "1 match of 154"},
      {"  GOVERN ", {"GOVERNMENT", "GOVERNS", "GOVERNOR"}, "3 matches of 154"},
      {"w149x", {"W149X"}, "1 match of 154"},
      {"zebra", {}, "no word of 154 holds it"},
  };
  for (const Case& c : cases) {
    w.Results->FindType->setText(c.typed);
    QCOMPARE(w.Results->FindCount->text(), c.count);
    QCOMPARE(table->rowCount(), c.words.size());
    for (int r = 0; r < table->rowCount(); ++r) {
      QCOMPARE(table->item(r, 1)->text(), c.words[r]);
      QCOMPARE(table->item(r, 0)->text(), rankInResults(c.words[r]));
    }
  }
  w.Results->FindType->setText("government");
  QCOMPARE(table->item(0, 2)->text(), QString("24"));
  QVERIFY(table->item(0, 0)->text().toInt() > 100);  // not among the rows shown at first
  w.Results->FindType->clear();
  QCOMPARE(table->rowCount(), 100);
  QVERIFY(w.Results->FindCount->text().isEmpty());
}

// No results file, or no texts: one message in the bar (no dialog), whose
// button opens the dialog that puts it right; the bar goes once it is right.
void WordsWindowTest::aRunThatCannotStartSaysSoOnceWithTheFix() {
  testutil::TempDir dir;
  testutil::WriteFile(dir / "story.txt", "the cat\r\n");
  ScriptedForm w;
  w.ListFiles->SetText(QString::fromStdString(dir / "story.txt"));
  w.Button3Click();
  QVERIFY(w.shown.isEmpty());
  QVERIFY(!w.Messages->isHidden());
  QVERIFY(w.Messages->IsError());
  QCOMPARE(w.Messages->text(), QString("No Save file selected, use the save option to select a file"));
  QCOMPARE(w.Messages->Action->text().remove('&'), QString("Choose Where to Save…"));
  w.saveFile = QString::fromStdString(dir / "story.txt");
  w.Messages->Action->click();
  QCOMPARE(w.state().ResultsFileName, dir / "story_result.txt");
  QVERIFY(w.Messages->isHidden());
  // Browse… beside the results name is Save's dialog too.
  w.saveFile = QString::fromStdString(dir / "other.txt");
  w.BrowseResults->click();
  QCOMPARE(w.Label4->text(), QString::fromStdString(dir / "other_result.txt"));
  QVERIFY(w.BrowseResults->text().contains('&'));
  w.Button3Click();
  QVERIFY(w.Messages->isHidden());
  QVERIFY(vp::IsFile(dir / "other_result.txt"));
  QVERIFY(w.shown.isEmpty());
}

// Every "A becomes B" the help gives is the name Save gives, and the HTML report's names are its.
void WordsWindowTest::helpNamesTheFilesAsTheProgramDoes() {
  QFile page(":/help/words.html");
  QVERIFY(page.open(QIODevice::ReadOnly));
  const QString help = QString::fromUtf8(page.readAll());
  const QRegularExpression becomes("<tt>([^<]+)</tt> becomes <tt>([^<]+)</tt>");
  int examples = 0;
  for (const QRegularExpressionMatch& m : becomes.globalMatch(help)) {
    ++examples;
    const std::string chosen = m.captured(1).toStdString();
    QCOMPARE(QString::fromStdString(words::ResultsNameFromChoice(chosen, false)), m.captured(2));
  }
  QVERIFY(examples >= 3);
  const QRegularExpression html("\\(<tt>([^<]+)\\.html</tt>, <tt>([^<]+)\\.html</tt>\\)");
  const QRegularExpressionMatch m = html.match(help);
  QVERIFY(m.hasMatch());
  for (const QString& name : {m.captured(1), m.captured(2)}) {
    // The report is named as the results file with .html: a results name Save gives.
    QVERIFY2(help.contains("becomes <tt>" + name + ".txt</tt>"), qPrintable(name));
  }
  QVERIFY2(help.contains("Browse"), "the Browse button is described");
  QVERIFY2(!help.contains("100 most frequent words with"), "Find looks through every word");
}

QTEST_MAIN(WordsWindowTest)
#include "words_ui_test.moc"
