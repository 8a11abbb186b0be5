// The Results view of the words window: after a run, its figures, the most
// frequent types and the coverage curve, and the buttons that open what the run
// wrote.
#pragma once

#include <functional>

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableWidget>

#include "common/ui/charts.h"
#include "common/ui/resultsparts.h"
#include "words/runview.h"

namespace words {

class ResultsView : public QWidget {
  Q_OBJECT
 public:
  explicit ResultsView(QWidget* parent);

  void Show(const RunSummary& summary);
  void Clear();
  // The context menu of the type in `row` of TopTypes (the caller shows it and owns it).
  QMenu* TypeMenu(int row);
  // Called with a type whose concordance the user asks for.
  std::function<void(const QString& word)> concordance;

  // The rows of the types that hold `find` (all types, not only those shown), or the top ones for "".
  void ShowTypes(const QString& find);

  static constexpr int kTopShown = 100;     // rows while nothing is looked for
  static constexpr int kFoundShown = 1000;  // rows of a find at most; the count says how many there are

  QLabel* Summary;
  QLineEdit* FindType;  // looks through every type of the run
  QLabel* FindCount;    // how many types hold what is typed
  QTableWidget* TopTypes;  // sortable by any column
  vp::CurveChart* CoverageCurve;
  vp::RunFileButtons* Files;

 private:
  std::vector<std::pair<std::string, std::int32_t>> types_;  // most frequent first
  std::vector<double> cumulative_;                            // % of the tokens up to each
};

}  // namespace words
