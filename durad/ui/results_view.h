// The Results view of durad's window: after a run, the coverage of the texts by
// the lists (a table and a chart, the figures of the results file), one text
// coloured by list, and the buttons that open what the run wrote.
#pragma once

#include <functional>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBrowser>
#include <memory>

#include "common/charclass.h"
#include "common/encoding.h"
#include "common/ui/charts.h"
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

  QLabel* Summary;
  QTabWidget* Figures;         // Coverage, Texts, Pre-teach
  QTableWidget* CoverageTable;
  QTableWidget* TextsTable;    // a row per text, sortable by any column
  QTableWidget* PreteachTable;  // the chosen text's words beyond the learners' level
  QCheckBox* TeachAll;          // the words to check count as words to teach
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
  // Until the divider is moved, the figures get the width their table needs
  // and the text the rest, so long as the text keeps a readable width.
  void ShareWidth();

  QSplitter* split_;
  bool splitMoved_ = false;  // by the user: the view keeps the sizes chosen

  std::shared_ptr<const ProfileData> profile_;
  std::vector<std::string> inputs_;
  vp::CharClassTable classes_{};
};

}  // namespace durad
