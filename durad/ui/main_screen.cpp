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
#include "common/ui/scale.h"
#include "durad/run/run.h"
#include "durad/run/version.h"
#include "durad/run/windowrules.h"
#include "durad/ui/copy_headwords.h"
#include "durad/ui/make_headwords.h"
#include "durad/ui/make_lists.h"

// The help pages are compiled into this library; a static library's resources
// must be registered by hand.
static void RegisterHelpPages() { Q_INIT_RESOURCE(durad_help); }

namespace durad {
namespace {

constexpr const char* kListsFolderKey = "listsFolder";

}  // namespace

QString QtFilter(const std::string& filter) {
  const QStringList parts = QString::fromStdString(filter).split('|');
  QStringList out;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString name = parts[i];
    const qsizetype paren = name.indexOf(" (");
    if (paren >= 0) name.truncate(paren);
    QString pattern = parts[i + 1];
    pattern.replace("*.*", "*");
    out << name + " (" + pattern.replace(';', ' ') + ")";
  }
  return out.join(";;");
}

Tmain_screen::Tmain_screen(QWidget* parent) : QMainWindow(parent) {
  RegisterHelpPages();
  setObjectName("main_screen");
  setWindowTitle("Durad");
  auto* client = new QWidget(this);
  setCentralWidget(client);
  BuildControls(client);
  BuildMenu();
  statusBar()->showMessage(QString("Version ") + kVersion);
  statusBar()->setSizeGripEnabled(false);
  RunProgress = vp::AddRunProgress(statusBar());
  CancelRun = vp::AddCancelButton(
      statusBar(), "Stop the run: no results are written and the earlier results file is kept", &cancelRequested_);
  const vp::UiScale S(client);
  resize(S(760), S(520));
  vp::CentreOnScreen(this);
  sinceRepaint_.start();
}

Tmain_screen::~Tmain_screen() = default;

void Tmain_screen::ShowListsFound() {
  ListsFound->setText(QString("of %1").arg(BasewordFilesIn(listsFolder_)));
}

void Tmain_screen::Initialise() {
  if (listsFolder_.empty()) listsFolder_ = vp::CurrentDirWithSlash();
  ShowListsFound();
  const std::string remembered = vp::ToFileName(QSettings().value(kListsFolderKey).toString());
  if (!remembered.empty() && vp::IsDirectory(remembered)) UseListsFolder(remembered);
}

namespace {
constexpr const char* kOptionsGroup = "options";
}  // namespace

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
  s.endGroup();
  s.setValue("window/geometry", saveGeometry());
  s.setValue("window/tab", Tabs->currentIndex());
  s.setValue("window/split", Split->saveState());
}

void Tmain_screen::RestoreSettings() {
  QSettings s;
  s.beginGroup(kOptionsGroup);
  for (const auto& [option, box] : boxes_) {
    if (option != Option::UseStopList && s.contains(box->objectName())) box->setChecked(s.value(box->objectName()).toBool());
  }
  Zero_base->setEnabled(Udate_Basewords->isChecked());
  if (!sortbyalpha->isChecked() && !sortbyfreq->isChecked() && !sortbyrange->isChecked()) sortnone->setChecked(true);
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
  Tabs->setCurrentIndex(s.value("window/tab", 0).toInt());
  if (s.contains("window/split")) Split->restoreState(s.value("window/split").toByteArray());
}

void Tmain_screen::closeEvent(QCloseEvent* event) {
  SaveSettings();
  QMainWindow::closeEvent(event);
}

void Tmain_screen::UseListsFolder(const std::string& dir) {
  listsFolder_ = vp::WithTrailingSlash(dir);
  ShowListsFound();
  statusBar()->showMessage(QString("Version ") + kVersion + "    Lists: " + vp::FromFileName(listsFolder_));
}

void Tmain_screen::ChooseListsFolderClick() {
  const QString dir = ChooseFolder(vp::FromFileName(listsFolder_));
  if (dir.isEmpty()) return;
  UseListsFolder(vp::ToFileName(dir));
  QSettings().setValue(kListsFolderKey, dir);
}

void Tmain_screen::OpenReportClick() {
  const std::string report = vp::ChangeExtension(resultsFile_, ".html");
  if (resultsFile_.empty() || !vp::IsFile(report)) {
    ShowMessage("No HTML report yet: check \"HTML Report\" and press Process Files");
    return;
  }
  OpenInBrowser(vp::FromFileName(report));
}

void Tmain_screen::OpenInBrowser(const QString& file) {
  if (!QDesktopServices::openUrl(QUrl::fromLocalFile(file))) {
    ShowError("No program could be started to open " + file + ". Open it from the file manager or a browser.");
  }
}

QString Tmain_screen::ChooseFolder(const QString& dir) {
  return QFileDialog::getExistingDirectory(this, "Choose Lists Folder", dir);
}

void Tmain_screen::BuildControls(QWidget* c) {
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
  Results->Files->open = [this](const QString& path) { OpenInBrowser(path); };
  Tabs = new QTabWidget(c);
  connect(Messages, &vp::MessageBar::actionClicked, this, [this] { Tabs->setCurrentWidget(Progress); });
  Tabs->setObjectName("Tabs");
  Tabs->addTab(Progress, "Progress");
  Tabs->addTab(Results, "Results");
  vp::PlaceLabel(c, "Label2", "File to save results in", 144, 286);
  Label4 = vp::PlaceLabel(c, "Label4", "", 144, 301);
  Label4->setMinimumWidth(S(180));
  BrowseResults = new QPushButton("&Browse…", c);
  BrowseResults->setObjectName("BrowseResults");
  BrowseResults->setToolTip("Choose the file to save results in (File > Save, Ctrl+S)");
  connect(BrowseResults, &QPushButton::clicked, this, &Tmain_screen::Save1Click);
  QLabel* numberLabel = vp::PlaceLabel(c, "Label5", "Number of Base&word Files", 328, 286);
  BaseWrdNum = new QLineEdit("3", c);
  numberLabel->setBuddy(BaseWrdNum);
  BaseWrdNum->setObjectName("BaseWrdNum");
  BaseWrdNum->setMaxLength(2);
  BaseWrdNum->setGeometry(S.rect(456, 283, 24, 21));
  // Digits only; a number above the limit is said once, when the edit is left.
  BaseWrdNum->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,2}"), BaseWrdNum));
  BaseWrdNum->setToolTip("How many lists to use: BASEWRD1.txt up to this number (at most 64)");
  ListsFound = new QLabel(c);
  ListsFound->setObjectName("ListsFound");
  ListsFound->setToolTip("How many lists, BASEWRD1.txt on, the lists folder holds (File > Choose Lists Folder)");
  connect(BaseWrdNum, &QLineEdit::textEdited, this, [this](const QString& text) {
    const std::string error = ParseListCount(text.toStdString(), listCount_);
    if (!error.empty()) ShowError(QString::fromStdString(error));
  });
  connect(BaseWrdNum, &QLineEdit::editingFinished, this, [this] {
    if (BaseWrdNum->text().toInt() > MAX_LISTS) {
      ShowError("Number of Baseword Files: at most " + QString::number(MAX_LISTS));
    }
  });

  Basewrd1_on = vp::PlaceCheckBox(c, "Basewrd1_on", "Basewrd&1 On", 8, 320, 97, true);
  Basewrd2_on = vp::PlaceCheckBox(c, "Basewrd2_on", "Basewrd&2 On", 8, 336, 97, true);
  Basewrd3_on = vp::PlaceCheckBox(c, "Basewrd3_on", "Basewrd&3 On", 8, 352, 97, true);
  Forms = vp::PlaceCheckBox(c, "Forms", "F&orms", 120, 320, 97, true);
  Writenumbers = vp::PlaceCheckBox(c, "Writenumbers", "Wr&ite Numbers", 120, 336, 97, true);
  others = vp::PlaceCheckBox(c, "others", "List O&thers", 120, 352, 97, true);
  auto radio = [c](const char* name, const char* caption) {
    auto* r = new QRadioButton(caption, c);
    r->setObjectName(name);
    r->resize(r->sizeHint());  // the layout places it
    return r;
  };
  sortbyalpha = radio("sortbyalpha", "Sort B&y Alpha");
  sortbyfreq = radio("sortbyfreq", "Sort by Fre&q");
  sortbyrange = radio("sortbyrange", "Sort by &Durad");
  sortnone = radio("sortnone", "&None");
  auto* sorts = new QButtonGroup(this);
  for (QRadioButton* r : {sortbyalpha, sortbyfreq, sortbyrange, sortnone}) sorts->addButton(r);
  sortbyalpha->setChecked(true);
  BatchFiles = vp::PlaceCheckBox(c, "BatchFiles", "Bat&chFiles", 336, 320, 97, false);
  UseStopList = vp::PlaceCheckBox(c, "UseStopList", "Use Stop Lis&t", 336, 336, 97, false);
  Udate_Basewords = vp::PlaceCheckBox(c, "Udate_Basewords", "Up&date BaseWords", 448, 320, 137, false);
  Zero_base = vp::PlaceCheckBox(c, "Zero_base", "&Zero BaseWords", 464, 336, 105, false);
  Zero_base->setEnabled(false);
  Mark_Texts = vp::PlaceCheckBox(c, "Mark_Texts", "Mark Te&xts", 584, 320, 137, false);
  Overwrite = vp::PlaceCheckBox(c, "Overwrite", "O&verwrite Marked Texts", 584, 336, 150, false);
  Ignore_Angle = vp::PlaceCheckBox(c, "Ignore_Angle", "I&gnore '<>'", 584, 352, 137, false);
  TextEncodingChoice = vp::PlaceEncodingChoice(c, 8, 374);
  ListEncodingChoice = vp::PlaceListEncodingChoice(c, 8, 398);
  KnownListsChoice = new QSpinBox(c);
  KnownListsChoice->setObjectName("KnownLists");
  KnownListsChoice->setRange(0, MAX_LISTS);
  KnownListsChoice->setSpecialValueText("-");  // 0: no level given
  KnownListsChoice->setValue(QSettings().value("learners/knownLists", 0).toInt());
  connect(KnownListsChoice, &QSpinBox::valueChanged, this, [](int n) { QSettings().setValue("learners/knownLists", n); });
  KnownListsChoice->setToolTip("The lists your learners know: each text's coverage at that level, and the words "
                               "beyond it to pre-teach (in the Results, the HTML report and NAME_durad_preteach.csv)");
  HtmlReport = vp::PlaceCheckBox(c, "HtmlReport", "HT&ML Report", 232, 376, 97, false);
  HtmlReport->setToolTip("Also write NAME_durad.html: coverage charts and the texts coloured by list, for a browser");
  CsvTable = vp::PlaceCheckBox(c, "CsvTable", "Tidy Table (CS&V)", 336, 376, 120, false);
  CsvTable->setToolTip("Also write NAME_durad.csv: one row per word type, for R, pandas or a spreadsheet");

  ArrangeControls(c);

  boxes_ = {{Option::Basewrd1_on, Basewrd1_on}, {Option::Basewrd2_on, Basewrd2_on},
            {Option::Basewrd3_on, Basewrd3_on}, {Option::Forms, Forms},
            {Option::Writenumbers, Writenumbers}, {Option::others, others},
            {Option::sortbyalpha, sortbyalpha}, {Option::sortbyfreq, sortbyfreq},
            {Option::sortbyrange, sortbyrange}, {Option::BatchFiles, BatchFiles},
            {Option::UseStopList, UseStopList}, {Option::Udate_Basewords, Udate_Basewords},
            {Option::Zero_base, Zero_base}, {Option::Mark_Texts, Mark_Texts},
            {Option::Overwrite, Overwrite}, {Option::Ignore_Angle, Ignore_Angle},
            {Option::HtmlReport, HtmlReport}, {Option::CsvTable, CsvTable}};

  connect(Udate_Basewords, &QCheckBox::clicked, this, [this](bool checked) {
    Zero_base->setEnabled(checked);
    if (!checked) Zero_base->setChecked(false);
  });
  connect(UseStopList, &QCheckBox::clicked, this, &Tmain_screen::UseStopListClick);
}

// The controls in layouts that resize: the two boxes of text grow with the
// window, the options sit in titled groups below them.
void Tmain_screen::ArrangeControls(QWidget* c) {
  // The message bar; below it a splitter of the texts and results (above)
  // and the options (below, scrolling when the window is small).
  auto* outer = new QVBoxLayout(c);
  outer->setContentsMargins(6, 4, 6, 2);
  outer->addWidget(Messages);
  Split = new QSplitter(Qt::Vertical, c);
  Split->setObjectName("MainSplit");
  Split->setChildrenCollapsible(false);
  outer->addWidget(Split, 1);
  auto* top = new QWidget(Split);
  auto* grid = new QGridLayout(top);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->addWidget(c->findChild<QLabel*>("Label1"), 1, 0);
  c->findChild<QLabel*>("Label6")->hide();  // the tab of the Progress memo bears its caption
  c->findChild<QLabel*>("Label1")->setBuddy(ListFiles->list());
  grid->addWidget(ListFiles, 2, 0);
  grid->addWidget(Tabs, 1, 1, 2, 1);
  grid->setColumnStretch(0, 2);  // the list shows short names; the results need the room
  grid->setColumnStretch(1, 5);
  grid->setRowStretch(2, 1);

  auto* runRow = new QHBoxLayout;
  const vp::UiScale S(c);
  Process_files->setMinimumSize(S(125), S(25));
  Zero_base->setContentsMargins(S(16), 0, 0, 0);  // under Update BaseWords, which it goes with
  runRow->addWidget(Process_files);
  auto* results = new QVBoxLayout;
  results->addWidget(c->findChild<QLabel*>("Label2"));
  results->addWidget(Label4);
  runRow->addLayout(results, 1);
  runRow->addWidget(BrowseResults);
  // A long results path is cut in the window; its tooltip holds it whole.
  Label4->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  grid->addLayout(runRow, 3, 0, 1, 2);

  auto group = [](const QString& title, std::initializer_list<QWidget*> widgets) {
    auto* box = new QGroupBox(title);
    auto* column = new QVBoxLayout(box);
    for (QWidget* w : widgets) column->addWidget(w);
    column->addStretch(1);
    return box;
  };
  auto* number = new QWidget;
  auto* numberRow = new QHBoxLayout(number);
  numberRow->setContentsMargins(0, 0, 0, 0);
  numberRow->addWidget(c->findChild<QLabel*>("Label5"));
  numberRow->addWidget(BaseWrdNum);
  numberRow->addWidget(ListsFound);
  BaseWrdNum->setFixedWidth(BaseWrdNum->fontMetrics().horizontalAdvance("000") + 12);
  // Each label above its choice: the options then fit a narrow screen.
  auto* encoding = new QWidget;
  auto* encodingRow = new QVBoxLayout(encoding);
  encodingRow->setSpacing(1);
  encodingRow->setContentsMargins(0, 0, 0, 0);
  encodingRow->addWidget(c->findChild<QLabel*>("TextEncodingLabel"));
  encodingRow->addWidget(TextEncodingChoice);
  auto* listEncoding = new QWidget;
  auto* listEncodingRow = new QVBoxLayout(listEncoding);
  listEncodingRow->setSpacing(1);
  listEncodingRow->setContentsMargins(0, 0, 0, 0);
  listEncodingRow->addWidget(c->findChild<QLabel*>("ListEncodingLabel"));
  listEncodingRow->addWidget(ListEncodingChoice);
  auto* learners = new QWidget;
  auto* learnersRow = new QHBoxLayout(learners);
  learnersRow->setContentsMargins(0, 0, 0, 0);
  auto* learnersLabel = new QLabel("Learners &know lists 1 to");
  learnersLabel->setBuddy(KnownListsChoice);
  learnersRow->addWidget(learnersLabel);
  learnersRow->addWidget(KnownListsChoice);
  KnownListsChoice->setFixedWidth(KnownListsChoice->sizeHint().width());
  auto* groups = new QHBoxLayout;
  groups->addWidget(group("Lists", {Basewrd1_on, Basewrd2_on, Basewrd3_on, number, learners}));
  groups->addWidget(group("Report contents", {Forms, Writenumbers, others, HtmlReport, CsvTable}));
  groups->addWidget(group("Sort order", {sortbyalpha, sortbyfreq, sortbyrange, sortnone}));
  groups->addWidget(group("Run options", {BatchFiles, UseStopList, Ignore_Angle, encoding, listEncoding}));
  groups->addWidget(group("Baseword updates", {Udate_Basewords, Zero_base}));
  groups->addWidget(group("Marked texts", {Mark_Texts, Overwrite}));
  auto* options = new QWidget;
  groups->setContentsMargins(0, 0, 0, 0);
  groups->setSpacing(S(4));
  options->setLayout(groups);
  auto* scroll = new QScrollArea(Split);
  scroll->setObjectName("Options");
  scroll->setWidget(options);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setFocusPolicy(Qt::NoFocus);
  Split->addWidget(top);
  Split->addWidget(scroll);
  Split->setStretchFactor(0, 1);
  Split->setStretchFactor(1, 0);
  // The options whole at first; the user may give the results more room.
  Split->setSizes({1000, options->sizeHint().height() + 2});

  const std::pair<QWidget*, const char*> tips[] = {
      {Basewrd1_on, "Use list 1 (BASEWRD1.txt)"}, {Basewrd2_on, "Use list 2 (BASEWRD2.txt)"},
      {Basewrd3_on, "Use list 3 (BASEWRD3.txt)"},
      {Forms, "List the word forms (types) found in each list"},
      {Writenumbers, "Give each listed word its range, its frequency and its count in each text"},
      {others, "List the words found in no list"},
      {sortbyalpha, "List the words alphabetically"}, {sortbyfreq, "List the most frequent words first"},
      {sortbyrange, "List first the words that occur in the most texts"},
      {sortnone, "List the words in the order the store holds them (no sort)"},
      {BatchFiles, "One results file for each text, named after it, beside the text"},
      {UseStopList, "Leave out the words of a stop list you choose (one word a line)"},
      {Ignore_Angle, "Skip <...> tags between words (HTML, XML)"},
      {Udate_Basewords, "Add this run's counts to the words of the lists"},
      {Zero_base, "With Update BaseWords: replace the old counts instead of adding to them"},
      {Mark_Texts, "Write a copy of each text (.mrk) with each word marked with its list"},
      {Overwrite, "Replace existing marked copies without asking"}};
  for (const auto& [widget, tip] : tips) widget->setToolTip(tip);

  // Tab goes down the file list and its buttons, to Process Files, then through
  // the groups from left to right, then to the progress and the results.
  QWidget* const order[] = {ListFiles->list(), ListFiles->AddButton, ListFiles->RemoveButton, ListFiles->ClearButton,
                            ListFiles->UpButton, ListFiles->DownButton, Process_files, BaseWrdNum, KnownListsChoice, Basewrd1_on,
                            Basewrd2_on, Basewrd3_on, Forms, Writenumbers, others, HtmlReport, CsvTable, sortbyalpha,
                            sortbyfreq, sortbyrange, sortnone, BatchFiles, UseStopList, Ignore_Angle, TextEncodingChoice, ListEncodingChoice,
                            Udate_Basewords, Zero_base, Mark_Texts, Overwrite, Tabs};
  for (std::size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
}

void Tmain_screen::BuildMenu() {
  QMenu* file = menuBar()->addMenu("&File");
  file->addAction("&Open", this, &Tmain_screen::Open1Click)->setShortcut(QKeySequence::Open);
  file->addAction("&Save", this, &Tmain_screen::Save1Click)->setShortcut(QKeySequence::Save);
  RecentFiles = file->addMenu("&Recent Files");
  RecentFiles->setToolTipsVisible(true);
  BuildRecentMenu();
  file->addAction("Move/Copy Basewords", this, &Tmain_screen::MakeNewBaseList1Click);
  file->addAction("Make Head Word List", this, &Tmain_screen::MakeHeadWordList1Click);
  file->addAction("Make Lists From a Corpus…", this, &Tmain_screen::MakeListsClick)
      ->setToolTip("Lists for a language that has none, made from its texts");
  file->addAction("Choose Lists Folder…", this, &Tmain_screen::ChooseListsFolderClick);
  file->addAction("Open HTML Report", this, &Tmain_screen::OpenReportClick);
  file->addAction("&Exit", this, &Tmain_screen::Exit1Click)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  QMenu* edit = menuBar()->addMenu("&Edit");
  edit->addAction("&Undo Last List Change", this, &Tmain_screen::UndoListChangeClick)
      ->setToolTip("Put the lists back as they were before the last Update BaseWords, Move/Copy or Make Headword List");
  QMenu* help = menuBar()->addMenu("&Help");
  help->addAction("Help", this, &Tmain_screen::Help1Click)->setShortcut(QKeySequence(Qt::Key_F1));
  help->addAction("&About Durad", this, [this] {
    vp::ShowAbout(this, "Durad", kVersion,
                  "Profiles texts against word-family lists: how much of a text each list covers, the vocabulary "
                  "a text needs, and the words to teach before reading it.");
  });
}

Tmain_screen::EachAnswer Tmain_screen::AskForEach(const QString& text) {
  switch (QMessageBox::question(this, "Confirm", text,
                                QMessageBox::Yes | QMessageBox::No | QMessageBox::YesToAll | QMessageBox::NoToAll)) {
    case QMessageBox::Yes: return EachAnswer::Yes;
    case QMessageBox::YesToAll: return EachAnswer::YesToAll;
    case QMessageBox::NoToAll: return EachAnswer::NoToAll;
    default: return EachAnswer::No;
  }
}
QStringList Tmain_screen::ChooseOpenFiles(const QString& dir, const QString& filter) {
  return QFileDialog::getOpenFileNames(this, "Open", dir, filter, nullptr, QFileDialog::ReadOnly);
}

QString Tmain_screen::ChooseSaveFile(const QString& dir, const QString& filter) {
  // A Save dialog ("Save" on its button); the program asks itself before it replaces a file.
  QFileDialog dialog(this, "Save", dir, filter);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

bool Tmain_screen::AskOkCancel(const QString& text) {
  return QMessageBox::question(this, "Confirm", text, QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

void Tmain_screen::ShowMessage(const QString& text) { QMessageBox::information(this, "Durad", text); }
void Tmain_screen::ShowError(const QString& text) { Messages->ShowError(text); }

void Tmain_screen::Open1Click() {
  // Texts are looked for where texts were last found, not in the lists' folder.
  const QString textsFolder = QSettings().value("folders/texts", vp::FromFileName(listsFolder_)).toString();
  const QStringList names =
      ChooseOpenFiles(textsFolder, QtFilter("Text Files|*.txt|Durad Files|*.dos|All files (*.*)|*.*"));
  QStringList reversed;
  for (auto it = names.crbegin(); it != names.crend(); ++it) reversed << *it;
  ListFiles->Append(reversed);
  if (!names.isEmpty()) {
    QSettings().setValue("folders/texts", QFileInfo(names.first()).absolutePath());
    RememberRecent(names);
  }
}

void Tmain_screen::RememberRecent(const QStringList& paths) {
  QStringList recent = QSettings().value("recentFiles").toStringList();
  for (const QString& path : paths) {
    const QString full = QFileInfo(path).absoluteFilePath();
    recent.removeAll(full);
    recent.prepend(full);
  }
  while (recent.size() > 10) recent.removeLast();
  QSettings().setValue("recentFiles", recent);
  BuildRecentMenu();
}

void Tmain_screen::BuildRecentMenu() {
  RecentFiles->clear();
  const QStringList recent = QSettings().value("recentFiles").toStringList();
  for (int i = 0; i < recent.size(); ++i) {
    const QString path = recent[i];
    QAction* a = RecentFiles->addAction(QString("&%1 %2").arg((i + 1) % 10).arg(QFileInfo(path).fileName()),
                                        this, [this, path] { ListFiles->Append({path}); });
    a->setToolTip(path);
  }
  RecentFiles->setEnabled(!recent.isEmpty());
}

void Tmain_screen::Save1Click() {
  const QString chosen =
      ChooseSaveFile(vp::FromFileName(listsFolder_), QtFilter("Results Files|*_durad.txt|All files (*.*)|*.*"));
  if (chosen.isEmpty()) return;
  if (std::string name = ChooseResultsFile(*this, vp::ToFileName(chosen)); !name.empty()) resultsFile_ = std::move(name);
}

void Tmain_screen::MakeNewBaseList1Click() {
  TFormCopyHeadwords dialog(ListTools(), ToolsConfirm(), this);
  dialog.exec();
}

void Tmain_screen::MakeHeadWordList1Click() {
  TMakeHeadWord dialog(ListTools(), this);
  dialog.exec();
}

void Tmain_screen::MakeListsClick() {
  // The lists are made with the folder's character classes, as a run reads them.
  const vp::CharClassTable classes = vp::LoadCharClassFile(vp::FindInDir(listsFolder_, "durad.txt"), vp::DefaultClasses::Durad,
                                                           vp::ChosenEncoding(ListEncodingChoice));
  TMakeLists dialog(classes, vp::FromFileName(listsFolder_), this);
  dialog.exec();
}

void Tmain_screen::Help1Click() { vp::HelpWindow::ShowFor(this, "Durad Help", ":/help/durad.html"); }

void Tmain_screen::Exit1Click() { close(); }

void Tmain_screen::UndoListChangeClick() {
  Messages->hide();
  try {
    const bool undone = UndoLastListChange(ListTools(), [this](const std::string& text) { return AskOkCancel(vp::MessageText(text)); });
    // What the log says of it, in the bar: nothing to undo, or what was put back.
    for (int i = ProgressLineCount() - 1; i >= 0; --i) {
      const std::string line = vp::Trim(ProgressLine(i));
      if (line.empty()) continue;
      if (undone || line.rfind("No change", 0) == 0) Messages->ShowInformation(vp::FromProgressText(line));
      break;
    }
  } catch (const vp::IoError& e) {
    ShowError(vp::MessageText(vp::DisplayName(e.what())));
  }
}

}  // namespace durad
