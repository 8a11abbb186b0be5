#include "words/ui/results_view.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QVBoxLayout>

#include "common/text.h"
#include "common/ui/qtext.h"

namespace words {

ResultsView::ResultsView(QWidget* parent) : QWidget(parent) {
  setObjectName("ResultsView");
  Summary = new QLabel(this);
  Summary->setObjectName("ResultsSummary");
  Summary->setWordWrap(true);
  TopTypes = vp::FiguresTable("TopTypes", {"Rank", "Word Type", "Frequency", "Cumulative %"}, this);
  TopTypes->setToolTip("The 100 most frequent words, as the frequency list of the results file gives them. "
                       "Click a column's header to sort by it; right-click a word for its concordance");
  FindType = new QLineEdit(this);
  FindType->setObjectName("FindType");
  FindType->setPlaceholderText("Find a word");
  FindType->setClearButtonEnabled(true);
  FindType->setToolTip("Show only the words that hold these letters");
  connect(FindType, &QLineEdit::textChanged, this, [this](const QString& text) {
    for (int row = 0; row < TopTypes->rowCount(); ++row) {
      TopTypes->setRowHidden(row, !TopTypes->item(row, 1)->text().contains(text.trimmed(), Qt::CaseInsensitive));
    }
  });
  TopTypes->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(TopTypes, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    const QTableWidgetItem* item = TopTypes->itemAt(at);
    if (!item) return;
    QMenu* menu = TypeMenu(item->row());
    menu->exec(TopTypes->viewport()->mapToGlobal(at));
    delete menu;
  });
  CoverageCurve = new vp::CurveChart(this);
  CoverageCurve->setObjectName("CoverageCurve");
  CoverageCurve->setToolTip("How much of the text the most frequent N words make up");
  Files = new vp::RunFileButtons(this);
  auto* split = new QHBoxLayout;
  auto* types = new QVBoxLayout;
  types->addWidget(FindType);
  types->addWidget(TopTypes, 1);
  split->addLayout(types, 1);
  split->addWidget(CoverageCurve, 1);
  auto* column = new QVBoxLayout(this);
  column->addWidget(Summary);
  column->addLayout(split, 1);
  column->addWidget(Files);
  Clear();
}

QMenu* ResultsView::TypeMenu(int row) {
  auto* menu = new QMenu(this);
  const QString word = TopTypes->item(row, 1)->text();
  QAction* show = menu->addAction("&Concordance of " + word, this, [this, word] {
    if (concordance) concordance(word);
  });
  show->setToolTip("Every place the word occurs in the texts, with the words around it");
  return menu;
}

void ResultsView::Clear() {
  Summary->setText("No results yet: add texts and press Process Files (F5).");
  TopTypes->setSortingEnabled(false);
  TopTypes->setRowCount(0);
  FindType->clear();
  CoverageCurve->SetData("Coverage by the most frequent words", "rank", {}, {});
  Files->SetFiles({}, {});
}

void ResultsView::Show(const RunSummary& s) {
  Clear();
  const QLocale locale;
  const QString results = vp::FromFileName(s.resultsFile);
  Summary->setText(QString("<b>%1</b>: %2 tokens, %3 types")
                       .arg(QFileInfo(results).fileName().toHtmlEscaped(), locale.toString(s.tokens),
                            locale.toString(s.types)));
  double cumulative = 0;  // summed as the results file sums it
  for (std::size_t i = 0; i < s.top.size(); ++i) {
    cumulative += s.tokens > 0 ? static_cast<double>(s.top[i].second) / static_cast<double>(s.tokens) * 100.0 : 0;
    const int row = static_cast<int>(i);
    TopTypes->insertRow(row);
    TopTypes->setItem(row, 0, vp::SortableFigure(QString::number(row + 1), row + 1));
    TopTypes->setItem(row, 1, vp::FigureCell(vp::FromText(s.top[i].first), false));
    TopTypes->setItem(row, 2, vp::SortableFigure(locale.toString(s.top[i].second), static_cast<double>(s.top[i].second)));
    TopTypes->setItem(row, 3, vp::SortableFigure(QString::fromStdString(vp::Trim(vp::Fixed(cumulative, 12, 2))), cumulative));
  }
  TopTypes->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);  // by rank until a header is clicked
  TopTypes->setSortingEnabled(true);
  CoverageCurve->SetData("Coverage by the most frequent words", "rank (log scale)", s.rank, s.coverage);
  Files->SetFiles(results, vp::FromFileName(s.htmlFile));
}

}  // namespace words
