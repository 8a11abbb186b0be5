// The Results view of durad's window: after a run, the coverage of the texts by
// the lists (a table and a chart, the figures of the results file), one text
// coloured by list, and the buttons that open what the run wrote.
#pragma once

#include <functional>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBrowser>
#include <memory>

#include "common/charclass.h"
#include "common/encoding.h"
#include "common/ui/charts.h"
#include "common/ui/columnfit.h"
#include "common/ui/resultsparts.h"
#include "durad/run/run.h"

namespace durad {

class ResultsView : public QWidget {
  Q_OBJECT
 public:
  explicit ResultsView(QWidget* parent);

  // Shows the last report of `run`; the coloured text needs its profile.
  void Show(const RunResult& run);
  void Clear();
  // The learners know lists 1 to `known` (0: no level): every figure that
  // depends on it is worked out again from the kept profile, as a run at that
  // level would show it; the texts are not read again. False, with nothing
  // changed, when there is no profile or it has fewer lists than `known`.
  bool ShowLevel(int known);
  // The level the figures are shown for, and that of the run that made them.
  int Level() const { return level_; }
  int RunLevel() const { return profile_ ? profile_->knownLists : 0; }
  bool HasProfile() const { return profile_ != nullptr; }

  QLabel* Summary;
  QTabWidget* Figures;         // Coverage, Texts, Pre-teach
  QTableWidget* CoverageTable;
  QTableWidget* TextsTable;    // a row per text, sortable by any column
  QTableWidget* PreteachTable;  // the chosen text's words beyond the learners' level
  QCheckBox* TeachAll;          // the words to check count as words to teach
  // Above the words to teach: the learners' level, the same setting as the
  // window's "Learners know lists 1 to"; with none, it asks for one.
  QLabel* PreteachPrompt;
  QSpinBox* PreteachLevel;
  // The user chose a level in PreteachLevel: the window takes it as its own.
  std::function<void(int known)> levelChosen;
  vp::BarChart* CoverageChart;
  QComboBox* TextChoice;
  QLabel* Legend;  // the lists' colours
  QTextBrowser* ColouredText;
  QLabel* WordInfo;  // the word last clicked: its family, list and counts
  vp::RunFileButtons* Files;

  // A word of the coloured text as the pointer finds it at `pos` (in its
  // viewport): what its tooltip says, and its family's row of the Pre-teach
  // table shown when it has one. "" when no word is there.
  QString WordTipAt(const QPoint& pos) const;
  void ShowWordAt(const QPoint& pos);
  // The word of the coloured text at `pos`, as written; "" when no word is there.
  QString WordAt(const QPoint& pos) const;
  // Asked for a word's lines in context (its context menu): the window shows them.
  std::function<void(const QString& word)> showInContext;

  // The width the Coverage tab needs to show every column of its table.
  int CoverageWidth() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The coloured text's and the legend's colours, from the palette.
  void StyleText();
  void ShowText(int index);
  void ShowTexts();
  void ShowPreteach(int index);
  // The summary's lines: the run's figures and, at a level, the coverage and the words to teach.
  void ShowSummary();
  // The Pre-teach tab asks for a level while none is given.
  void ShowPrompt();
  // Until the divider is moved, the figures get the width their table needs
  // and the text the rest, so long as the text keeps a readable width.
  void ShareWidth();

  QSplitter* split_;
  vp::ElasticColumns* preteachFit_;  // the Pre-teach table's columns within its width
  bool splitMoved_ = false;  // by the user: the view keeps the sizes chosen

  std::shared_ptr<const ProfileData> profile_;
  int level_ = 0;         // the learners' level the figures are shown for
  QString summaryHead_;   // the summary's first line: the results file and its counts
  std::vector<std::string> inputs_;
  vp::CharClassTable classes_{};
};

}  // namespace durad
