/*
 * Shows the outcome of a run: a summary line, a table of word types with a search box, the
 * coverage curve and buttons for the files written. Show stores the types with their running
 * percentages, and ShowTypes fills the table from these, once for the run and again at each change
 * of the search text. types_ and cumulative_ run in parallel, and a type's index in them gives its
 * rank. Opening a concordance is left to a callback the owner sets.
 */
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
  // Every column shows: a word longer than twelve letters is cut with an ellipsis, the figures keep their room.
  vp::StretchColumn(TopTypes, 1);
  TopTypes->setMinimumWidth(vp::WidthForAllColumns(TopTypes, {"000000", "ABCDEFGHIJKL", "0,000,000", "100.00"}, true));
  TopTypes->setToolTip("The 100 most frequent words, as the frequency list of the results file gives them; "
                       "type in the box above to find any word of the texts. "
                       "Click a column's header to sort by it; right-click a word for its concordance");
  FindType = new QLineEdit(this);
  FindType->setObjectName("FindType");
  FindType->setPlaceholderText("Find a word");
  FindType->setClearButtonEnabled(true);
  FindType->setToolTip("Show the words of the texts, all of them, that hold these letters, with their rank");
  FindCount = new QLabel(this);
  FindCount->setObjectName("FindCount");
  connect(FindType, &QLineEdit::textChanged, this, &ResultsView::ShowTypes);
  TopTypes->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(TopTypes, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    // Null below the last row, where there is no word to offer a menu for.
    const QTableWidgetItem* item = TopTypes->itemAt(at);
    if (!item) return;
    QMenu* menu = TypeMenu(item->row());
    menu->exec(TopTypes->viewport()->mapToGlobal(at));
    // exec returns once the menu has closed. TypeMenu makes a new one each time, and without this
    // they would pile up until the view is destroyed.
    delete menu;
  });
  CoverageCurve = new vp::CurveChart(this);
  CoverageCurve->setObjectName("CoverageCurve");
  CoverageCurve->setToolTip("How much of the text the most frequent N words make up");
  Files = new vp::RunFileButtons(this);
  auto* split = new QHBoxLayout;
  auto* types = new QVBoxLayout;
  auto* find = new QHBoxLayout;
  find->addWidget(FindType, 1);
  find->addWidget(FindCount);
  types->addLayout(find);
  types->addWidget(TopTypes, 1);
  split->addLayout(types, 1);
  split->addWidget(CoverageCurve, 1);
  auto* column = new QVBoxLayout(this);
  column->addWidget(Summary);
  column->addLayout(split, 1);
  column->addWidget(Files);
  // Comes last because it touches every control made above.
  Clear();
}

// The caller has to delete the menu. The word is read from the row's cell and not from types_,
// because sorting by a header moves rows away from the order of types_.
QMenu* ResultsView::TypeMenu(int row) {
  auto* menu = new QMenu(this);
  const QString word = TopTypes->item(row, 1)->text();
  QAction* show = menu->addAction("&Concordance of " + word, this, [this, word] {
    // Does nothing until the owner has set the callback.
    if (concordance) concordance(word);
  });
  show->setToolTip("Every place the word occurs in the texts, with the words around it");
  return menu;
}

void ResultsView::Clear() {
  Summary->setText("No results yet: add texts and press Process Files (F5).");
  TopTypes->setSortingEnabled(false);
  TopTypes->setRowCount(0);
  types_.clear();
  cumulative_.clear();
  // Clearing a search text runs ShowTypes through its signal; types_ is already empty by then, so
  // no old rows come back.
  FindType->clear();
  FindCount->clear();
  CoverageCurve->SetData("Coverage by the most frequent words", "rank", {}, {});
  Files->SetFiles({}, {});
}

void ResultsView::Show(const RunSummary& s) {
  Clear();
  const QLocale locale;
  const QString results = vp::FromFileName(s.resultsFile);
  // All three values go into one arg call, which fills them in a single pass, so a file name
  // holding %2 stays as it is.
  Summary->setText(QString("<b>%1</b>: %2 tokens, %3 types")
                       .arg(QFileInfo(results).fileName().toHtmlEscaped(), locale.toString(s.tokens),
                            locale.toString(s.types)));
  types_ = s.top;
  double cumulative = 0;  // summed as the results file sums it
  cumulative_.reserve(types_.size());
  for (const auto& type : types_) {
    // Each entry is the share of all tokens up to and including that type: with 200 tokens and
    // counts of 50 and 30, 25 and then 40. No tokens gives 0 and avoids a division by zero.
    cumulative += s.tokens > 0 ? static_cast<double>(type.second) / static_cast<double>(s.tokens) * 100.0 : 0;
    cumulative_.push_back(cumulative);
  }
  // Called directly, as a search box that was already empty sends no signal when cleared.
  ShowTypes({});
  CoverageCurve->SetData("Coverage by the most frequent words", "rank (log scale)", s.rank, s.coverage);
  Files->SetFiles(results, vp::FromFileName(s.htmlFile));
}

}  // namespace words

namespace words {

void ResultsView::ShowTypes(const QString& find) {
  const QString wanted = find.trimmed();
  // With sorting on, setting a cell could move the new row, and the cells after it would land in
  // another one.
  TopTypes->setSortingEnabled(false);
  TopTypes->setRowCount(0);
  const QLocale locale;
  std::size_t found = 0;
  for (std::size_t i = 0; i < types_.size(); ++i) {
    // Without a search only the first kTopShown types are listed; a search goes through them all.
    if (wanted.isEmpty() && i >= kTopShown) break;
    const QString word = vp::FromText(types_[i].first);
    if (!wanted.isEmpty() && !word.contains(wanted, Qt::CaseInsensitive)) continue;
    // The loop goes on past the limit so that FindCount can give the full number of matches.
    if (++found > kFoundShown) continue;  // counted, not shown
    const int row = TopTypes->rowCount();
    const double count = static_cast<double>(types_[i].second);
    TopTypes->insertRow(row);
    // The rank is the place among all types, not among the matches: a match at index 41 shows 42.
    // The number passed beside the text is what the column sorts by, so 1,000 does not come before
    // 200.
    TopTypes->setItem(row, 0, vp::SortableFigure(QString::number(i + 1), static_cast<double>(i + 1)));
    TopTypes->setItem(row, 1, vp::FigureCell(word, false));
    TopTypes->setItem(row, 2, vp::SortableFigure(locale.toString(types_[i].second), count));
    TopTypes->setItem(row, 3,
                      vp::SortableFigure(QString::fromStdString(vp::Trim(vp::Fixed(cumulative_[i], 12, 2))), cumulative_[i]));
  }
  // Turning sorting on sorts at once by the column of the indicator; -1 names none, so the rows
  // keep the order they were added in.
  TopTypes->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);  // by rank until a header is clicked
  TopTypes->setSortingEnabled(true);
  if (wanted.isEmpty()) {
    FindCount->clear();
  } else if (found == 0) {
    FindCount->setText(QString("no word of %1 holds it").arg(locale.toString(static_cast<qulonglong>(types_.size()))));
  } else {
    QString text = QString("%1 %2 of %3")
                       .arg(locale.toString(static_cast<qulonglong>(found)), found == 1 ? "match" : "matches",
                            locale.toString(static_cast<qulonglong>(types_.size())));
    // Said only when matches were left out of the table; the count before it still covers them.
    if (found > kFoundShown) text += QString(", the first %1 shown").arg(locale.toString(kFoundShown));
    FindCount->setText(text);
  }
}

}  // namespace words
