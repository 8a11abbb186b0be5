// The window's side of a run: the request made from its controls, the run's
// progress, questions and messages, and its result shown.
#include <QCoreApplication>
#include <QFileDialog>
#include <QMenuBar>
#include <QLocale>
#include <QMessageBox>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextCursor>

#include "common/files.h"
#include "common/pipeline.h"
#include "common/text.h"
#include "common/textio.h"
#include "common/ui/encodingchoice.h"
#include "common/ui/inputblocker.h"
#include "common/ui/qtext.h"
#include "durad/run/run.h"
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
  s.textEncoding = vp::ChosenEncoding(TextEncodingChoice);
  s.listEncoding = vp::ChosenEncoding(ListEncodingChoice);
  s.threads = vp::DefaultThreads();
  SettleSettings(s);
  request.inputs = InputFiles();
  request.listsFolder = listsFolder_;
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

void Tmain_screen::SetResultsFile(const std::string& name) {
  resultsFile_ = name;
  ShowResultsName(name);
}

void Tmain_screen::SetListCount(int n) {
  listCount_ = n;
  BaseWrdNum->setText(QString::number(n));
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

int Tmain_screen::AddProgressLine(const std::string& text) {
  // An error of a run or a list tool also shows where the user looks.
  if (text.rfind("ERROR", 0) == 0) {
    const std::string message = vp::Trim(text.substr(5));
    if (!message.empty()) Messages->ShowError(vp::FromProgressText(message));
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


void Tmain_screen::Tell(const std::string& text) { ShowMessage(vp::MessageText(text)); }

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
  Repaint();
}

void Tmain_screen::Process_filesClick() {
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
  RunProgress->setValue(0);
  RunProgress->show();
  CancelRun->show();
  const vp::InputBlocker busy(this, {Process_files, menuBar(), ListFiles}, CancelRun);
  Tabs->setCurrentWidget(Progress);
  Messages->hide();
  Results->Clear();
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
  lastResult_ = durad::RunProfile(request, *this);
  const RunResult& result = lastResult_;
  Results->Show(result);
  switch (result.outcome.kind) {
    case RunOutcome::Kind::Done: {
      Tabs->setCurrentWidget(Results);
      Results->Figures->setFocus();  // the keyboard is where the figures are, not in an option
      if (result.batch) {
        statusBar()->showMessage(
            QString("%1 files, a results file for each, %2 s").arg(result.filesRead).arg(result.elapsedSeconds));
      } else {
        const QLocale locale;  // thousands separators as the user reads them
        statusBar()->showMessage(QString("%1 files, %2 tokens, %3 types, %4 s")
                                     .arg(result.filesRead)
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
