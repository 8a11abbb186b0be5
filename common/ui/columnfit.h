// A table whose long columns (forms, decisions, easier words ...) share the
// width its other columns leave, so that it never scrolls sideways and its
// first column stays in sight; a cell cut short holds its whole text in its
// tooltip.
#pragma once

#include <QObject>
#include <QTableWidget>
#include <vector>

namespace vp {

// Sizes `table`'s `elastic` columns within its viewport: each at least as
// wide as its caption, and beyond that a share of what the other columns
// leave; a column wanting less than its share gets what it wants and leaves
// the rest to the others. Every cell of them gets its text as its tooltip.
void FitElasticColumns(QTableWidget* table, const std::vector<int>& elastic);

// The width `table` needs to show every column: the others as they are, the
// elastic ones at their captions' width, with its frame and scroll bar.
int LeastElasticWidth(const QTableWidget* table, const std::vector<int>& elastic);

// Fits the columns again each time the table's viewport changes size; a
// child of the table, made by it. Call Fit() once the rows change.
class ElasticColumns : public QObject {
 public:
  ElasticColumns(QTableWidget* table, std::vector<int> elastic);
  void Fit() { FitElasticColumns(table_, elastic_); }
  int LeastWidth() const { return LeastElasticWidth(table_, elastic_); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QTableWidget* table_;
  QObject* viewport_;  // the table's, which the filter watches
  std::vector<int> elastic_;
};

}  // namespace vp
