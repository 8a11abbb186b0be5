#include "words/ui/results_view.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QVBoxLayout>

#include "common/text.h"
#include "common/ui/qtext.h"

namespace words {
namespace {

QTableWidgetItem* Cell(const QString& text, bool number = true) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  if (number) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return item;
}

}  // namespace

ResultsView::ResultsView(QWidget* parent) : QWidget(parent) {
  setObjectName("ResultsView");
  Summary = new QLabel(this);
  Summary->setObjectName("ResultsSummary");
  Summary->setWordWrap(true);
  TopTypes = new QTableWidget(0, 4, this);
  TopTypes->setObjectName("TopTypes");
  TopTypes->setHorizontalHeaderLabels({"Rank", "Word Type", "Frequency", "Cumulative %"});
  TopTypes->verticalHeader()->hide();
  TopTypes->verticalHeader()->setDefaultSectionSize(TopTypes->fontMetrics().height() + 6);
  TopTypes->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  TopTypes->setToolTip("The 100 most frequent words, as the frequency list of the results file gives them");
  CoverageCurve = new vp::CurveChart(this);
  CoverageCurve->setObjectName("CoverageCurve");
  CoverageCurve->setToolTip("How much of the text the most frequent N words make up");
  OpenResults = new QPushButton("Open Results File", this);
  OpenResults->setObjectName("OpenResults");
  OpenHtml = new QPushButton("Open HTML Report", this);
  OpenHtml->setObjectName("OpenHtml");
  OpenHtml->setToolTip("Needs \"HTML Report\" checked when the run was made");
  ShowFolder = new QPushButton("Show in Folder", this);
  ShowFolder->setObjectName("ShowFolder");
  auto* split = new QHBoxLayout;
  split->addWidget(TopTypes, 1);
  split->addWidget(CoverageCurve, 1);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {OpenResults, OpenHtml, ShowFolder}) buttons->addWidget(b);
  buttons->addStretch(1);
  auto* column = new QVBoxLayout(this);
  column->addWidget(Summary);
  column->addLayout(split, 1);
  column->addLayout(buttons);
  connect(OpenResults, &QPushButton::clicked, this, [this] {
    if (open) open(resultsFile_);
  });
  connect(OpenHtml, &QPushButton::clicked, this, [this] {
    if (open) open(htmlFile_);
  });
  connect(ShowFolder, &QPushButton::clicked, this, [this] {
    if (open) open(QFileInfo(resultsFile_).absolutePath());
  });
  Clear();
}

void ResultsView::Clear() {
  resultsFile_.clear();
  htmlFile_.clear();
  Summary->setText("No results yet: add texts and press Process Files (F5).");
  TopTypes->setRowCount(0);
  CoverageCurve->SetData("Coverage by the most frequent words", "rank", {}, {});
  for (QPushButton* b : {OpenResults, OpenHtml, ShowFolder}) b->setEnabled(false);
}

void ResultsView::Show(const RunSummary& s) {
  Clear();
  const QLocale locale;
  resultsFile_ = vp::FromFileName(s.resultsFile);
  htmlFile_ = vp::FromFileName(s.htmlFile);
  Summary->setText(QString("<b>%1</b>: %2 tokens, %3 types")
                       .arg(QFileInfo(resultsFile_).fileName().toHtmlEscaped(), locale.toString(s.tokens),
                            locale.toString(s.types)));
  double cumulative = 0;  // summed as the results file sums it
  for (std::size_t i = 0; i < s.top.size(); ++i) {
    cumulative += s.tokens > 0 ? static_cast<double>(s.top[i].second) / static_cast<double>(s.tokens) * 100.0 : 0;
    const int row = static_cast<int>(i);
    TopTypes->insertRow(row);
    TopTypes->setItem(row, 0, Cell(QString::number(row + 1)));
    TopTypes->setItem(row, 1, Cell(vp::FromWindows1252(s.top[i].first), false));
    TopTypes->setItem(row, 2, Cell(locale.toString(s.top[i].second)));
    TopTypes->setItem(row, 3,
                      Cell(QString::fromStdString(vp::Trim(vp::Fixed(
                          cumulative, 12, 2)))));
  }
  CoverageCurve->SetData("Coverage by the most frequent words", "rank (log scale)", s.rank, s.coverage);
  OpenResults->setEnabled(true);
  ShowFolder->setEnabled(true);
  OpenHtml->setEnabled(!htmlFile_.isEmpty() && QFileInfo::exists(htmlFile_));
}

}  // namespace words
