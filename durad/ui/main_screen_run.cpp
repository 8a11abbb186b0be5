// The window's side of a run: the request made from its controls, the run's
// progress, questions and messages, and its result shown.
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QDir>
#include <QFileDialog>
#include <QMenuBar>
#include <QLocale>
#include <QMessageBox>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QSignalBlocker>
#include <QTimer>

#include "common/files.h"
#include "common/pipeline.h"
#include "common/text.h"
#include "common/textio.h"
#include "common/ui/encodingchoice.h"
#include "common/ui/inputblocker.h"
#include "common/ui/placement.h"
#include "common/ui/qtext.h"
#include "durad/run/concordance_run.h"
#include "durad/run/run.h"
#include "durad/run/windowrules.h"
#include "common/ui/placement.h"
#include "durad/ui/main_screen.h"

namespace durad {

RunRequest Tmain_screen::Request() const {
  RunRequest request;
  RunSettings& s = request.settings;
  s.writeNumbers = OptionState(Option::Writenumbers);
  s.listOthers = OptionState(Option::others);
  s.base1On = OptionState(Option::Basewrd1_on);
  s.base2On = OptionState(Option::Basewrd2_on);
  s.base3On = OptionState(Option::Basewrd3_on);
  s.markTexts = OptionState(Option::Mark_Texts);
  s.overwriteMarked = OptionState(Option::Overwrite);
  s.updateBasewords = OptionState(Option::Udate_Basewords);
  s.zeroBasewords = OptionState(Option::Zero_base);
  s.forms = OptionState(Option::Forms);
  s.batchFiles = OptionState(Option::BatchFiles);
  s.useStopList = OptionState(Option::UseStopList);
  s.ignoreAngle = OptionState(Option::Ignore_Angle);
  s.sortByAlpha = OptionState(Option::sortbyalpha);
  s.sortByFreq = OptionState(Option::sortbyfreq);
  s.sortByRange = OptionState(Option::sortbyrange);
  s.htmlReport = OptionState(Option::HtmlReport);
  s.csvTable = OptionState(Option::CsvTable);
  s.showsProfile = true;  // the Results view
  s.knownLists = KnownListsChoice->value();
  s.teachAll = Results->TeachAll->isChecked();  // the files written say what the view shows
  s.textEncoding = vp::ChosenEncoding(TextEncodingChoice);
  s.listEncoding = vp::ChosenEncoding(ListEncodingChoice);
  s.threads = vp::DefaultThreads();
  SettleSettings(s);
  request.inputs = InputFiles();
  request.listsFolder = lists_.folder.empty() ? listsFolder_ : lists_.folder;
  request.listCount = listCount_;
  request.resultsFile = resultsFile_;
  request.stopList = stopList_;
  return request;
}

void Tmain_screen::UseStopListClick(bool checked) {
  stopList_.clear();
  if (!checked) return;
  const std::string name = ChooseFile(listsFolder_, "Stop Files|*.txt|All files (*.*)|*.*");
  const std::string problem = name.empty() ? std::string() : StopListProblem(name);
  if (!problem.empty()) Tell(problem);
  if (name.empty() || !problem.empty()) {
    UseStopList->setChecked(false);
    return;
  }
  stopList_ = name;
}

QString Tmain_screen::ShowInContext(const QString& word) {
  // A concordance tells its problems itself: its log is read by nobody.
  vp::KeptLines<> quiet;
  ConcordanceRequest request;
  ConcordanceReading& how = request.how;
  how.listsFolder = lastRequest_.listsFolder;
  how.textEncoding = lastRequest_.settings.textEncoding;
  how.listEncoding = lastRequest_.settings.listEncoding;
  how.wordRules = lastRequest_.settings.wordRules;
  how.ignoreAngle = lastRequest_.settings.ignoreAngle;
  request.word = vp::ToFileName(word);
  request.texts = lastRequest_.inputs;
  constexpr std::size_t kWidth = 40;
  request.width = kWidth;
  QString shown;
  try {
    const ConcordanceFound found = FindConcordance(request, quiet);
    if (found.refused) {
      ShowError(found.rulesUnreadable ? "The word rules of " + vp::FromFileName(how.listsFolder) + " cannot be read"
                                      : QString::fromStdString(found.problem));
      return {};
    }
    if (!found.failure.empty()) {
      ShowError(vp::MessageText(vp::DisplayName(found.failure)));
      return {};
    }
    std::vector<std::string> names;
    for (const std::string& t : lastRequest_.inputs) names.push_back(vp::NamePart(t));
    shown = QString::fromStdString(ConcordanceText(found.lines, names, kWidth));
    const QString title = QString("\"%1\" in context: %2 %3").arg(word).arg(found.lines.size()).arg(found.lines.size() == 1 ? "line" : "lines");
    auto* dialog = new QDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setObjectName("InContext");
    dialog->setWindowTitle(title);
    auto* text = new QPlainTextEdit(shown, dialog);
    text->setReadOnly(true);
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(text);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
    connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::close);
    layout->addWidget(buttons);
    dialog->resize(900, 400);
    vp::CentreOnScreen(dialog);  // within a small screen, or one at 200 %
    dialog->show();
  } catch (const vp::IoError& e) {
    ShowError(vp::MessageText(vp::DisplayName(e.what())));
  }
  return shown;
}

void Tmain_screen::SetResultsFile(const std::string& name) {
  resultsFile_ = name;
  ShowResultsName(name);
  ProposeResultsFile();
  RecheckProblem();
}

void Tmain_screen::SetListCount(int n) {
  listCount_ = n;
  BaseWrdNum->setText(QString::number(n));
  FitKnownLists();
  RecheckProblem();
}

void Tmain_screen::ProposeResultsFile() {
  const QStringList texts = ListFiles->Paths();
  proposedResults_.clear();
  if (resultsFile_.empty() && !texts.isEmpty()) {
    const std::string start = WriteProblem(listsFolder_).empty() ? listsFolder_ : vp::WithTrailingSlash(vp::ToFileName(QDir::homePath()));
    proposedResults_ = durad::ProposedResultsFile(vp::ToFileName(texts.first()), start);
  }
  if (!resultsFile_.empty()) return;
  if (proposedResults_.empty()) {
    Label4->setText("none yet: add a text first");
    Label4->setToolTip({});
  } else {
    Label4->setText(vp::FromFileName(proposedResults_) + " (proposed)");
    Label4->setToolTip(vp::FromFileName(proposedResults_) + "\nProposed beside the first text; Browse… chooses another");
  }
}

void Tmain_screen::ShowProblem(const QString& text, std::function<bool()> holds) {
  Messages->ShowError(text);
  problemHolds_ = std::move(holds);
}

void Tmain_screen::RecheckProblem() {
  if (!problemHolds_ || Messages->isHidden() || running_) return;
  if (problemHolds_()) return;
  problemHolds_ = nullptr;
  Messages->hide();
}

void Tmain_screen::ConnectChecks() {
  connect(ListFiles, &vp::FileList::changed, this, [this] {
    ProposeResultsFile();
    // Marked texts go beside their texts: a text added from a folder they cannot go to is said now.
    if (Mark_Texts->isChecked()) {
      if (const std::string problem = MarkedTextsProblem(InputFiles()); !problem.empty()) {
        ShowProblem(vp::FromFileName(problem), [this] { return Mark_Texts->isChecked() && !MarkedTextsProblem(InputFiles()).empty(); });
        return;
      }
    }
    RecheckProblem();
  });
  for (const auto& [option, box] : boxes_) connect(box, &QAbstractButton::toggled, this, &Tmain_screen::RecheckProblem);
  for (QCheckBox* list : {Basewrd1_on, Basewrd2_on, Basewrd3_on}) connect(list, &QCheckBox::toggled, this, &Tmain_screen::FitKnownLists);
  connect(Mark_Texts, &QCheckBox::clicked, this, [this](bool on) {
    const std::string problem = on ? MarkedTextsProblem(InputFiles()) : std::string();
    if (!problem.empty()) {
      ShowProblem(vp::FromFileName(problem), [this] { return Mark_Texts->isChecked() && !MarkedTextsProblem(InputFiles()).empty(); });
    }
  });
  // The report and the table go beside the results file.
  for (QCheckBox* box : {HtmlReport, CsvTable}) {
    connect(box, &QCheckBox::clicked, this, [this](bool on) {
      const std::string results = resultsFile_.empty() ? proposedResults_ : resultsFile_;
      const std::string problem = on && !results.empty() && !BatchFiles->isChecked() ? ResultsFileProblem(results) : std::string();
      if (!problem.empty()) ShowProblem(vp::FromFileName(problem), [this, results] { return resultsFile_.empty() ? proposedResults_ == results : resultsFile_ == results; });
    });
  }
}

bool Tmain_screen::ReadyToRun(const RunRequest& request) {
  const std::vector<std::string> problems = ProblemsBeforeRun(request, lists_);
  if (problems.empty()) return true;
  Messages->hide();
  for (const std::string& problem : problems) Messages->ShowError(vp::FromFileName(problem));
  // The bar goes once none of its problems holds any more.
  problemHolds_ = [this, problems] {
    RunRequest now = Request();
    if (now.resultsFile.empty() && !now.settings.batchFiles) now.resultsFile = proposedResults_;
    for (const std::string& problem : ProblemsBeforeRun(now, lists_)) {
      if (std::find(problems.begin(), problems.end(), problem) != problems.end()) return true;
    }
    return false;
  };
  return false;
}

ListsAccess Tmain_screen::ListTools() {
  tools_ = std::make_unique<ListsFolder>(*this, listsFolder_, vp::ChosenEncoding(ListEncodingChoice), listCount_);
  return tools_->access();
}

bool Tmain_screen::OptionState(Option box) const { return boxes_.at(box)->isChecked(); }

void Tmain_screen::SetOptionState(Option box, bool checked) {
  QAbstractButton* button = boxes_.at(box);
  // A sort taken off leaves none: the group always has one button on.
  if (!checked && button->isChecked() && qobject_cast<QRadioButton*>(button)) {
    sortnone->setChecked(true);
    return;
  }
  button->setChecked(checked);
}

std::vector<std::string> Tmain_screen::InputFiles() const {
  std::vector<std::string> files;
  for (const QString& path : ListFiles->Paths()) files.push_back(vp::ToFileName(path));
  return files;
}

void Tmain_screen::SkipInputFile(std::size_t index, const std::string& reason) {
  // The row stays, marked: a misspelt path is mended where it is.
  ListFiles->MarkProblem(static_cast<int>(index), vp::FromProgressText(reason));
}

void Tmain_screen::ShowResultsName(const std::string& name) {
  Label4->setText(vp::FromFileName(name));
  Label4->setToolTip(vp::FromFileName(name));
}

void Tmain_screen::Repaint() {
  // The run takes no user input, but the window stays painted.
  if (sinceRepaint_.elapsed() < 100) return;
  Progress->verticalScrollBar()->setValue(Progress->verticalScrollBar()->maximum());
  QCoreApplication::processEvents();  // input to this window is thrown away meanwhile
  sinceRepaint_.restart();
}

namespace {

// A line of the log that only counts the lines read: "0001000, 0002000, ".
bool IsLineCounter(const std::string& text) {
  const std::string t = vp::Trim(text);
  if (t.empty()) return false;
  for (char c : t) {
    if (!(c >= '0' && c <= '9') && c != ',' && c != ' ') return false;
  }
  return true;
}

}  // namespace

void Tmain_screen::ShowReadProgress(double fraction) {
  QTextBlock block = Progress->document()->findBlockByNumber(readBlock_);
  if (readBlock_ < 0 || !block.isValid()) return;
  QTextCursor cursor(block);
  cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  cursor.insertText(QString("  %1 % read").arg(static_cast<int>(fraction * 100)));
}

int Tmain_screen::AddProgressLine(const std::string& text) {
  // An error of a run or a list tool also shows where the user looks, once.
  if (text.rfind("ERROR", 0) == 0) {
    const std::string message = vp::Trim(text.substr(5));
    if (!message.empty() && !toldInBar_) Messages->ShowError(vp::FromProgressText(message));
    toldInBar_ = false;
  }
  if (readBlock_ >= 0 && !vp::Trim(text).empty() && !IsLineCounter(text)) {
    ShowReadProgress(readFraction_);  // the text is read as far as it will be
    readBlock_ = -1;
  }
  if (Progress->document()->isEmpty() && Progress->document()->blockCount() == 1 && !hasLines_) {
    Progress->setPlainText(vp::FromProgressText(text));
  } else {
    Progress->appendPlainText(vp::FromProgressText(text));
  }
  hasLines_ = true;
  Repaint();
  return Progress->document()->blockCount() - 1;
}

int Tmain_screen::ProgressLineCount() const {
  if (!hasLines_ && Progress->document()->isEmpty()) return 0;
  return Progress->document()->blockCount();
}

std::string Tmain_screen::ProgressLine(int index) const {
  return vp::ToProgressText(Progress->document()->findBlockByNumber(index).text());
}

void Tmain_screen::ReplaceProgressLine(int index, const std::string& text) {
  QTextBlock block = Progress->document()->findBlockByNumber(index);
  if (!block.isValid()) return;
  // The results file keeps the counters of lines read; the window shows people one percentage a text.
  if (IsLineCounter(text)) {
    if (readBlock_ < 0) {
      readBlock_ = index;
    } else if (readBlock_ != index && block.isVisible()) {
      block.setVisible(false);
      Progress->document()->markContentsDirty(block.position(), block.length());
    }
    Repaint();
    return;
  }
  QTextCursor cursor(block);
  cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  cursor.insertText(vp::FromProgressText(text));
  Repaint();
}

bool Tmain_screen::Ask(const std::string& text) {
  // During a run the only question is whether to replace a marked text, once per text.
  constexpr std::string_view kReplace = " exists. Overwrite?";
  const bool each = running_ && text.size() > kReplace.size() && text.compare(text.size() - kReplace.size(), kReplace.size(), kReplace) == 0;
  if (!each) return AskOkCancel(vp::MessageText(text));
  if (answerForAll_) return *answerForAll_;
  switch (AskForEach(vp::MessageText(text))) {
    case EachAnswer::YesToAll: answerForAll_ = true; return true;
    case EachAnswer::NoToAll: answerForAll_ = false; return false;
    case EachAnswer::Yes: return true;
    case EachAnswer::No: break;
  }
  return false;
}


// What a run is told is what went wrong: in the bar, with the log's record of it not said again.
void Tmain_screen::Tell(const std::string& text) { ShowError(vp::MessageText(text)); }

std::string Tmain_screen::ChooseFile(const std::string& startDir, const std::string& filter) {
  QFileDialog dialog(this, QString(), vp::FromFileName(startDir), QtFilter(filter));
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return vp::ToFileName(dialog.selectedFiles().first());
}


void Tmain_screen::ShowProgress(int file, int files, double fraction) {
  if (static_cast<int>(inputSizes_.size()) != files) inputSizes_ = vp::FileSizes(runInputs_);  // once a run
  vp::ShowRunProgress(RunProgress, file, files, fraction, inputSizes_);
  readFraction_ = fraction;
  if (sinceRepaint_.elapsed() >= 100) ShowReadProgress(fraction);
  Repaint();
}

void Tmain_screen::Process_filesClick() {
  if (running_) return;
  lists_.held = BasewordFilesIn(lists_.folder);  // as the folder is now
  ShowListsFound();
  // What would stop the run is said before it reads a text, each problem once.
  RunRequest check = Request();
  const bool proposed = !check.settings.batchFiles && check.resultsFile.empty() && !proposedResults_.empty();
  if (proposed) check.resultsFile = proposedResults_;
  if (!ReadyToRun(check)) return;
  if (proposed) {
    const std::string name = ChooseResultsFile(*this, proposedResults_);  // asks before it replaces a file
    if (name.empty()) return;
    SetResultsFile(name);
  }
  // Changing the lists is said once in a session, with the lists it changes.
  if (Udate_Basewords->isChecked() && !updateConfirmed_) {
    QStringList lists;
    const RunSettings settings = Request().settings;  // the lists this run would update
    for (int n = 1; n <= listCount_; ++n) {
      if (settings.ListOn(n)) lists << QString("BASEWRD%1.txt").arg(n);
    }
    const QString question = QString("Update BaseWords adds this run's counts to %1 in %2. A copy of each is kept: "
                                     "Edit > Undo Last List Change puts them back. Go on?")
                                 .arg(lists.join(", "), vp::FromFileName(listsFolder_));
    if (!AskOkCancel(question)) return;
    updateConfirmed_ = true;
  }
  cancelRequested_ = false;
  running_ = true;
  answerForAll_.reset();
  inputSizes_.clear();
  ListFiles->ClearMarks();
  statusBar()->clearMessage();  // the last run's figures are not this one's
  levelNote_.clear();           // nor is a note about the level its files were written for
  RunProgress->setValue(0);
  RunProgress->show();
  CancelRun->show();
  const vp::InputBlocker busy(this, {Process_files, menuBar(), ListFiles}, CancelRun);
  Tabs->setCurrentWidget(Progress);
  Messages->hide();  // a new run: the bar says this run's problems only
  problemHolds_ = nullptr;
  toldInBar_ = false;
  readBlock_ = -1;
  Results->Clear();
  EmptyView->show();
  struct HideProgress {
    Tmain_screen* w;
    ~HideProgress() {
      w->running_ = false;
      w->RunProgress->hide();
      w->CancelRun->hide();
    }
  } hide{this};
  const RunRequest request = Request();
  runInputs_ = request.inputs;
  lastRequest_ = request;
  lastResult_ = durad::RunProfile(request, *this);
  const RunResult& result = lastResult_;
  Results->Show(result);
  switch (result.outcome.kind) {
    case RunOutcome::Kind::Done: {
      EmptyView->hide();
      Tabs->setCurrentWidget(Results);
      Results->Figures->setFocus();  // the keyboard is where the figures are, not in an option
      if (result.batch) {
        statusBar()->showMessage(QString("%1, a results file for each, %2 s")
                                     .arg(QString::fromStdString(vp::Counted(result.filesRead, "file", "files")))
                                     .arg(result.elapsedSeconds));
      } else {
        const QLocale locale;  // thousands separators as the user reads them
        statusBar()->showMessage(QString("%1, %2 tokens, %3 types, %4 s")
                                     .arg(QString::fromStdString(vp::Counted(result.filesRead, "file", "files")))
                                     .arg(locale.toString(static_cast<qlonglong>(result.figures.totals.totalTokens)),
                                          locale.toString(static_cast<qlonglong>(result.figures.totals.totalTypes)))
                                     .arg(result.elapsedSeconds));
      }
      break;
    }
    case RunOutcome::Kind::Cancelled:
      statusBar()->showMessage("Run cancelled: no results written; an earlier results file of this name is unchanged");
      break;
    case RunOutcome::Kind::Refused:
      break;  // the log and the message bar have said why
    case RunOutcome::Kind::Failed:
      ShowError(vp::MessageText(vp::DisplayName(result.outcome.message)));
      break;
    case RunOutcome::Kind::Fatal:
      ShowError(vp::MessageText(vp::DisplayName(result.outcome.message)));
      QCoreApplication::exit(1);
      break;
  }
}

}  // namespace durad

namespace durad {
namespace {

// How long a note stays in the bar: long enough to read a path in it.
constexpr int kNoteMilliseconds = 15000;

QString WrittenFor(int known) {
  return known > 0 ? QString("for lists 1 to %1").arg(known) : QString("without a learners' level");
}

}  // namespace

void Tmain_screen::ShowNote(const QString& text, bool passing) {
  if (Messages->isVisible() && Messages->IsError()) {
    statusBar()->showMessage(text, passing ? kNoteMilliseconds : 0);  // the run's problems stay in the bar
    return;
  }
  Messages->ShowInformation(text);
  if (passing) QTimer::singleShot(kNoteMilliseconds, Messages, [bar = Messages, text] {
    if (bar->isVisible() && !bar->IsError() && bar->text() == text) bar->hide();
  });
}

void Tmain_screen::LevelChanged(int known) {
  {
    const QSignalBlocker quiet(Results->PreteachLevel);
    Results->PreteachLevel->setValue(known);
  }
  // A run going on took its level as it started; with no results there is nothing to show again.
  if (running_ || !lastResult_.outcome.ok() || lastResult_.figures.resultsFile.empty()) return;
  const int ran = lastRequest_.settings.knownLists;
  QString note;
  if (Results->ShowLevel(known)) {
    // The figures shown are those of a run at this level; the files are still the run's.
    if (known != ran) {
      note = QString("The files on disk were written %1; Process Files (F5) writes them %2").arg(WrittenFor(ran), WrittenFor(known));
    }
  } else if (!Results->HasProfile()) {
    note = QString("The last run had too many types (over %1) to show again at another level: Process Files (F5) "
                   "profiles the texts %2")
               .arg(QLocale().toString(static_cast<qlonglong>(kMostTypesKept)), WrittenFor(known));
  } else {
    note = QString("The last run profiled lists 1 to %1 only: Process Files (F5) profiles the texts %2")
               .arg(lastResult_.figures.listCount)
               .arg(WrittenFor(known));
  }
  if (note.isEmpty()) {
    if (!levelNote_.isEmpty() && Messages->isVisible() && Messages->text() == levelNote_) Messages->hide();
  } else {
    ShowNote(note, false);  // true until the next run
  }
  levelNote_ = note;
}

}  // namespace durad
