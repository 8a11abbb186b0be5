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

  QLabel* Summary;
  QLineEdit* FindType;  // shows only the types that hold what is typed
  QTableWidget* TopTypes;  // sortable by any column
  vp::CurveChart* CoverageCurve;
  vp::RunFileButtons* Files;
};

}  // namespace words
