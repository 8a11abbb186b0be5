// The list of texts a run takes: one file a row, shown by its name with the
// whole path on hover; added by the Open dialog, by dropping files from the
// file manager or by typing a path (F2 or a double click edits a row); removed,
// cleared and reordered by its buttons, the Delete key or dragging.
#pragma once

#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <QWidget>

namespace vp {

class FileList : public QWidget {
  Q_OBJECT
 public:
  FileList(const QString& objectName, QWidget* parent);
  ~FileList() override;

  // The full paths, in the order shown; one a line in Text.
  QStringList Paths() const;
  QString Text() const { return Paths().join('\n'); }
  void SetPaths(const QStringList& paths);
  void SetText(const QString& text);
  void Append(const QStringList& paths);
  void RemoveAt(int row);
  // Marks a row a run could not take, with the reason on hover; ClearMarks
  // takes every mark off (a new run looks again).
  void MarkProblem(int row, const QString& reason);
  void ClearMarks();
  bool IsEmpty() const { return list_->count() == 0; }
  QListWidget* list() const { return list_; }

  QPushButton *AddButton, *RemoveButton, *ClearButton, *UpButton, *DownButton;

 signals:
  // The Add button: the window opens its file dialog.
  void addRequested();
  void changed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void AddRow(const QString& path);
  void Move(int by);
  void UpdateButtons();
  QListWidget* list_;
};

}  // namespace vp
