/*
 * Keeps an ordered list of file paths that the user can add to, edit, reorder and prune. An item's
 * text is the whole path, which Paths() returns, while a delegate shows just the file name. The
 * buttons, the Delete key and files dropped from outside act on the same QListWidget, and
 * changed() tells the owner about it. Signals of the list and its model keep the buttons' enabled
 * state in step. A problem with a file is kept as a reason in the item's user data, from which the
 * itemChanged handler builds the tooltip.
 */
#include "common/ui/filelist.h"

#include <QStyle>

#include <algorithm>
#include <vector>

#include <QDragEnterEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMimeData>
#include <QStyledItemDelegate>
#include <QUrl>
#include <QVBoxLayout>

namespace vp {
namespace {

// A row shows the file's name; editing it edits the whole path.
class ShortNameDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QString displayText(const QVariant& value, const QLocale& locale) const override {
    const QString path = value.toString();
    const QString name = QFileInfo(path).fileName();
    // A path ending in a slash has no file name; it is shown whole, so the row is not blank.
    return name.isEmpty() ? QStyledItemDelegate::displayText(value, locale) : name;
  }
};

}  // namespace

FileList::FileList(const QString& objectName, QWidget* parent) : QWidget(parent) {
  setObjectName(objectName + "Box");
  list_ = new QListWidget(this);
  list_->setObjectName(objectName);
  // The list does not take ownership of a delegate; being its parent is what deletes it.
  list_->setItemDelegate(new ShortNameDelegate(list_));
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list_->setDragDropMode(QAbstractItemView::InternalMove);  // rows are dragged to reorder
  list_->setDefaultDropAction(Qt::MoveAction);
  list_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
  list_->setAcceptDrops(true);
  list_->viewport()->setAcceptDrops(true);
  // An item view receives drag and drop events through its viewport but key presses on itself, so
  // the filter is installed on both.
  list_->viewport()->installEventFilter(this);  // files dropped from the file manager
  list_->installEventFilter(this);              // the Delete key
  auto button = [this](const QString& name, const QString& text, const QString& tip) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(name);
    b->setToolTip(tip);
    return b;
  };
  // Add has the list's one mnemonic; the rest have keys of their own or are a click away,
  // and Up and Down are arrows, so that the row fits a narrow panel.
  AddButton = button("AddFiles", "&Add…", "Choose texts to add to the list (Ctrl+O)");
  RemoveButton = button("RemoveFiles", "Remove", "Take the selected texts off the list (Delete)");
  ClearButton = button("ClearFiles", "Clear", "Empty the list");
  UpButton = button("MoveFileUp", "", "Move the selected texts up (Ctrl+Up)");
  DownButton = button("MoveFileDown", "", "Move the selected texts down (Ctrl+Down)");
  UpButton->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
  DownButton->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
  UpButton->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Up));
  DownButton->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Down));
  // A button that shows only an icon has no caption for a screen reader to announce.
  UpButton->setAccessibleName("Up");
  DownButton->setAccessibleName("Down");
  // On a narrow panel the captions' buttons give up the style's least width, down to their captions.
  for (QPushButton* b : {AddButton, RemoveButton, ClearButton}) {
    const int frame = 2 * (b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) +
                           b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b));
    // The ampersand marks the mnemonic and is not drawn, so it is left out of the measured width.
    b->setMinimumWidth(b->fontMetrics().horizontalAdvance(QString(b->text()).remove('&')) + frame + 4);
  }
  auto* buttons = new QHBoxLayout;
  buttons->setContentsMargins(0, 0, 0, 0);
  for (QPushButton* b : {AddButton, RemoveButton, ClearButton, UpButton, DownButton}) buttons->addWidget(b);
  buttons->addStretch(1);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(list_, 1);
  column->addLayout(buttons);
  connect(AddButton, &QPushButton::clicked, this, &FileList::addRequested);
  connect(RemoveButton, &QPushButton::clicked, this, [this] {
    // Goes from the bottom up, because taking a row shifts those after it. With rows 1 and 2
    // selected, going down would remove 1, move the other into its place and step past it.
    // takeItem hands the item to the caller, hence the delete.
    for (int row = list_->count() - 1; row >= 0; --row) {
      if (list_->item(row)->isSelected()) delete list_->takeItem(row);
    }
    emit changed();
  });
  connect(ClearButton, &QPushButton::clicked, this, [this] {
    list_->clear();
    emit changed();
  });
  connect(UpButton, &QPushButton::clicked, this, [this] { Move(-1); });
  connect(DownButton, &QPushButton::clicked, this, [this] { Move(+1); });
  // Whether a button is usable depends on the selection, the number of rows and which rows are at
  // the ends, so selection and model changes both lead to UpdateButtons().
  connect(list_, &QListWidget::itemSelectionChanged, this, &FileList::UpdateButtons);
  connect(list_->model(), &QAbstractItemModel::rowsInserted, this, &FileList::UpdateButtons);
  connect(list_->model(), &QAbstractItemModel::rowsRemoved, this, &FileList::UpdateButtons);
  connect(list_->model(), &QAbstractItemModel::modelReset, this, &FileList::UpdateButtons);
  // Runs after an edit and also when an icon or a reason is set. Setting the tooltip raises
  // itemChanged once more; the nested call sets an equal text, which changes nothing, and so the
  // recursion ends. One edit can therefore emit changed() more than once.
  connect(list_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    const QString reason = item->data(Qt::UserRole).toString();
    item->setToolTip(reason.isEmpty() ? item->text() : item->text() + "\n" + reason + ": not read");
    emit changed();
  });
  UpdateButtons();
}

// The list and its model outlive this object's own part while QWidget deletes
// its children: their signals must not reach it then.
FileList::~FileList() {
  list_->model()->disconnect(this);
  list_->disconnect(this);
}

// The item is set up before it joins the list, so its setters raise no itemChanged. Emitting
// changed() is left to the caller, once for a whole batch.
void FileList::AddRow(const QString& path) {
  auto* item = new QListWidgetItem(path);
  item->setToolTip(path);
  item->setFlags(item->flags() | Qt::ItemIsEditable | Qt::ItemIsDragEnabled);
  item->setFlags(item->flags() & ~Qt::ItemIsDropEnabled);  // a row is dropped between rows, never onto one
  list_->addItem(item);
}

// A row outside the list is ignored. Setting the icon and the reason raises itemChanged, so
// marking a row emits changed() although no path has changed.
void FileList::MarkProblem(int row, const QString& reason) {
  QListWidgetItem* item = list_->item(row);
  if (!item) return;
  item->setIcon(style()->standardIcon(QStyle::SP_MessageBoxWarning));
  item->setData(Qt::UserRole, reason);  // the tooltip follows, with the reason
}

void FileList::ClearMarks() {
  for (int row = 0; row < list_->count(); ++row) {
    QListWidgetItem* item = list_->item(row);
    item->setIcon(QIcon());
    // An invalid variant reads back as an empty string, so the itemChanged handler puts the plain
    // path back as the tooltip.
    item->setData(Qt::UserRole, QVariant());
  }
}

QStringList FileList::Paths() const {
  QStringList paths;
  for (int row = 0; row < list_->count(); ++row) paths << list_->item(row)->text();
  return paths;
}

// Clearing emits nothing itself; Append() then reports the replacement once, even when `paths` is
// empty.
void FileList::SetPaths(const QStringList& paths) {
  list_->clear();
  Append(paths);
}

// Takes one path per line. Empty text is handled apart because splitting it would give one empty
// string, and so a blank row.
void FileList::SetText(const QString& text) { SetPaths(text.isEmpty() ? QStringList() : text.split('\n')); }

void FileList::Append(const QStringList& paths) {
  for (const QString& path : paths) AddRow(path);
  emit changed();
}

void FileList::RemoveAt(int row) {
  if (row >= 0 && row < list_->count()) delete list_->takeItem(row);
  emit changed();
}

void FileList::Move(int by) {
  // Every selected row moves one place, the block keeping its order; at the
  // top (or bottom) nothing moves.
  std::vector<int> rows;
  // Collected in ascending order, so front() is the topmost row and back() the lowest, as the
  // check at the ends needs.
  for (int row = 0; row < list_->count(); ++row) {
    if (list_->item(row)->isSelected()) rows.push_back(row);
  }
  if (rows.empty()) {
    // With nothing selected, the current row moves instead.
    if (list_->currentRow() < 0) return;
    rows.push_back(list_->currentRow());
  }
  if ((by < 0 && rows.front() == 0) || (by > 0 && rows.back() == list_->count() - 1)) return;
  // Moving down has to start with the lowest row. For rows 1 and 2, row 2 goes to 3 and then 1 to
  // 2; the other way round, the item just put at 2 would be taken again and end at 3.
  if (by > 0) std::reverse(rows.begin(), rows.end());
  // Noted before the loop, since taking items out makes the list choose another current row.
  const int current = list_->currentRow();
  for (int row : rows) {
    // The same item is taken out and put back, so its icon and reason travel with it.
    QListWidgetItem* item = list_->takeItem(row);
    list_->insertItem(row + by, item);
  }
  // An item loses its selection when taken out, so the selection is rebuilt from the new row
  // numbers.
  list_->clearSelection();
  for (int row : rows) list_->item(row + by)->setSelected(true);
  // NoUpdate moves the current row without touching the selection just restored.
  list_->setCurrentRow(current + by, QItemSelectionModel::NoUpdate);
  UpdateButtons();
  emit changed();
}

void FileList::UpdateButtons() {
  const bool any = !list_->selectedItems().isEmpty();
  RemoveButton->setEnabled(any);
  ClearButton->setEnabled(list_->count() > 0);
  // `any` is tested first: a selected row means the list is not empty, so item(0) and the last
  // item exist.
  UpButton->setEnabled(any && !list_->item(0)->isSelected());
  DownButton->setEnabled(any && !list_->item(list_->count() - 1)->isSelected());
}

bool FileList::eventFilter(QObject* watched, QEvent* event) {
  if (watched == list_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {  // an open editor takes its own keys
    // click() does nothing on a disabled button, so Delete without a selection removes nothing;
    // the key is consumed all the same.
    RemoveButton->click();
    return true;
  }
  if (watched != list_->viewport()) return false;
  if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
    // QDragEnterEvent derives from QDragMoveEvent, so the cast holds for both event types.
    auto* drag = static_cast<QDragMoveEvent*>(event);
    // The source is null when the drag comes from another application. Dragged rows of this list
    // have a source and pass on to the list's own reordering.
    if (drag->source() == nullptr && drag->mimeData()->hasUrls()) {
      drag->acceptProposedAction();
      return true;
    }
  } else if (event->type() == QEvent::Drop) {
    auto* drop = static_cast<QDropEvent*>(event);
    if (drop->source() == nullptr && drop->mimeData()->hasUrls()) {
      QStringList paths;
      for (const QUrl& url : drop->mimeData()->urls()) {
        // URLs that are not local files, such as web links, have no path to add and are skipped.
        if (url.isLocalFile()) paths << url.toLocalFile();
      }
      Append(paths);
      drop->acceptProposedAction();
      return true;
    }
  }
  return false;
}

}  // namespace vp
