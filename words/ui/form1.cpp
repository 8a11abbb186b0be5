/*
 * Builds the main window and carries a count from the file list to the results. Button3Click
 * copies the list into state_ and calls ProcessFiles, which runs on the window's own thread and
 * reports back through the RunView methods here. Those that show progress call Repaint, which lets
 * Qt handle events, so that the window redraws and the cancel button works during a run. state_
 * also holds the results name, shared by the Save dialog, the CSV box, the report command and the
 * run. The concordance reads the same chosen files again, apart from any run.
 */
#include "words/ui/form1.h"

#include <QApplication>
#include <QFileDialog>
#include <QMenuBar>
#include <QMessageBox>
#include <QDesktopServices>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QScreen>
#include <QSettings>
#include <QFileInfo>
#include <QUrl>
#include <QScrollBar>
#include <QStatusBar>

#include "common/ui/about.h"
#include "common/charclass.h"
#include "common/files.h"
#include "common/text.h"
#include "common/wordrules.h"
#include "common/heap.h"
#include "common/ui/encodingchoice.h"
#include "common/ui/helpwindow.h"
#include "common/ui/inputblocker.h"
#include "common/ui/placement.h"
#include "common/ui/qtext.h"
#include "common/ui/scale.h"
#include "words/version.h"

// The help pages are compiled into this library; a static library's resources
// must be registered by hand.
static void RegisterHelpPages() { Q_INIT_RESOURCE(words_help); }

namespace words {
// The controls are created at fixed places first, then ArrangeControls moves them into layouts. It
// finds the labels by the names given here, so a label renamed in one place must be renamed in the
// other. Connections are made after that, once the controls they join exist.
TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
  RegisterHelpPages();
  setObjectName("Form1");
  setWindowTitle("Frequency: a word counting program");
  auto* c = new QWidget(this);
  setCentralWidget(c);
  const vp::UiScale S(c);
  vp::PlaceLabel(c, "Label1", "F&iles to process", 8, 8);
  ListFiles = new vp::FileList("ListFiles", c);
  Memo1 = vp::PlaceMemo(c, "Memo1", 264, 32, 321, 241);
  Results = new ResultsView(c);
  // The results view neither opens files nor reads texts; it calls back to this window for both.
  Results->Files->open = [this](const QString& path) { OpenInBrowser(path); };
  Results->concordance = [this](const QString& word) { ShowConcordance(word); };
  Tabs = new QTabWidget(c);
  Tabs->setObjectName("Tabs");
  Tabs->addTab(Memo1, "Progress");
  Tabs->addTab(Results, "Results");
  vp::PlaceLabel(c, "Label6", QString("Version ") + kVersion, 526, 14);
  Button3 = vp::PlaceButton(c, "Button3", "&Process Files", 8, 288, 125, 25);
  vp::PlaceLabel(c, "Label2", "File to save results in", 144, 288);
  Label4 = vp::PlaceLabel(c, "Label4", "", 147, 305);
  BrowseResults = new QPushButton("&Browse…", c);
  BrowseResults->setObjectName("BrowseResults");
  BrowseResults->setToolTip("Choose the file to save the results in (Ctrl+S)");
  Messages = new vp::MessageBar("", c);
  Messages->CloseOnEscapeIn(this);
  CSVFormat = vp::PlaceCheckBox(c, "CSVFormat", "Results in &CSV format", 312, 288, 136);
  vp::PlaceLabel(c, "Label5", "Sort", 456, 290);
  CheckBox2 = vp::PlaceCheckBox(c, "CheckBox2", "By Fre&quency", 480, 288, 97);
  CheckBox2->setChecked(true);
  CheckBox1 = vp::PlaceCheckBox(c, "CheckBox1", "Alphabe&tically", 480, 304, 97);
  TextEncodingChoice = vp::PlaceEncodingChoice(c, 8, 324);
  HtmlReportBox = vp::PlaceCheckBox(c, "HtmlReport", "HT&ML Report", 312, 326, 136);
  HtmlReportBox->setToolTip(
      "Also write the HTML report, named as the results file with .html (story_result.html, wl.html): the "
      "frequency table, the rank-frequency plot and the coverage curve");
  ArrangeControls(c);
  // Tab goes down the file list and its buttons, to Process Files, the options, then the tabs.
  QWidget* const order[] = {ListFiles->list(), ListFiles->AddButton, ListFiles->RemoveButton, ListFiles->ClearButton,
                            ListFiles->UpButton, ListFiles->DownButton, Button3, BrowseResults, CSVFormat, HtmlReportBox,
                            CheckBox2, CheckBox1, TextEncodingChoice, Tabs};
  // Each step links a widget to its successor, so the 14 entries take 13 calls; the test on i + 1
  // stops before the last entry, which has no successor.
  for (std::size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
  connect(ListFiles, &vp::FileList::addRequested, this, &TForm1::Open1Click);
  // Keeps state_.ChosenFiles in step with the list after an edit, so a run or a concordance does
  // not work on rows that have gone.
  connect(ListFiles, &vp::FileList::changed, this, &TForm1::SyncChosenFiles);
  connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
  // clicked comes from the user's press and not from setChecked, so restoring the box from the
  // settings does not call CSVFormatClick.
  connect(CSVFormat, &QCheckBox::clicked, this, &TForm1::CSVFormatClick);
  connect(BrowseResults, &QPushButton::clicked, this, &TForm1::Save1Click);

  QMenu* file = menuBar()->addMenu("&File");
  file->addAction("&Open", this, &TForm1::Open1Click)->setShortcut(QKeySequence::Open);
  file->addAction("&Save", this, &TForm1::Save1Click)->setShortcut(QKeySequence::Save);
  RecentFiles = file->addMenu("&Recent Files");
  RecentFiles->setToolTipsVisible(true);
  BuildRecentMenu();
  file->addAction("Open HTML Report", this, &TForm1::OpenReportClick);
  file->addAction("&Exit", this, &TForm1::Exit1Click)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  QMenu* help = menuBar()->addMenu("&Help");
  help->addAction("Help", this, &TForm1::Help1Click)->setShortcut(QKeySequence(Qt::Key_F1));
  help->addAction("&About Words", this, [this] {
    vp::ShowAbout(this, "Words", kVersion,
                  "Counts the word types of texts, in alphabetical and frequency order, with how much of the "
                  "texts the most frequent types cover and how varied their vocabulary is.");
  });
  Button3->setShortcut(QKeySequence(Qt::Key_F5));
  Button3->setToolTip("Count the words of the files of the list (F5)");
  Memo1->setReadOnly(true);
  statusBar()->setSizeGripEnabled(false);
  // The progress bar and the cancel button belong to the status bar; Button3Click shows them for a
  // run and hides them after it.
  RunProgress = vp::AddRunProgress(statusBar());
  // The button is given the address of cancelRequested_, the flag that CancelRequested reports to
  // the run.
  CancelRun = vp::AddCancelButton(
      statusBar(), "Stop counting: no results are written and the earlier results file is kept", &cancelRequested_);
  resize(S(640), S(460));
  vp::CentreOnScreen(this);
  // Repaint reads this timer, and the elapsed time of a timer that was never started is undefined.
  sinceRepaint_.start();
}

// The controls in layouts that resize: the two boxes of text grow with the window.
void TForm1::ArrangeControls(QWidget* c) {
  const vp::UiScale S(c);
  auto* grid = new QGridLayout(c);
  grid->addWidget(Messages, 0, 0, 1, 2);
  grid->addWidget(c->findChild<QLabel*>("Label1"), 1, 0);
  grid->addWidget(c->findChild<QLabel*>("Label6"), 1, 1, Qt::AlignRight);
  c->findChild<QLabel*>("Label1")->setBuddy(ListFiles->list());
  grid->addWidget(ListFiles, 2, 0);
  grid->addWidget(Tabs, 2, 1);
  grid->setColumnStretch(0, 2);  // the list shows short names; the results need the room
  grid->setColumnStretch(1, 5);
  grid->setRowStretch(2, 1);
  Button3->setMinimumSize(S(125), S(25));
  // The encoding row is built here but added further down, beneath the results name.
  auto* encoding = new QHBoxLayout;
  encoding->addWidget(c->findChild<QLabel*>("TextEncodingLabel"));
  encoding->addWidget(TextEncodingChoice);
  encoding->addStretch(1);
  auto* results = new QVBoxLayout;
  auto* resultsName = new QHBoxLayout;
  resultsName->addWidget(c->findChild<QLabel*>("Label2"));
  resultsName->addWidget(BrowseResults);
  resultsName->addStretch(1);
  results->addLayout(resultsName);
  results->addWidget(Label4);
  results->addStretch(1);
  results->addLayout(encoding);  // under the results name: a row less for a low screen
  Label4->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);  // a long path is cut; its tooltip holds it
  auto* output = new QGroupBox("Results");
  auto* outputColumn = new QVBoxLayout(output);
  outputColumn->addWidget(CSVFormat);
  outputColumn->addWidget(HtmlReportBox);
  // The label's text becomes the title of the group. The label itself goes into no layout, so it
  // is hidden, or it would stay at its old place over the other controls.
  auto* sort = new QGroupBox(c->findChild<QLabel*>("Label5")->text());
  c->findChild<QLabel*>("Label5")->hide();
  auto* sortColumn = new QVBoxLayout(sort);
  sortColumn->addWidget(CheckBox2);
  sortColumn->addWidget(CheckBox1);
  auto* row = new QHBoxLayout;
  row->addWidget(Button3, 0, Qt::AlignTop);
  row->addLayout(results, 1);
  row->addWidget(output);
  row->addWidget(sort);
  grid->addLayout(row, 3, 0, 1, 2);
  ListFiles->list()->setToolTip(
      "The texts to count, in this order. Add them with Add…, Ctrl+O or by dropping files here; "
      "F2 edits a path, Delete takes a text off");
  CSVFormat->setToolTip("Write the results as comma-separated values (.csv) for a spreadsheet");
  CheckBox2->setToolTip("List the words from the most frequent, with rank and cumulative percentage");
  CheckBox1->setToolTip("List the words alphabetically");
}

// Sets the start directory to the current one only when none was given, and makes it end in a
// slash either way. The dialogs and the search for frequency.txt start from it, so this has to run
// before they are used.
void TForm1::Initialise() {
  if (state_.StartDirectory.empty()) state_.StartDirectory = vp::CurrentDirWithSlash();
  state_.StartDirectory = vp::WithTrailingSlash(state_.StartDirectory);
}

int TForm1::ProgressLineCount() const { return lines_; }

vp::ReadEncoding TForm1::TextEncoding() const { return vp::ChosenEncoding(TextEncodingChoice); }

// The counter is reset with the memo, so that the next AddProgressLine counts as the first.
void TForm1::ClearProgress() {
  Memo1->clear();
  lines_ = 0;
}

// The first line replaces the memo's text and later ones are appended. lines_ counts calls, not
// lines in the memo, so a text with a line break in it still adds one.
void TForm1::AddProgressLine(const std::string& text) {
  if (lines_ == 0) {
    Memo1->setPlainText(vp::FromProgressText(text));
  } else {
    Memo1->appendPlainText(vp::FromProgressText(text));
  }
  ++lines_;
  Repaint();
}

void TForm1::SetStatusText(const std::string& text) {
  statusBar()->showMessage(QString::fromStdString(text));
  Repaint();
}

// Handles waiting events at most about ten times a second, so a run can report often at little
// cost: of two calls 40 ms apart, the second returns at once.
void TForm1::Repaint() {
  if (sinceRepaint_.elapsed() < 100) return;
  // The run holds this thread, so without this call the window would not redraw and a press of the
  // cancel button would not reach its flag.
  QCoreApplication::processEvents();  // input to this window is thrown away meanwhile
  // Restarted after the events are handled, so the time they took does not count towards the next
  // 100 ms.
  sinceRepaint_.restart();
}

void TForm1::ShowResultsName(const std::string& text) {
  Label4->setText(vp::FromFileName(text));
  Label4->setToolTip(vp::FromFileName(text));
}

// True only when the user pressed OK. The bar does not wait for an answer, so the Cancel case
// returns false at once and the run ends while the message stays up.
bool TForm1::Ask(const std::string& message, Buttons buttons) {
  // A message with only Cancel to press is a run that cannot start: said once,
  // in the bar, with the button that puts it right.
  if (buttons == Buttons::Cancel) {
    // An empty results name is taken as what is missing; with a name set, it is the texts. The
    // value is captured with the button, so the button does what its label says even if the name
    // changes before it is pressed.
    const bool noResults = state_.ResultsFileName.empty();
    Messages->ShowWithAction(vp::MessageText(message), true, noResults ? "Choose &Where to Save…" : "Choose T&exts…",
                             [this, noResults] { noResults ? Save1Click() : Open1Click(); });
    return false;
  }
  return ShowBox(vp::MessageText(message), buttons) == 1;
}

// Blocks until the box is answered and reduces the answer to 1 for OK and 0 for anything else,
// which is what Ask compares with. It is virtual, so a derived class can answer without a box.
int TForm1::ShowBox(const QString& text, Buttons buttons) {
  QMessageBox::StandardButtons set = buttons == Buttons::Ok       ? QMessageBox::Ok
                                     : buttons == Buttons::Cancel ? QMessageBox::Cancel
                                                                  : (QMessageBox::Ok | QMessageBox::Cancel);
  QMessageBox box(QMessageBox::Question, windowTitle(), text, set, this);
  return box.exec() == QMessageBox::Ok ? 1 : 0;
}

std::size_t TForm1::HeapInUse() const { return vp::HeapInUse(); }

// The report is found by name alone: the results name with its extension changed to .html. It
// therefore follows the name chosen now, which need not be the one the last run wrote to.
void TForm1::OpenReportClick() {
  const std::string report = vp::ChangeExtension(state_.ResultsFileName, ".html");
  // The empty name is tested apart from the file, since no report can belong to a results file
  // that was not chosen.
  if (state_.ResultsFileName.empty() || !vp::IsFile(report)) {
    ShowBox("No HTML report yet: check \"HTML Report\" and press Process Files", Buttons::Ok);
    return;
  }
  OpenInBrowser(vp::FromFileName(report));
}

void TForm1::OpenInBrowser(const QString& file) {
  if (!QDesktopServices::openUrl(QUrl::fromLocalFile(file))) {
    QMessageBox::warning(this, "Words", "No program could be started to open " + file +
                                            ". Open it from the file manager or a browser.");
  }
}

// The row stays in the list, marked, with the reason on hover.
void TForm1::MarkUnreadable(std::size_t index, const std::string& reason) {
  ListFiles->MarkProblem(static_cast<int>(index), vp::FromProgressText(reason));
}

// One count from start to end. The state and the display are reset first, then input is blocked,
// then ProcessFiles runs and returns when the count is finished, refused or cancelled.
void TForm1::Button3Click() {
  SyncChosenFiles();
  Messages->hide();  // a new run: what stopped the last is looked at again
  // Left set by a cancelled run, the flag would stop this one as soon as the run asked for it.
  cancelRequested_ = false;
  ListFiles->ClearMarks();
  // Taken after SyncChosenFiles, so the sizes belong to the files of this run and stand in the
  // same order.
  inputSizes_ = vp::FileSizes(state_.ChosenFiles);  // for the progress by bytes
  statusBar()->clearMessage();
  CancelRun->show();
  RunProgress->setValue(0);
  RunProgress->show();
  Tabs->setCurrentWidget(Memo1);
  Results->Clear();
  // A named object, so that it lasts to the end of the method; a temporary would be gone before
  // ProcessFiles starts. The cancel button is passed apart from the blocked widgets because it
  // must go on working.
  const vp::InputBlocker busy(this, {Button3, menuBar(), ListFiles}, CancelRun);
  QElapsedTimer took;
  took.start();
  // The window passes itself as the run's RunView, so the options are read from the boxes and
  // progress comes back to the methods above.
  const bool done = ProcessFiles(state_, *this);
  CancelRun->hide();
  RunProgress->hide();
  // The closing line is for a finished run only. Its figures come from lastSummary_, which
  // ShowSummary filled while ProcessFiles was at work.
  if (done) {
    // The results name is put in last: a name holding %1 would otherwise be taken for a place to
    // fill by a later arg. The time is given to a tenth, so 1234 ms shows as 1.2 s.
    statusBar()->showMessage(QString("Finished: %1, %2 tokens, %3 types, %4 s: %5")
                                 .arg(QString::fromStdString(vp::Counted(static_cast<long long>(state_.ChosenFiles.size()), "file", "files")))
                                 .arg(lastSummary_.tokens)
                                 .arg(lastSummary_.types)
                                 .arg(static_cast<double>(took.elapsed()) / 1000.0, 0, 'f', 1)
                                 .arg(Label4->text()));
  }
}

// Gives an empty list when the user cancels. It is virtual, like ChooseSaveFile, so a derived
// class can supply names without a dialog.
QStringList TForm1::ChooseOpenFiles(const QString& dir) {
  return QFileDialog::getOpenFileNames(this, "Open", dir, QString(), nullptr, QFileDialog::ReadOnly);
}

QString TForm1::ChooseSaveFile(const QString& dir) {
  // A Save dialog ("Save" on its button); the program asks itself before it replaces a file.
  QFileDialog dialog(this, "Save", dir);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  // An empty name stands for a cancelled dialog, and Save1Click then changes nothing.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

void TForm1::Open1Click() {
  // Texts are looked for where texts were last found.
  const QString folder = QSettings().value("folders/texts", vp::FromFileName(state_.StartDirectory)).toString();
  const QStringList names = ChooseOpenFiles(folder);
  // After a cancelled dialog the list is empty: nothing is appended, and the kept folder and the
  // recent files stay as they were.
  ListFiles->Append(names);  // in the order chosen, as the dialog lists them
  if (!names.isEmpty()) {
    // With no results name chosen the message stays, since that still keeps a run from starting.
    if (!state_.ResultsFileName.empty()) Messages->hide();  // no texts was what stopped the run
    QSettings().setValue("folders/texts", QFileInfo(names.first()).absolutePath());
    RememberRecent(names);
  }
}

void TForm1::Save1Click() {
  const QString chosen = ChooseSaveFile(vp::FromFileName(state_.StartDirectory));
  if (chosen.isEmpty()) return;
  const std::string name = ResultsNameFromChoice(vp::ToFileName(chosen), CsvFormat());
  // The question is asked here, not by the dialog, because ResultsNameFromChoice may have changed
  // the name: the file to ask about is the one that will be written. Refusing keeps the earlier
  // results name.
  if (vp::Exists(name) && !Ask("File " + name + " exists. Overwrite?", Buttons::OkCancel)) return;
  state_.ResultsFileName = name;
  // The cut to 80 bytes is for the label; state_ keeps the whole name.
  ShowResultsName(name.substr(0, 80));
  Messages->hide();  // no results file was what stopped the run
}

void TForm1::CSVFormatClick() {
  // With no name yet there is nothing to change; Save1Click reads the box when a name is chosen.
  if (state_.ResultsFileName.empty()) return;
  state_.ResultsFileName = WithResultsExtension(state_.ResultsFileName, CsvFormat());
  ShowResultsName(state_.ResultsFileName.substr(0, 80));
}

// The files counted are those the list shows: rows removed, moved or edited count.
void TForm1::SyncChosenFiles() {
  // Built anew each time, so order and repeated paths are those of the list. Blank rows are
  // dropped and outer spaces trimmed: " a.txt " gives "a.txt", a row of spaces gives nothing.
  state_.ChosenFiles.clear();
  for (const QString& line : ListFiles->Paths()) {
    if (!line.trimmed().isEmpty()) state_.ChosenFiles.push_back(vp::ToFileName(line.trimmed()));
  }
}

void TForm1::ShowProgress(int file, int files, double fraction) {
  // inputSizes_ was measured by Button3Click before the run, so that a large text moves the bar
  // further than a small one.
  vp::ShowRunProgress(RunProgress, file, files, fraction, inputSizes_);
  Repaint();
}

void TForm1::ShowSummary(const RunSummary& summary) {
  // A copy is kept because Button3Click needs the figures after the run has returned.
  lastSummary_ = summary;
  Results->Show(summary);
  Tabs->setCurrentWidget(Results);
}

// Reads the texts afresh, with the list, encoding and word rules as they stand now and not as they
// stood at the last run. A file that cannot be read ends the request with a message and no window.
void TForm1::ShowConcordance(const QString& word) {
  SyncChosenFiles();
  const vp::CharClassTable classes = vp::LoadCharClassFile(vp::FindInDir(state_.StartDirectory, "frequency.txt"),
                                                           vp::DefaultClasses::Words, ClassFileEncoding());
  // Stays empty when there is no rules file, and Reading then gets a null pointer. It is declared
  // out here because Reading is given its address and it must live as long.
  std::optional<vp::WordRules> rules;
  if (!RulesFile().empty()) {
    std::vector<vp::RulesProblem> problems;
    try {
      rules = vp::LoadWordRulesFile(RulesFile(), problems, ClassFileEncoding());
    } catch (const vp::IoError& e) {
      ShowBox(vp::FromProgressText(vp::DisplayName(e.what())), Buttons::Ok);
      return;
    }
  }
  ConcordOptions options;
  options.pattern = word.toStdString();
  options.how = TextEncoding();
  options.threads = Threads();
  std::vector<ConcordLine> lines;
  try {
    // Qt stacks override cursors, so the one set here has to be taken off once on the way out:
    // after the search, or in the handler before its message box appears.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Reading reading(classes, rules ? &*rules : nullptr);
    lines = Concordance(state_.ChosenFiles, reading, options);
    QApplication::restoreOverrideCursor();
  } catch (const vp::IoError& e) {
    QApplication::restoreOverrideCursor();
    ShowBox(vp::FromProgressText(vp::DisplayName(e.what())), Buttons::Ok);
    return;
  }
  std::vector<std::string> names;
  // One name for each chosen file, in the same order, with the folders left off.
  for (const std::string& f : state_.ChosenFiles) names.push_back(vp::DisplayName(vp::NamePart(f)));
  // Nothing here deletes the window: it deletes itself on closing, and LastConcordance, a
  // QPointer, then becomes null. Asking for another word opens a further window and leaves earlier
  // ones open.
  LastConcordance = new ConcordanceView(this, word, std::move(lines), std::move(names), options.context);
  LastConcordance->show();
}

void TForm1::Help1Click() { vp::HelpWindow::ShowFor(this, "Words Help", ":/help/words.html"); }

}  // namespace words
