// durad's main window: the file list, the progress memo and the Results view,
// the options and the menu. It hands a run its request and shows the run's
// progress and result (main_screen_run.cpp).
#pragma once

#include <QCheckBox>
#include <QDockWidget>
#include <QToolBar>
#include <QUrl>
#include <QRadioButton>
#include <QComboBox>
#include <QSpinBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QSplitter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "durad/basewords/tools.h"
#include "durad/run/run.h"
#include "common/ui/filelist.h"
#include "common/ui/messagebar.h"
#include "durad/run/runview.h"
#include "durad/ui/options.h"
#include "durad/ui/preflight.h"
#include "durad/ui/results_view.h"

namespace durad {

class Tmain_screen : public QMainWindow, public RunView {
  Q_OBJECT
 public:
  explicit Tmain_screen(QWidget* parent = nullptr);
  // The answer to a question asked once for each of several files in a run
  // (replace a marked text?).
  enum class EachAnswer { Yes, No, YesToAll, NoToAll };
  ~Tmain_screen() override;

  void Initialise();
  // Every option, the texts, the window's place and tab: kept when the window
  // closes, and put back by the program as it starts.
  void SaveSettings() const;
  void RestoreSettings();
  // The boxes by their control names.
  bool OptionState(Option box) const;
  void SetOptionState(Option box, bool checked);
  // What Process Files hands the run, from the controls as they stand.
  RunRequest Request() const;
  // The texts of the file list, in its order.
  std::vector<std::string> InputFiles() const;
  // What the last run gave back (outcome ok and nothing else when none ran).
  const RunResult& LastResult() const { return lastResult_; }
  // The lines of `word` in the last run's texts, read as that run read them,
  // in a window of their own; the text of them, for a test.
  QString ShowInContext(const QString& word);
  // The lists the next run profiles against: the folder chosen, or the start
  // folder, or, when none was chosen and the start folder holds no lists, the
  // default lists (said once).
  const WindowLists& ListsInUse() const { return lists_; }
  // The results file the window proposes beside the first text while none is chosen.
  const std::string& ProposedResultsFile() const { return proposedResults_; }
  // The folder the lists are looked for in, ending in '/', and the results file.
  const std::string& ListsDir() const { return listsFolder_; }
  const std::string& ResultsFile() const { return resultsFile_; }
  // As the user would set them: the results file (asked about already) and the number of lists.
  void SetResultsFile(const std::string& name);
  void SetListCount(int n);
  // Choose Lists Folder with `dir` chosen (and "Use These Lists Now" after Make Lists):
  // remembered, and all its lists used.
  void UseChosenLists(const std::string& dir);
  // The lists folder for the list tools (Move/Copy, headwords, undo): its log
  // is the progress view. Valid until the next call.
  ListsAccess ListTools();
  // The questions of the list tools, answered in the window.
  ConfirmFn ToolsConfirm() {
    return [this](const std::string& text, bool changes) { return ConfirmChange(text, changes); };
  }

  // RunView
  void SkipInputFile(std::size_t index, const std::string& reason) override;
  void ShowResultsName(const std::string& name) override;
  int AddProgressLine(const std::string& text) override;
  int ProgressLineCount() const override;
  std::string ProgressLine(int index) const override;
  void ReplaceProgressLine(int index, const std::string& text) override;
  bool Ask(const std::string& text) override;
  bool ConfirmChange(const std::string& text, bool) override { return Ask(text); }
  void ShowProgress(int file, int files, double fraction) override;
  bool CancelRequested() override { return cancelRequested_; }
  void Tell(const std::string& text) override;
  void NextLineRecordsTold() override { toldInBar_ = true; }

  // The controls, by their names.
  vp::MessageBar* Messages;  // the errors of a run or a tool, at the top
  vp::FileList* ListFiles;
  QPlainTextEdit* Progress;
  QTabWidget* Tabs;       // Progress, and the Results view
  QSplitter* Split;       // the results, and beside them what else shares the centre
  ResultsView* Results;
  QPushButton* Process_files;
  QLabel* Label4;
  QPushButton* BrowseResults;  // beside the results file's name: File > Save
  QLineEdit* BaseWrdNum;
  QLabel* ListsFound;  // "of 11": the lists the folder holds
  QComboBox* TextEncodingChoice;
  QComboBox* ListEncodingChoice;
  QSpinBox* KnownListsChoice;
  QDockWidget* FilesDock;    // the texts, the results file and Process Files
  QDockWidget* OptionsDock;  // every option of a run, in groups
  QToolBar* MainTools;
  QAction* ShowOptions;      // View > Options, and on the toolbar
  QWidget* EmptyView;        // the three steps, over the Results until a run gives some
  QProgressBar* RunProgress;  // in the status bar while a run works
  QPushButton* CancelRun;
  // The sort order: one of the three, or None (no sort).
  QRadioButton *sortbyalpha, *sortbyfreq, *sortbyrange, *sortnone;
  QCheckBox *Basewrd1_on, *Basewrd2_on, *Basewrd3_on, *Forms, *Writenumbers, *others, *BatchFiles, *UseStopList, *Udate_Basewords, *Zero_base, *Mark_Texts, *Overwrite, *Ignore_Angle,
      *HtmlReport, *CsvTable;

 public slots:
  void Process_filesClick();
  void Open1Click();
  void Save1Click();
  void MakeNewBaseList1Click();
  void MakeHeadWordList1Click();
  void MakeListsClick();
  void Help1Click();
  void Exit1Click();
  // Edit > Undo Last List Change.
  void UndoListChangeClick();
  // File > Choose Lists Folder: where the baseword lists are looked for; remembered.
  void ChooseListsFolderClick();
  // File > Open HTML Report: the last run's report in the desktop's browser.
  void OpenReportClick();

 protected:
  // The platform's dialogs; tests replace them.
  virtual QStringList ChooseOpenFiles(const QString& dir, const QString& filter);
  virtual QString ChooseSaveFile(const QString& dir, const QString& filter);
  virtual QString ChooseFolder(const QString& dir);
  virtual void OpenInBrowser(const QString& file);
  // The desktop's program for a file or a folder; false when none could be started.
  virtual bool OpenUrl(const QUrl& url);
  virtual bool AskOkCancel(const QString& text);
  // An open-file dialog for one file (the stop list); "" when cancelled.
  virtual std::string ChooseFile(const std::string& startDir, const std::string& filter);
  virtual EachAnswer AskForEach(const QString& text);
  virtual void ShowMessage(const QString& text);
  virtual void ShowError(const QString& text);

 private:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void BuildControls(QWidget* client);
  void BuildTextsControls(QWidget* client);
  void BuildListCount(QWidget* client);
  void BuildOptionBoxes(QWidget* client);
  void WireOptions();
  void ArrangeControls(QWidget* client);
  QWidget* TextsPanel(QWidget* client);
  QWidget* OptionsPanel(QWidget* client);
  void SetOptionTips();
  void OrderTabs();
  void BuildToolBar(QMenu* view);
  void BuildMenu();
  // The number of lists kept within what the folder in use holds, and the
  // learners' level within the lists in use.
  void FitListCount();
  // The checks made as the user chooses, and the bar cleared once its problem is gone.
  void ConnectChecks();
  // A list tool would change the default lists: said in the bar, and true.
  bool RefuseDefaultLists(const QString& tool);
  // What a list tool did (its last line of the log since `linesBefore`), in the bar.
  void ShowToolOutcome(int linesBefore);
  void FitKnownLists();
  // The learners' level was changed: the Results show the last run's figures
  // at it at once, and the bar says what the files on disk were written for.
  void LevelChanged(int known);
  // A note in the bar; a `passing` one goes by itself after a while, unless
  // something else is shown there by then. While the bar shows an error, the
  // status bar has the note.
  void ShowNote(const QString& text, bool passing = true);
  QString levelNote_;  // the bar's note about the level the files were written for
  // The results file proposed for the texts of the list, shown while none is chosen.
  void ProposeResultsFile();
  // A problem in the message bar that goes by itself once `holds` says it no
  // longer does (checked whenever the texts or the options change).
  void ShowProblem(const QString& text, std::function<bool()> holds);
  void RecheckProblem();
  // The checks a run would fail, made before it reads any text: false, with
  // each problem said once, when it cannot run.
  bool ReadyToRun(const RunRequest& request);
  // Progress lines for people: the counters of lines read become one percentage.
  void ShowReadProgress(double fraction);
  void UseListsFolder(const std::string& dir);
  void ShowListsFound();
  // File > Recent Files: the last ten texts opened.
  void RememberRecent(const QStringList& paths);
  void BuildRecentMenu();
  QMenu* RecentFiles = nullptr;
  void Repaint();
  bool panelsPlaced_ = false;  // the panels as the last session left them, or placed at the first show

  // The "Use Stop List" box was clicked: on, the stop list is chosen and checked.
  void UseStopListClick(bool checked);
  std::string listsFolder_;  // ending in '/'
  bool listsChosen_ = false;  // by Choose Lists Folder, now or in an earlier session
  WindowLists lists_;         // in use, as ListsInUse says
  std::string proposedResults_;
  std::function<bool()> problemHolds_;  // of the problem the bar shows, if any
  bool toldInBar_ = false;    // the next ERROR line records a message the bar shows
  int readBlock_ = -1;        // the progress line that shows how much of the text is read
  double readFraction_ = 0;   // of the text being read, as last shown
  int listCount_ = 3;        // "Number of Baseword Files"
  std::string resultsFile_;  // "File to save results in"
  std::string stopList_;     // chosen with "Use Stop List"
  std::vector<std::string> runInputs_;  // the texts of the run going on
  RunResult lastResult_;
  RunRequest lastRequest_;  // of that run: its texts and how they were read

  std::unique_ptr<ListsFolder> tools_;
  std::map<Option, QAbstractButton*> boxes_;
  QElapsedTimer sinceRepaint_;
  bool hasLines_ = false;
  bool cancelRequested_ = false;
  bool running_ = false;
  bool updateConfirmed_ = false;
  std::vector<double> inputSizes_;  // of the run's texts, for its progress by bytes  // Update BaseWords was agreed to in this session
  std::optional<bool> answerForAll_;  // given with Yes to All or No to All, for the rest of the run
};

// "Text Files|*.txt|All files (*.*)|*.*" as a Qt file dialog filter.
QString QtFilter(const std::string& filter);
// The caption of the button that answers `question` yes: what it does ("&Replace", "&Undo").
QString VerbFor(const QString& question);

}  // namespace durad
