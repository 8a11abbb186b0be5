// The Results view of the words window: after a run, its figures, the most
// frequent types and the coverage curve, and the buttons that open what the run
// wrote.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <functional>

#include "common/ui/charts.h"
#include "words/runview.h"

namespace words {

class ResultsView : public QWidget {
  Q_OBJECT
 public:
  explicit ResultsView(QWidget* parent);

  // Opens a file or a folder in the desktop's program for it.
  std::function<void(const QString& path)> open;

  void Show(const RunSummary& summary);
  void Clear();

  QLabel* Summary;
  QTableWidget* TopTypes;
  vp::CurveChart* CoverageCurve;
  QPushButton *OpenResults, *OpenHtml, *ShowFolder;

 private:
  QString resultsFile_, htmlFile_;
};

}  // namespace words
