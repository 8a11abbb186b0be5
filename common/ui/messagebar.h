// A bar across the top of a window that shows a problem where the user looks:
// an icon, the message, an action (show the log, show the folder, use the new
// lists …), and a close button. Questions stay dialogs; this is for what went
// wrong, and for what a tool did.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QToolButton>
#include <functional>

namespace vp {

class MessageBar : public QFrame {
  Q_OBJECT
 public:
  // `actionText` names the errors' action ("&Show Log"); clicking it emits actionClicked.
  MessageBar(const QString& actionText, QWidget* parent);

  // Shows `text` as an error; a further one while shown is added below it.
  // Past kShownWhole errors the bar gives their count and the first, and
  // Show Details lists them all.
  void ShowError(const QString& text);
  // Shows `text` as a message that something went right (a change undone, say).
  void ShowInformation(const QString& text);
  // Either, with an action of its own in place of the errors' one.
  void ShowWithAction(const QString& text, bool error, const QString& actionText, std::function<void()> action);
  // The bar with everything it holds (all errors, one a line).
  QString text() const { return lines_.join('\n'); }
  bool IsError() const { return error_; }
  // Escape closes the bar when the focus is in `window` and nothing else takes the key.
  void CloseOnEscapeIn(QWidget* window);

  static constexpr int kShownWhole = 3;

  QPushButton* Action;
  QPushButton* Details;  // Show Details / Hide Details, for many errors
  QToolButton* CloseButton;

 signals:
  void actionClicked();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void Show(const QString& text, bool error);
  void ShowLines();

  QLabel* icon_;
  QLabel* text_;
  QString actionText_;
  QStringList lines_;
  std::function<void()> action_;  // when set, the action's own; else actionClicked
  bool error_ = false;
  bool detailed_ = false;
  QObject* escape_ = nullptr;  // the window's Escape, enabled while the bar shows
};

}  // namespace vp
