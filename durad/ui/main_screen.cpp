/*
 * Builds the main window in code and joins its controls to the lists folder, the settings and the
 * tools that change lists. The constructor makes the controls, then the menus; Initialise settles
 * which lists are in use, and RestoreSettings lays the last session's choices over that, so the
 * two are called in that order. Two folders are kept apart: listsFolder_ is the one asked for,
 * while lists_ describes the lists in use, which may be the default ones. A change of folder or
 * list count passes through FitListCount, which keeps the count within the lists held and the
 * learners' level within the count. Closing the window writes the settings back.
 */
#include "durad/ui/main_screen.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QMenuBar>
#include <QMessageBox>
#include <QDesktopServices>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QUrl>
#include <QSettings>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QLabel>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextCursor>

#include "common/files.h"
#include "common/text.h"
#include "common/ui/about.h"
#include "durad/basewords/tools.h"
#include "durad/run/version.h"
#include "common/textio.h"
#include "common/ui/encodingchoice.h"
#include "common/ui/helpwindow.h"
#include "common/ui/inputblocker.h"
#include "common/ui/placement.h"
#include "common/ui/qtext.h"
#include "common/ui/question.h"
#include "common/ui/scale.h"
#include "durad/run/defaultlists.h"
#include "durad/run/run.h"
#include "durad/run/version.h"
#include "durad/run/windowrules.h"
#include "durad/ui/copy_headwords.h"
#include "durad/ui/live_text.h"
#include "durad/ui/make_headwords.h"
#include "durad/ui/make_lists.h"

// The help pages are compiled into this library; a static library's resources
// must be registered by hand.
static void RegisterHelpPages() { Q_INIT_RESOURCE(durad_help); }

namespace durad {
namespace {

// Written as soon as a folder is chosen, not with the options at closing. Initialise reads the
// same key, so a new name for it would lose the folder the user has chosen.
constexpr const char* kListsFolderKey = "listsFolder";

}  // namespace

// Turns "name|pattern" pairs into Qt's filter string. "Text Files|*.txt|All files (*.*)|*.*"
// becomes "Text Files (*.txt);;All files (*)".
QString QtFilter(const std::string& filter) {
  const QStringList parts = QString::fromStdString(filter).split('|');
  QStringList out;
  // Steps by pairs. A last name without a pattern is dropped, and an empty filter, which splits
  // into a single empty part, gives an empty result.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString name = parts[i];
    // A name may show its pattern already, as "All files (*.*)" does; it is cut there because the
    // pattern is added again below.
    const qsizetype paren = name.indexOf(" (");
    if (paren >= 0) name.truncate(paren);
    QString pattern = parts[i + 1];
    // As a wildcard "*.*" asks for a dot in the name, so a file without an extension would be
    // hidden; "*" takes them all. Qt separates the patterns of one filter by spaces where the
    // source has semicolons.
    pattern.replace("*.*", "*");
    out << name + " (" + pattern.replace(';', ' ') + ")";
  }
  return out.join(";;");
}

// The order matters: BuildControls makes Messages and Tabs, and BuildMenu hands Tabs to the text
// panes. The size and place set at the end are those of a first start; RestoreSettings replaces
// them when a geometry was saved.
Tmain_screen::Tmain_screen(QWidget* parent) : QMainWindow(parent) {
  RegisterHelpPages();
  setObjectName("main_screen");
  setWindowTitle("Durad");
  auto* client = new QWidget(this);
  setCentralWidget(client);
  BuildControls(client);
  BuildMenu();
  ConnectChecks();
  Messages->CloseOnEscapeIn(this);
  statusBar()->showMessage(QString("Version ") + kVersion);
  statusBar()->setSizeGripEnabled(false);
  RunProgress = vp::AddRunProgress(statusBar());
  CancelRun = vp::AddCancelButton(
      statusBar(), "Stop the run: no results are written and the earlier results file is kept", &cancelRequested_);
  const vp::UiScale S(client);
  resize(S(920), S(580));
  vp::CentreOnScreen(this);
  sinceRepaint_.start();
}

Tmain_screen::~Tmain_screen() = default;

// Shows what lists_ says at the moment, so it is called once lists_ is filled, as UseListsFolder
// does. The tooltip tells whether the number counts the user's folder or the default lists.
void Tmain_screen::ShowListsFound() {
  ListsFound->setText(QString("of %1").arg(lists_.held));
  ListsFound->setToolTip(QString("The lists, BASEWRD1.txt on, that %1 holds (File > Choose Lists Folder)")
                             .arg(lists_.defaults ? "the default lists' folder" : "the lists folder"));
}

// The folder is the remembered one if it still exists, else one already set in listsFolder_, else
// the current directory.
void Tmain_screen::Initialise() {
  const std::string remembered = vp::ToFileName(QSettings().value(kListsFolderKey).toString());
  // Set before UseListsFolder, which reads it: a chosen folder is never replaced by the default
  // lists. A remembered folder that has since gone counts as not chosen, so the defaults may stand
  // in again.
  listsChosen_ = !remembered.empty() && vp::IsDirectory(remembered);
  UseListsFolder(listsChosen_ ? remembered : listsFolder_.empty() ? vp::CurrentDirWithSlash() : listsFolder_);
  if (lists_.defaults) {
    SetListCount(lists_.held);  // all of them: ten frequency lists, names and marginal words
    Messages->ShowInformation(QString("There are no lists in %1, so the texts are profiled against the %2 default "
                                      "lists. To use lists of your own: File > Choose Lists Folder…")
                                  .arg(vp::FromFileName(listsFolder_))
                                  .arg(lists_.held));
  }
  ProposeResultsFile();
}

namespace {
constexpr const char* kOptionsGroup = "options";
}  // namespace

// Each box is stored under its object name, so renaming a control's object loses its saved state.
// The learners' level is missing here because it is stored whenever it changes.
void Tmain_screen::SaveSettings() const {
  QSettings s;
  s.beginGroup(kOptionsGroup);
  for (const auto& [option, box] : boxes_) {
    if (option != Option::UseStopList) s.setValue(box->objectName(), box->isChecked());  // a stop list is chosen anew
  }
  s.setValue("BaseWrdNum", BaseWrdNum->text());
  s.setValue("TextEncoding", TextEncodingChoice->currentIndex());
  s.setValue("ListEncoding", ListEncodingChoice->currentIndex());
  s.setValue("Texts", ListFiles->Text());
  s.setValue("Results", vp::FromFileName(resultsFile_));
  // The group ends before the window's keys are written; inside it they would become
  // "options/window/..." and RestoreSettings, which reads them outside the group, would not find
  // them.
  s.endGroup();
  s.setValue("window/geometry", saveGeometry());
  s.setValue("window/tab", Tabs->currentIndex());
  s.setValue("window/split", Split->saveState());
  s.setValue("window/panels", saveState());
}

// Runs after Initialise, since the restored count is fitted to the lists found there. A key that
// was never saved leaves its control as it was built, and texts or a results file already set are
// kept.
void Tmain_screen::RestoreSettings() {
  QSettings s;
  s.beginGroup(kOptionsGroup);
  for (const auto& [option, box] : boxes_) {
    if (option != Option::UseStopList && s.contains(box->objectName())) box->setChecked(s.value(box->objectName()).toBool());
  }
  // setChecked does not emit clicked, so the handler in WireOptions that ties these two boxes has
  // not run; the rule is applied here by hand.
  Zero_base->setEnabled(Udate_Basewords->isChecked());
  if (!sortbyalpha->isChecked() && !sortbyfreq->isChecked() && !sortbyrange->isChecked()) sortnone->setChecked(true);
  // An empty answer from ParseListCount means no error. listCount_ is handed to it here because
  // setText does not emit textEdited, whose handler does the same for a typed number.
  if (const QString n = s.value("BaseWrdNum").toString(); !n.isEmpty() && ParseListCount(n.toStdString(), listCount_).empty()) {
    BaseWrdNum->setText(n);
  }
  TextEncodingChoice->setCurrentIndex(s.value("TextEncoding", TextEncodingChoice->currentIndex()).toInt());
  ListEncodingChoice->setCurrentIndex(s.value("ListEncoding", ListEncodingChoice->currentIndex()).toInt());
  if (const QString texts = s.value("Texts").toString(); !texts.isEmpty() && ListFiles->Text().isEmpty()) ListFiles->SetText(texts);
  if (const QString results = s.value("Results").toString(); !results.isEmpty() && resultsFile_.empty()) {
    resultsFile_ = vp::ToFileName(results);
    ShowResultsName(resultsFile_);
  }
  s.endGroup();
  if (s.contains("window/geometry")) restoreGeometry(s.value("window/geometry").toByteArray());
  // The saved index may be that of a text pane, which is also a tab and is not open at the start.
  // QTabWidget ignores an index it has no page for, so the current tab then stays.
  Tabs->setCurrentIndex(s.value("window/tab", 0).toInt());
  if (s.contains("window/split")) Split->restoreState(s.value("window/split").toByteArray());
  // restoreState answers false when it cannot use the saved data, so panelsPlaced_ tells whether
  // the panels really stand where the user left them.
  if (s.contains("window/panels")) panelsPlaced_ = restoreState(s.value("window/panels").toByteArray());
  // The count restored may be larger than this folder allows: 14 saved and 10 lists held gives 10.
  // The level is fitted again too, as the three Basewrd boxes may have changed above.
  FitListCount();
  ProposeResultsFile();
}

// Settings are stored before the event is passed on, while the window still has its size, tab and
// panels. File > Exit comes this way as well.
void Tmain_screen::closeEvent(QCloseEvent* event) {
  SaveSettings();
  QMainWindow::closeEvent(event);
}

// Makes `dir` the lists folder and finds the lists to use. Everything shown or limited by the
// lists follows from lists_, so it is filled first and the label, status line and count are
// brought up to date after it.
void Tmain_screen::UseListsFolder(const std::string& dir) {
  listsFolder_ = vp::WithTrailingSlash(dir);
  lists_ = {listsFolder_, BasewordFilesIn(listsFolder_), false};
  // The defaults stand in just for a folder the user did not choose, and when DefaultListsFor
  // names one. listsFolder_ keeps the folder asked for even then: the dialogs for saving results
  // and choosing lists still start there.
  if (!listsChosen_) {
    if (const std::string defaults = DefaultListsFor(listsFolder_); !defaults.empty()) lists_ = {defaults, BasewordFilesIn(defaults), true};
  }
  ShowListsFound();
  const QString shown = vp::FromFileName(lists_.folder);
  statusBar()->showMessage(QString("Version ") + kVersion + "    Lists: " +
                           (lists_.defaults ? "the default lists (" + shown + ")" : shown));
  FitListCount();
  RecheckProblem();
}

void Tmain_screen::ChooseListsFolderClick() {
  const QString dir = ChooseFolder(vp::FromFileName(listsFolder_));
  if (dir.isEmpty()) return;
  UseChosenLists(vp::ToFileName(dir));
}

// Takes a folder by the user's own decision, from the folder dialog or from the button offered
// after lists are made. listsChosen_ is set first so that UseListsFolder does not put the default
// lists in its place, even if the folder holds none.
void Tmain_screen::UseChosenLists(const std::string& dir) {
  listsChosen_ = true;
  // Fills lists_, which the next step reads. With 3 lists in use and a folder of 10, this leaves
  // the count at 3 and the step below raises it to 10; a folder without lists leaves the count
  // alone.
  UseListsFolder(dir);
  // A folder chosen is a set of lists to use: all of them.
  if (lists_.held > 0) SetListCount(lists_.held);
  QSettings().setValue(kListsFolderKey, vp::FromFileName(dir));
}

// Lowers the count to what the folder holds and never raises it: 5 with 3 lists held becomes 3,
// while 2 stays 2. When no list is held there is nothing to fit to, and the count is kept.
void Tmain_screen::FitListCount() {
  if (lists_.held > 0 && listCount_ > lists_.held) {
    SetListCount(lists_.held);
    Messages->ShowInformation(QString("%1 holds lists 1 to %2: Number of Baseword Files is %2")
                                  .arg(vp::FromFileName(lists_.folder))
                                  .arg(lists_.held));
  }
  // Needed even when the count was not lowered here: the caller may have just changed it, and the
  // level depends on it.
  FitKnownLists();
}

// The level can go up to the number of lists in use, and is held at 0, shown as "-", when none of
// the first three list boxes is checked. With 14 lists in use the range is 0 to 14, and a level of
// 20 drops to 14.
void Tmain_screen::FitKnownLists() {
  const bool anyOn = Basewrd1_on->isChecked() || Basewrd2_on->isChecked() || Basewrd3_on->isChecked();
  KnownListsChoice->setMaximum(anyOn ? std::min(listCount_, MAX_LISTS) : 0);
  // The tab's spin box merely follows here. Unblocked, setRange and setValue could emit
  // valueChanged, and the copy could be taken for a level the user chose in the tab.
  const QSignalBlocker quiet(Results->PreteachLevel);
  Results->PreteachLevel->setRange(0, KnownListsChoice->maximum());
  // Set after the range: going from 3 lists to 14, a level of 10 set first would be cut to 3.
  Results->PreteachLevel->setValue(KnownListsChoice->value());
}

// The report stands beside the results file under the same name, so NAME_durad.txt leads to
// NAME_durad.html. It is looked for on disk, so a report left by an earlier session opens too.
void Tmain_screen::OpenReportClick() {
  const std::string report = vp::ChangeExtension(resultsFile_, ".html");
  if (resultsFile_.empty() || !vp::IsFile(report)) {
    ShowMessage("No HTML report yet: check \"HTML Report\" in the Options and press Process Files (F5)");
    return;
  }
  OpenInBrowser(vp::FromFileName(report));
}

// True means that the desktop accepted the request, not that anything has appeared; OpenInBrowser
// words its note accordingly.
bool Tmain_screen::OpenUrl(const QUrl& url) { return QDesktopServices::openUrl(url); }

// Opens a file or a folder with the desktop's program, despite the name: the Results' file list
// uses it for its paths too. Each way it can fail ends with the path in the message, so the user
// can still reach it by hand.
void Tmain_screen::OpenInBrowser(const QString& file) {
  if (OpenUrl(QUrl::fromLocalFile(file))) {
    // The desktop took it, but may still start nothing: the user is told where it is.
    const QFileInfo opened(file);
    ShowNote(opened.isDir() ? "Opening the folder " + opened.fileName() + "… If nothing opens, the folder is " + file
                            : "Opening " + opened.fileName() + "… If nothing opens, the file is " + file);
    return;
  }
  const QString folder = QFileInfo(file).absolutePath();
  // When a folder itself cannot be opened, offering to show its parent would need the same file
  // manager, so this ends in an error without a button.
  if (QFileInfo(file).isDir()) {
    ShowError("No file manager could be started to show " + file + ": open it from a terminal or another program");
    return;
  }
  // The desktop has no program for it: the file is shown where it is, or at least named.
  Messages->hide();
  // `file` and `folder` are captured by value, since the button is pressed after this function has
  // returned.
  Messages->ShowWithAction("No program could be started to open " + file + ". Show it in its folder, and open it "
                           "from there with a browser or an editor.",
                           true, "Show in Folder", [this, file, folder] {
                             if (OpenUrl(QUrl::fromLocalFile(folder))) {
                               Messages->hide();
                             } else {
                               Messages->ShowError("No file manager could be started either: the file is " + file);
                             }
                           });
}

QString Tmain_screen::ChooseFolder(const QString& dir) {
  return QFileDialog::getExistingDirectory(this, "Choose Lists Folder", dir);
}

// Later steps use what earlier ones made: BuildOptionBoxes sets a callback on Results, and
// ArrangeControls and WireOptions need the boxes to exist.
void Tmain_screen::BuildControls(QWidget* c) {
  BuildTextsControls(c);
  BuildListCount(c);
  BuildOptionBoxes(c);
  ArrangeControls(c);
  WireOptions();
}

// The texts to profile, Process Files, the results file, and the Results and
// Progress tabs.
void Tmain_screen::BuildTextsControls(QWidget* c) {
  const vp::UiScale S(c);
  vp::PlaceLabel(c, "Label1", "Fi&les to process", 8, 8);
  Messages = new vp::MessageBar("&Show Log", c);
  ListFiles = new vp::FileList("ListFiles", c);
  connect(ListFiles, &vp::FileList::addRequested, this, &Tmain_screen::Open1Click);
  vp::PlaceLabel(c, "Label6", "Progress", 328, 8);
  Progress = vp::PlaceMemo(c, "Progress", 328, 32, 393, 241);
  Process_files = vp::PlaceButton(c, "Process_files", "&Process Files", 8, 288, 125, 25);
  connect(Process_files, &QPushButton::clicked, this, &Tmain_screen::Process_filesClick);
  Process_files->setShortcut(QKeySequence(Qt::Key_F5));
  Process_files->setToolTip("Profile the files of the list (F5)");
  ListFiles->list()->setToolTip(
      "The texts to profile, in this order. Add them with Add…, Ctrl+O or by dropping files here; "
      "F2 edits a path, Delete takes a text off");
  Progress->setReadOnly(true);
  Results = new ResultsView(c);
  Results->showInContext = [this](const QString& word) { ShowInContext(word); };
  Results->Files->open = [this](const QString& path) { OpenInBrowser(path); };
  Tabs = new QTabWidget(c);
  // The bar's action, Show Log, brings the Progress tab to the front, where the log is.
  connect(Messages, &vp::MessageBar::actionClicked, this, [this] { Tabs->setCurrentWidget(Progress); });
  Tabs->setObjectName("Tabs");
  // The tab is remembered by its index and 0 is the default, so Results comes first; another order
  // would change what a saved index means.
  Tabs->addTab(Results, "Results");
  // addTab moves the memo out of the window's client area into the tab, and from then on the tab
  // sets its size, not the numbers given when it was made.
  Tabs->addTab(Progress, "Progress");
  vp::PlaceLabel(c, "Label2", "File to save results in", 144, 286);
  Label4 = vp::PlaceLabel(c, "Label4", "", 144, 301);
  Label4->setMinimumWidth(S(180));
  BrowseResults = new QPushButton("&Browse…", c);
  BrowseResults->setObjectName("BrowseResults");
  BrowseResults->setToolTip("Choose the file to save results in (File > Save, Ctrl+S)");
  connect(BrowseResults, &QPushButton::clicked, this, &Tmain_screen::Save1Click);
}

// Number of Basewrd Files, with how many the lists folder holds.
void Tmain_screen::BuildListCount(QWidget* c) {
  const vp::UiScale S(c);
  QLabel* numberLabel = vp::PlaceLabel(c, "Label5", "Number of Base&word Files", 328, 286);
  BaseWrdNum = new QLineEdit("3", c);
  // With a buddy, the label's underlined letter, Alt+W, puts the cursor in this field.
  numberLabel->setBuddy(BaseWrdNum);
  BaseWrdNum->setObjectName("BaseWrdNum");
  BaseWrdNum->setMaxLength(2);
  BaseWrdNum->setGeometry(S.rect(456, 283, 24, 21));
  // Digits only; a number above the limit is said once, when the edit is left.
  BaseWrdNum->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,2}"), BaseWrdNum));
  BaseWrdNum->setToolTip("How many lists to use: BASEWRD1.txt up to this number (at most 64)");
  ListsFound = new QLabel(c);
  ListsFound->setObjectName("ListsFound");
  ListsFound->setMinimumWidth(ListsFound->fontMetrics().horizontalAdvance("of 64"));  // set after the layout is made
  ListsFound->setToolTip("How many lists, BASEWRD1.txt on, the lists folder holds (File > Choose Lists Folder)");
  // textEdited comes from typing alone, so a setText in the code, as in RestoreSettings, does not
  // lead back here. Each keystroke is parsed and fitted: with 10 lists held, typing 14 passes
  // through 1 and ends at 10.
  connect(BaseWrdNum, &QLineEdit::textEdited, this, [this](const QString& text) {
    const std::string error = ParseListCount(text.toStdString(), listCount_);
    if (!error.empty()) ShowError(QString::fromStdString(error));
    FitListCount();
  });
  connect(BaseWrdNum, &QLineEdit::editingFinished, this, [this] {
    // Two digits pass the validator up to 99, so a number such as 70 is caught here. An emptied
    // field reads as 0 and gives no error.
    if (BaseWrdNum->text().toInt() > MAX_LISTS) {
      ShowError("Number of Baseword Files: at most " + QString::number(MAX_LISTS));
    }
  });
}

// The options' boxes, placed where the first window had them; ArrangeControls
// then puts them in their panel.
void Tmain_screen::BuildOptionBoxes(QWidget* c) {
  Basewrd1_on = vp::PlaceCheckBox(c, "Basewrd1_on", "Basewrd&1 On", 8, 320, 97, true);
  Basewrd2_on = vp::PlaceCheckBox(c, "Basewrd2_on", "Basewrd&2 On", 8, 336, 97, true);
  Basewrd3_on = vp::PlaceCheckBox(c, "Basewrd3_on", "Basewrd&3 On", 8, 352, 97, true);
  Forms = vp::PlaceCheckBox(c, "Forms", "For&ms", 120, 320, 97, true);
  Writenumbers = vp::PlaceCheckBox(c, "Writenumbers", "Write N&umbers", 120, 336, 97, true);
  others = vp::PlaceCheckBox(c, "others", "List Others", 120, 352, 97, true);
  auto radio = [c](const char* name, const char* caption) {
    auto* r = new QRadioButton(caption, c);
    r->setObjectName(name);
    r->resize(r->sizeHint());  // the layout places it
    return r;
  };
  sortbyalpha = radio("sortbyalpha", "Sort B&y Alpha");
  sortbyfreq = radio("sortbyfreq", "Sort by Fre&q");
  sortbyrange = radio("sortbyrange", "Sort by Durad");
  sortnone = radio("sortnone", "None");
  // A button group is exclusive by default and does not depend on the parent widget, so the four
  // stay one choice wherever the layout puts them.
  auto* sorts = new QButtonGroup(this);
  for (QRadioButton* r : {sortbyalpha, sortbyfreq, sortbyrange, sortnone}) sorts->addButton(r);
  sortbyalpha->setChecked(true);
  BatchFiles = vp::PlaceCheckBox(c, "BatchFiles", "BatchFiles", 336, 320, 97, false);
  UseStopList = vp::PlaceCheckBox(c, "UseStopList", "Use Stop List", 336, 336, 97, false);
  Udate_Basewords = vp::PlaceCheckBox(c, "Udate_Basewords", "Update BaseWords", 448, 320, 137, false);
  Zero_base = vp::PlaceCheckBox(c, "Zero_base", "&Zero BaseWords", 464, 336, 105, false);
  // Matches Udate_Basewords, which starts unchecked: zeroing can be chosen only along with
  // updating. WireOptions and RestoreSettings keep the same rule later.
  Zero_base->setEnabled(false);
  Mark_Texts = vp::PlaceCheckBox(c, "Mark_Texts", "Mark Texts", 584, 320, 137, false);
  Overwrite = vp::PlaceCheckBox(c, "Overwrite", "Overwrite Marked Texts", 584, 336, 150, false);
  Ignore_Angle = vp::PlaceCheckBox(c, "Ignore_Angle", "Ignore '<>'", 584, 352, 137, false);
  TextEncodingChoice = vp::PlaceEncodingChoice(c, 8, 374);
  ListEncodingChoice = vp::PlaceListEncodingChoice(c, 8, 398);
  KnownListsChoice = new QSpinBox(c);
  KnownListsChoice->setObjectName("KnownLists");
  KnownListsChoice->setRange(0, MAX_LISTS);
  KnownListsChoice->setSpecialValueText("-");  // 0: no level given
  // The stored level is put in before the connections below are made, so loading it neither writes
  // it back nor calls LevelChanged.
  KnownListsChoice->setValue(QSettings().value("learners/knownLists", 0).toInt());
  connect(KnownListsChoice, &QSpinBox::valueChanged, this, [](int n) { QSettings().setValue("learners/knownLists", n); });
  // Qt calls slots in the order they were connected, so the new level is already in the settings
  // when LevelChanged runs.
  connect(KnownListsChoice, &QSpinBox::valueChanged, this, &Tmain_screen::LevelChanged);
  // The Pre-teach tab's level is this setting: chosen there, it is chosen here.
  Results->levelChosen = [this](int n) {
    KnownListsChoice->setValue(n);
    // With 3 lists in use, 5 chosen in the tab becomes 3 here. If the level was 3 already,
    // setValue emits nothing, so LevelChanged is called directly and the tab does not go on
    // showing 5.
    if (KnownListsChoice->value() != n) LevelChanged(KnownListsChoice->value());  // kept within the lists in use
  };
  KnownListsChoice->setToolTip("The lists your learners know: each text's coverage at that level, and the words "
                               "beyond it to pre-teach (in the Results, the HTML report and NAME_durad_preteach.csv)");
  HtmlReport = vp::PlaceCheckBox(c, "HtmlReport", "HTML Report", 232, 376, 97, false);
  HtmlReport->setToolTip("Also write NAME_durad.html: coverage charts and the texts coloured by list, for a browser");
  CsvTable = vp::PlaceCheckBox(c, "CsvTable", "Tidy Table (CSV)", 336, 376, 120, false);
  CsvTable->setToolTip("Also write NAME_durad.csv: one row per word type, for R, pandas or a spreadsheet");
}

// Each option box by its name, and the rules that tie boxes together.
void Tmain_screen::WireOptions() {
  // SaveSettings and RestoreSettings go through this table, so a new option box left out of it
  // would be neither saved nor restored. sortnone has no entry, as it stands for none of the three
  // sorts.
  boxes_ = {{Option::Basewrd1_on, Basewrd1_on}, {Option::Basewrd2_on, Basewrd2_on},
            {Option::Basewrd3_on, Basewrd3_on}, {Option::Forms, Forms},
            {Option::Writenumbers, Writenumbers}, {Option::others, others},
            {Option::sortbyalpha, sortbyalpha}, {Option::sortbyfreq, sortbyfreq},
            {Option::sortbyrange, sortbyrange}, {Option::BatchFiles, BatchFiles},
            {Option::UseStopList, UseStopList}, {Option::Udate_Basewords, Udate_Basewords},
            {Option::Zero_base, Zero_base}, {Option::Mark_Texts, Mark_Texts},
            {Option::Overwrite, Overwrite}, {Option::Ignore_Angle, Ignore_Angle},
            {Option::HtmlReport, HtmlReport}, {Option::CsvTable, CsvTable}};

  // Clearing Zero_base with the update keeps it from staying checked while disabled, where the
  // user could not clear it. clicked answers to the user, not to setChecked.
  connect(Udate_Basewords, &QCheckBox::clicked, this, [this](bool checked) {
    Zero_base->setEnabled(checked);
    if (!checked) Zero_base->setChecked(false);
  });
  connect(UseStopList, &QCheckBox::clicked, this, &Tmain_screen::UseStopListClick);
}

void Tmain_screen::BuildMenu() {
  QMenu* file = menuBar()->addMenu("&File");
  // A QMenu does not show the tooltips of its actions unless told to; without this, those set
  // below would not appear.
  file->setToolTipsVisible(true);
  file->addAction("&Open", this, &Tmain_screen::Open1Click)->setShortcut(QKeySequence::Open);
  file->addAction("&Save", this, &Tmain_screen::Save1Click)->setShortcut(QKeySequence::Save);
  RecentFiles = file->addMenu("&Recent Files");
  RecentFiles->setToolTipsVisible(true);
  BuildRecentMenu();
  file->addSeparator();
  file->addAction("&Move/Copy Basewords", this, &Tmain_screen::MakeNewBaseList1Click)
      ->setToolTip("Move or copy the families of a list by their counts to another list");
  file->addAction("Make &Head Word List", this, &Tmain_screen::MakeHeadWordList1Click)
      ->setToolTip("Write the headwords of a list, one a line, to a file");
  file->addAction("Make &Lists From a Corpus…", this, &Tmain_screen::MakeListsClick)
      ->setToolTip("Lists for a language that has none, made from its texts");
  file->addAction("&Choose Lists Folder…", this, &Tmain_screen::ChooseListsFolderClick)
      ->setToolTip("The folder of the lists, BASEWRD1.txt on, to profile against; remembered");
  file->addSeparator();
  file->addAction("Open H&TML Report", this, &Tmain_screen::OpenReportClick)
      ->setToolTip("The last run's HTML report, in the desktop's browser");
  file->addSeparator();
  // The keys are spelled out because the standard QKeySequence::Quit is empty on Windows.
  file->addAction("&Exit", this, &Tmain_screen::Exit1Click)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  new LiveTexts(this, file, Tabs);  // File > New Text, Paste as Text: texts written in the window
  QMenu* edit = menuBar()->addMenu("&Edit");
  edit->setToolTipsVisible(true);
  edit->addAction("&Undo Last List Change", this, &Tmain_screen::UndoListChangeClick)
      ->setToolTip("Put the lists back as they were before the last Update BaseWords, Move/Copy or Make Headword List");
  QMenu* view = menuBar()->addMenu("&View");
  view->setToolTipsVisible(true);
  BuildToolBar(view);
  QMenu* help = menuBar()->addMenu("&Help");
  help->addAction("Help", this, &Tmain_screen::Help1Click)->setShortcut(QKeySequence(Qt::Key_F1));
  help->addAction("&About Durad", this, [this] {
    vp::ShowAbout(this, "Durad", kVersion,
                  "Profiles texts against word-family lists: how much of a text each list covers, the vocabulary "
                  "a text needs, and the words to teach before reading it.");
  });
}

// No is the default branch, so an answer that is not clearly Yes or one of the "to all" buttons
// applies to this one item and leaves it alone.
Tmain_screen::EachAnswer Tmain_screen::AskForEach(const QString& text) {
  switch (QMessageBox::question(this, "Confirm", text,
                                QMessageBox::Yes | QMessageBox::No | QMessageBox::YesToAll | QMessageBox::NoToAll)) {
    case QMessageBox::Yes: return EachAnswer::Yes;
    case QMessageBox::YesToAll: return EachAnswer::YesToAll;
    case QMessageBox::NoToAll: return EachAnswer::NoToAll;
    default: return EachAnswer::No;
  }
}
// The list is empty when the dialog is cancelled. ReadOnly keeps Qt's dialog from renaming or
// deleting files or making folders.
QStringList Tmain_screen::ChooseOpenFiles(const QString& dir, const QString& filter) {
  return QFileDialog::getOpenFileNames(this, "Open", dir, filter, nullptr, QFileDialog::ReadOnly);
}

QString Tmain_screen::ChooseSaveFile(const QString& dir, const QString& filter) {
  // A Save dialog ("Save" on its button); the program asks itself before it replaces a file.
  QFileDialog dialog(this, "Save", dir, filter);
  // AnyFile lets a name be typed that does not exist yet.
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  // An empty name means that nothing was chosen, and Save1Click stops on it.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

// Picks the button's caption from the wording of the question, so the button says what it will do.
// It depends on texts written elsewhere: a question reworded past these tests gets a plain OK.
QString VerbFor(const QString& question) {
  // Line breaks and runs of spaces become single spaces and the ends are trimmed, so the tests see
  // "Overwrite?" last even when a newline follows it.
  const QString q = question.simplified();
  // Tested first, because losing a file matters more than how the question begins: "Copy the list
  // and replace the old one?" gives Replace, not Copy.
  if (q.endsWith("Overwrite?") || q.contains("replace", Qt::CaseInsensitive)) return "&Replace";
  if (q.startsWith("Undo") || q.contains(" Undo it")) return "&Undo";
  if (q.startsWith("Move ")) return "&Move";
  if (q.startsWith("Copy ")) return "&Copy";
  if (q.startsWith("Update BaseWords")) return "&Update the Lists";
  if (q.contains("fix this?")) return "&Rename";
  return "&OK";
}

bool Tmain_screen::AskOkCancel(const QString& text) {
  return vp::AskQuestion(this, "Durad", vp::MakeQuestion(text, VerbFor(text)));
}

void Tmain_screen::ShowMessage(const QString& text) { Messages->ShowInformation(text); }
void Tmain_screen::ShowError(const QString& text) { Messages->ShowError(text); }

void Tmain_screen::Open1Click() {
  // Texts are looked for where texts were last found, not in the lists' folder.
  const QString textsFolder = QSettings().value("folders/texts", vp::FromFileName(listsFolder_)).toString();
  const QStringList names =
      ChooseOpenFiles(textsFolder, QtFilter("Text Files|*.txt|Durad Files|*.dos|All files (*.*)|*.*"));
  ListFiles->Append(names);  // in the order chosen
  if (!names.isEmpty()) {
    // The dialog picks files from one folder at a time, so the first name's folder stands for them
    // all.
    QSettings().setValue("folders/texts", QFileInfo(names.first()).absolutePath());
    RememberRecent(names);
  }
}

// Keeps the ten files opened last, newest first. With A, B remembered, opening B and C gives B, A
// and then C, B, A.
void Tmain_screen::RememberRecent(const QStringList& paths) {
  QStringList recent = QSettings().value("recentFiles").toStringList();
  for (const QString& path : paths) {
    // Absolute paths make one file reached by two relative paths a single entry.
    const QString full = QFileInfo(path).absoluteFilePath();
    // Removed before it is put in front, so a file opened again moves up instead of appearing
    // twice.
    recent.removeAll(full);
    recent.prepend(full);
  }
  while (recent.size() > 10) recent.removeLast();
  // Stored before the menu is rebuilt, since BuildRecentMenu reads the list from the settings.
  QSettings().setValue("recentFiles", recent);
  BuildRecentMenu();
}

void Tmain_screen::BuildRecentMenu() {
  RecentFiles->clear();
  const QStringList recent = QSettings().value("recentFiles").toStringList();
  for (int i = 0; i < recent.size(); ++i) {
    const QString path = recent[i];
    // The digit is the entry's shortcut in the menu: 1 to 9 for the first nine, and 10 % 10 = 0
    // for the tenth. The path is captured by value because the list it came from is local.
    QAction* a = RecentFiles->addAction(QString("&%1 %2").arg((i + 1) % 10).arg(QFileInfo(path).fileName()),
                                        this, [this, path] { ListFiles->Append({path}); });
    a->setToolTip(path);
  }
  RecentFiles->setEnabled(!recent.isEmpty());
}

// Sets where the next results go; the results themselves are not written here. Cancelling, a
// refused folder or an empty answer from ChooseResultsFile leaves the earlier name in force.
void Tmain_screen::Save1Click() {
  const QString chosen =
      ChooseSaveFile(vp::FromFileName(listsFolder_), QtFilter("Results Files|*_durad.txt|All files (*.*)|*.*"));
  if (chosen.isEmpty()) return;
  // A folder the results cannot go to is refused now, not when the run ends.
  const std::string problem = ResultsFileProblem(ResultsNameFromChoice(vp::ToFileName(chosen)));
  if (!problem.empty()) {
    ShowError(vp::FromFileName(problem));
    return;
  }
  if (std::string name = ChooseResultsFile(*this, vp::ToFileName(chosen)); !name.empty()) {
    resultsFile_ = std::move(name);
    ProposeResultsFile();
    RecheckProblem();
  }
}

// True means refused, with the reason already shown. The tools that change lists in place ask this
// before anything else, so no dialog opens over the default lists.
bool Tmain_screen::RefuseDefaultLists(const QString& tool) {
  if (!lists_.defaults) return false;
  Messages->hide();
  ShowError(tool + " would change the default lists, which are everyone's: copy " + vp::FromFileName(lists_.folder) +
            " into a folder of your own and choose it with File > Choose Lists Folder…");
  return true;
}

void Tmain_screen::ShowToolOutcome(int linesBefore) {
  // The tool's last line says what it did; an error is in the bar already.
  for (int i = ProgressLineCount() - 1; i >= linesBefore; --i) {
    const std::string line = vp::Trim(ProgressLine(i));
    if (line.empty()) continue;
    // rfind with position 0 tests whether the line starts with "ERROR".
    if (line.rfind("ERROR", 0) != 0) Messages->ShowInformation(vp::FromProgressText(line));
    return;
  }
}

void Tmain_screen::MakeNewBaseList1Click() {
  if (RefuseDefaultLists("Move/Copy Basewords")) return;
  Messages->hide();
  // Counted before the dialog opens, as the tool writes its lines while the dialog is up.
  const int before = ProgressLineCount();
  TFormCopyHeadwords dialog(ListTools(), ToolsConfirm(), this);
  if (dialog.exec() == QDialog::Accepted) ShowToolOutcome(before);
}

void Tmain_screen::MakeHeadWordList1Click() {
  if (RefuseDefaultLists("Make Head Word List")) return;
  Messages->hide();
  const int before = ProgressLineCount();
  TMakeHeadWord dialog(ListTools(), this);
  if (dialog.exec() == QDialog::Accepted) ShowToolOutcome(before);
}

void Tmain_screen::MakeListsClick() {
  // The lists are made with the folder's character classes, as a run reads them.
  const vp::CharClassTable classes = vp::LoadCharClassFile(vp::FindInDir(listsFolder_, "durad.txt"), vp::DefaultClasses::Durad,
                                                           vp::ChosenEncoding(ListEncodingChoice));
  TMakeLists dialog(classes, vp::FromFileName(listsFolder_), this);
  dialog.exec();
  // The folder, not the dialog's result, tells whether lists were made.
  if (dialog.MadeFolder.isEmpty()) return;
  const std::string made = vp::ToFileName(dialog.MadeFolder);
  Messages->ShowWithAction(QString("%1 lists were made in %2.").arg(BasewordFilesIn(vp::WithTrailingSlash(made))).arg(dialog.MadeFolder),
                           false, "Use These Lists Now", [this, made] {
                             // The switch comes first, so that the message reads the new lists_,
                             // and so that it is the last thing shown, after any note from fitting
                             // the count.
                             UseChosenLists(made);
                             Messages->ShowInformation(QString("The texts are now profiled against the %1 lists of %2")
                                                           .arg(lists_.held)
                                                           .arg(vp::FromFileName(lists_.folder)));
                           });
}

void Tmain_screen::Help1Click() { vp::HelpWindow::ShowFor(this, "Durad Help", ":/help/durad.html"); }

// close() goes through closeEvent, where the settings are saved.
void Tmain_screen::Exit1Click() { close(); }

void Tmain_screen::UndoListChangeClick() {
  if (RefuseDefaultLists("Undo Last List Change")) return;
  Messages->hide();
  try {
    // The question reaches the user through AskOkCancel, so VerbFor labels the button from its
    // wording.
    const bool undone = UndoLastListChange(ListTools(), [this](const std::string& text) { return AskOkCancel(vp::MessageText(text)); });
    // What the log says of it, in the bar: nothing to undo, or what was put back.
    for (int i = ProgressLineCount() - 1; i >= 0; --i) {
      const std::string line = vp::Trim(ProgressLine(i));
      if (line.empty()) continue;
      // An undo the user declined shows nothing in the bar, unless the log's last line starts with
      // "No change".
      if (undone || line.rfind("No change", 0) == 0) Messages->ShowInformation(vp::FromProgressText(line));
      break;
    }
  } catch (const vp::IoError& e) {
    // A file that cannot be read or written while undoing ends as a message in the bar, not as an
    // exception leaving a menu handler.
    ShowError(vp::MessageText(vp::DisplayName(e.what())));
  }
}

}  // namespace durad
