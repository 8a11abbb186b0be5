// The words main window: files, results file, options, progress. It is the
// run's RunView.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>

#include "common/ui/filelist.h"
#include "common/ui/messagebar.h"
#include "words/counting.h"
#include "words/runview.h"
#include "words/ui/concordance_view.h"
#include "words/ui/results_view.h"

namespace words {

class TForm1 : public QMainWindow, public RunView {
  Q_OBJECT
 public:
  explicit TForm1(QWidget* parent = nullptr);
  void Initialise();
  // The files, results name, options and window kept from the last session
  // (QSettings; saved when the window closes).
  void SaveSettings() const;
  void RestoreSettings();
  WordsState& state() { return state_; }

  // RunView
  int ProgressLineCount() const override;
  void ClearProgress() override;
  void AddProgressLine(const std::string& text) override;
  void SetStatusText(const std::string& text) override;
  void ShowResultsName(const std::string& text) override;
  bool Ask(const std::string& message, Buttons buttons) override;
  bool Alphabetically() const override { return CheckBox1->isChecked(); }
  bool ByFrequency() const override { return CheckBox2->isChecked(); }
  bool CsvFormat() const override { return CSVFormat->isChecked(); }
  std::size_t HeapInUse() const override;
  vp::ReadEncoding TextEncoding() const override;
  bool HtmlReport() const override { return HtmlReportBox->isChecked(); }
  bool CancelRequested() override { return cancelRequested_; }
  void ShowProgress(int file, int files, double fraction) override;
  bool ShowsSummary() const override { return true; }
  std::size_t SummaryTypes() const override { return SIZE_MAX; }  // the Find box looks through all of them
  void ShowSummary(const RunSummary& summary) override;
  void MarkUnreadable(std::size_t index, const std::string& reason) override;

  vp::FileList* ListFiles;
  QPlainTextEdit* Memo1;
  QTabWidget* Tabs;  // the progress memo, and the Results view
  ResultsView* Results;
  QProgressBar* RunProgress;  // in the status bar while a run works
  QPushButton* Button3;
  QPushButton* BrowseResults;  // Save's dialog, beside the results name
  vp::MessageBar* Messages;    // what stops a run before it starts, and what to do
  QLabel* Label4;
  QCheckBox* CSVFormat;
  QCheckBox* CheckBox1;
  QCheckBox* CheckBox2;
  QComboBox* TextEncodingChoice;
  QCheckBox* HtmlReportBox;
  QPushButton* CancelRun;  // in the status bar while a run works
  QPointer<ConcordanceView> LastConcordance;  // the concordance shown last, while it is open

 public slots:
  void Button3Click();
  void Open1Click();
  void Save1Click();
  void CSVFormatClick();
  void Help1Click();
  void Exit1Click() { close(); }
  void OpenReportClick();
  // The concordance of `word` in the texts of the list, in a window of its own.
  void ShowConcordance(const QString& word);

 protected:
  void closeEvent(QCloseEvent* event) override;
  virtual QStringList ChooseOpenFiles(const QString& dir);
  virtual QString ChooseSaveFile(const QString& dir);
  virtual int ShowBox(const QString& text, Buttons buttons);  // 1 for OK
  virtual void OpenInBrowser(const QString& file);

 private:
  void Repaint();
  void SyncChosenFiles();
  void ArrangeControls(QWidget* client);
  // File > Recent Files: the last ten texts opened.
  void RememberRecent(const QStringList& paths);
  void BuildRecentMenu();
  QMenu* RecentFiles = nullptr;
  WordsState state_;
  RunSummary lastSummary_;
  QElapsedTimer sinceRepaint_;
  int lines_ = 0;
  bool cancelRequested_ = false;
  std::vector<double> inputSizes_;  // of the run's texts, for its progress by bytes
};

}  // namespace words
