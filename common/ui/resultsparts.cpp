/*
 * Builds the table and the button row of a results view. Cells come from FigureCell, or from
 * SortableFigure where a column must sort by value, and WidthForAllColumns tells how wide the
 * table must be to show its columns whole. RunFileButtons keeps the paths of the last run and
 * hands them to its `open` callback on a click; SetFiles decides which buttons can be clicked.
 */
#include "common/ui/resultsparts.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace vp {

QTableWidget* FiguresTable(const QString& objectName, const QStringList& headers, QWidget* parent) {
  auto* table = new QTableWidget(0, static_cast<int>(headers.size()), parent);
  table->setObjectName(objectName);
  table->setHorizontalHeaderLabels(headers);
  table->verticalHeader()->hide();
  table->setTabKeyNavigation(false);  // Tab leaves the table; the arrow keys move within it
  table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
  table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  return table;
}

void StretchColumn(QTableWidget* table, int stretch) {
  // Overrides the sizing to contents for this one column; the others keep theirs.
  table->horizontalHeader()->setSectionResizeMode(stretch, QHeaderView::Stretch);
  table->setTextElideMode(Qt::ElideRight);
}

int WidthForAllColumns(const QTableWidget* table, const QStringList& widest, bool sortable) {
  const QHeaderView* header = table->horizontalHeader();
  // A cell's text has the focus frame's margin on each side (as QStyledItemDelegate sizes it).
  const int margin = 2 * (table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1) + 2;
  // A sortable table's header makes room for the sort arrow beside each caption (as QHeaderView
  // does): counted whether it shows yet or not, so that the width holds once the table sorts.
  const int arrow = sortable && !header->isSortIndicatorShown()
                        ? header->sizeHint().height() + header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header)
                        : 0;
  int width = 0;
  for (int c = 0; c < table->columnCount(); ++c) {
    if (table->isColumnHidden(c)) continue;
    int column = header->sectionSizeHint(c) + arrow;
    // `widest` may be shorter than the table or hold empty texts; such a column gets its caption's
    // width.
    if (c < widest.size() && !widest[c].isEmpty()) column = std::max(column, table->fontMetrics().horizontalAdvance(widest[c]) + margin);
    width += column;
  }
  // Room for the vertical scroll bar is counted even while none shows, so that its appearance does
  // not cover the last column.
  return width + table->verticalScrollBar()->sizeHint().width() + 2 * table->frameWidth();
}

QTableWidgetItem* FigureCell(const QString& text, bool number) {
  auto* item = new QTableWidgetItem(text);
  // Without ItemIsEditable the cell can be selected and copied from but not typed into.
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  if (number) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return item;
}

namespace {

// A right-aligned cell that carries a number beside its text. The table sorts through operator<,
// so "1,000" with key 1000 comes after "9" with key 9, though by text it would come first.
class FigureItem : public QTableWidgetItem {
 public:
  FigureItem(const QString& text, double key) : QTableWidgetItem(text), key_(key) {
    setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
  bool operator<(const QTableWidgetItem& other) const override {
    const auto* figure = dynamic_cast<const FigureItem*>(&other);
    // Beside a cell of another kind there is no key to compare, so the base class compares the
    // two.
    return figure ? key_ < figure->key_ : QTableWidgetItem::operator<(other);
  }

 private:
  double key_;
};

}  // namespace

QTableWidgetItem* SortableFigure(const QString& text, double key) { return new FigureItem(text, key); }

RunFileButtons::RunFileButtons(QWidget* parent) : QWidget(parent) {
  auto button = [this](const char* name, const char* text) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(name);
    return b;
  };
  OpenResults = button("OpenResults", "&Open Results File");
  OpenHtml = button("OpenHtml", "Ope&n HTML Report");
  OpenHtml->setToolTip("Needs \"HTML Report\" checked when the run was made");
  ShowFolder = button("ShowFolder", "Show in Fol&der");
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  for (QPushButton* b : {OpenResults, OpenHtml, ShowFolder}) row->addWidget(b);
  row->addStretch(1);
  connect(OpenResults, &QPushButton::clicked, this, [this] {
    // `open` is looked up at the click, so it may be set after construction; while it is empty, a
    // click does nothing.
    if (open) open(results_);
  });
  connect(OpenHtml, &QPushButton::clicked, this, [this] {
    if (open) open(html_);
  });
  connect(ShowFolder, &QPushButton::clicked, this, [this] {
    if (open) open(QFileInfo(results_).absolutePath());
  });
  // Starts with no files, hence with all three buttons disabled.
  SetFiles({}, {});
}

void RunFileButtons::SetFiles(const QString& results, const QString& html) {
  results_ = results;
  html_ = html;
  OpenResults->setEnabled(!results.isEmpty());
  ShowFolder->setEnabled(!results.isEmpty());
  // The report is looked for at this moment, so SetFiles must be called after the run has written
  // it.
  OpenHtml->setEnabled(!results.isEmpty() && !html.isEmpty() && QFileInfo::exists(html));
}

}  // namespace vp
