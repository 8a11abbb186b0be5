#include "common/ui/columnfit.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <utility>

namespace vp {

namespace {

// A cell's text has the focus frame's margin on each side (as QStyledItemDelegate sizes it).
int CellMargin(const QTableWidget* table) {
  return 2 * (table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1) + 2;
}

// The width of the columns not in `elastic`. A column sized to its contents
// is measured as the header will size it: just after its rows change, the
// header has not done so yet.
int FixedWidth(const QTableWidget* table, const std::vector<int>& elastic) {
  const QHeaderView* header = table->horizontalHeader();
  int fixed = 0;
  for (int c = 0; c < table->columnCount(); ++c) {
    if (table->isColumnHidden(c) || std::find(elastic.begin(), elastic.end(), c) != elastic.end()) continue;
    fixed += header->sectionResizeMode(c) == QHeaderView::ResizeToContents
                 ? std::max(header->sectionSizeHint(c), static_cast<const QAbstractItemView*>(table)->sizeHintForColumn(c))
                 : header->sectionSize(c);
  }
  return fixed;
}

int CaptionWidth(const QTableWidget* table, int column) {
  const QTableWidgetItem* head = table->horizontalHeaderItem(column);
  return table->horizontalHeader()->fontMetrics().horizontalAdvance(head ? head->text() : QString()) + CellMargin(table);
}

bool Shown(const QTableWidget* table, int column) {
  return column >= 0 && column < table->columnCount() && !table->isColumnHidden(column);
}

}  // namespace

int LeastElasticWidth(const QTableWidget* table, const std::vector<int>& elastic) {
  int width = FixedWidth(table, elastic);
  for (int c : elastic) {
    if (Shown(table, c)) width += CaptionWidth(table, c);
  }
  return width + table->verticalScrollBar()->sizeHint().width() + 2 * table->frameWidth();
}

void FitElasticColumns(QTableWidget* table, const std::vector<int>& elastic) {
  QHeaderView* header = table->horizontalHeader();
  const int fixed = FixedWidth(table, elastic);
  const int margin = CellMargin(table);
  struct Want {
    int column, least, most;
  };
  std::vector<Want> wants;
  int least = 0;
  for (int c : elastic) {
    if (!Shown(table, c)) continue;
    const int caption = CaptionWidth(table, c);
    int content = 0;
    for (int row = 0; row < table->rowCount(); ++row) {
      if (QTableWidgetItem* item = table->item(row, c)) {
        content = std::max(content, table->fontMetrics().horizontalAdvance(item->text()) + margin);
        item->setToolTip(item->text());
      }
    }
    wants.push_back({c, caption, std::max(caption, content)});
    least += caption;
  }
  // Each has its caption's width at least; the room beyond those is what is shared.
  int spare = std::max(0, table->viewport()->width() - fixed - least);
  std::sort(wants.begin(), wants.end(), [](const Want& a, const Want& b) { return a.most - a.least < b.most - b.least; });
  for (std::size_t i = 0; i < wants.size(); ++i) {
    const int share = spare / static_cast<int>(wants.size() - i);
    const int more = std::min(wants[i].most - wants[i].least, share);
    header->setSectionResizeMode(wants[i].column, QHeaderView::Interactive);
    header->resizeSection(wants[i].column, wants[i].least + more);
    spare -= more;
  }
}

ElasticColumns::ElasticColumns(QTableWidget* table, std::vector<int> elastic)
    : QObject(table), table_(table), viewport_(table->viewport()), elastic_(std::move(elastic)) {
  viewport_->installEventFilter(this);
}

bool ElasticColumns::eventFilter(QObject* watched, QEvent* event) {
  // The viewport is known by the pointer kept: while the table is taken down
  // its viewport still sends events, and the table is no longer one to ask.
  if (watched == viewport_ && event->type() == QEvent::Resize) Fit();
  return QObject::eventFilter(watched, event);
}

}  // namespace vp
