// Parts both Results views are made of: a table of figures that cannot be
// edited, and the row of buttons that open what a run wrote.
#pragma once

#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTableWidget>
#include <QWidget>
#include <functional>

namespace vp {

// A read-only table with compact rows, its columns sized to their contents.
QTableWidget* FiguresTable(const QString& objectName, const QStringList& headers, QWidget* parent);
// Its columns sized to their contents, but `stretch`, which takes the room
// left and cuts a long text with an ellipsis.
void StretchColumn(QTableWidget* table, int stretch);
// The width the table needs to show every column whole: each column as wide
// as its header's caption or as `widest[i]`, the widest text it is meant to
// hold ("0,000,000"), whichever is wider; a column without one at its caption.
// A `sortable` table's captions keep room for the sort arrow.
int WidthForAllColumns(const QTableWidget* table, const QStringList& widest, bool sortable);
// A cell of such a table; numbers are aligned right.
QTableWidgetItem* FigureCell(const QString& text, bool number = true);
// A figure's cell that sorts by `key`, not by its text (infinity: after all figures).
QTableWidgetItem* SortableFigure(const QString& text, double key);

// "Open Results File", "Open HTML Report" (when one was written) and "Show in Folder".
class RunFileButtons : public QWidget {
 public:
  explicit RunFileButtons(QWidget* parent);
  // Opens a file or a folder in the desktop's program for it.
  std::function<void(const QString& path)> open;
  // The files of the last run ("" for none); no results file disables all three.
  void SetFiles(const QString& results, const QString& html);

  QPushButton *OpenResults, *OpenHtml, *ShowFolder;

 private:
  QString results_, html_;
};

}  // namespace vp
