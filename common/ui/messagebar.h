// A bar across the top of a window that shows a problem where the user looks:
// an icon, the message, an action that shows the details, and a close button.
// Questions stay dialogs; this is for what went wrong.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace vp {

class MessageBar : public QFrame {
  Q_OBJECT
 public:
  // `actionText` names the action ("&Show Log"); clicking it emits actionClicked.
  MessageBar(const QString& actionText, QWidget* parent);

  // Shows `text` as an error; a further one while shown is added below it.
  void ShowError(const QString& text);
  // Shows `text` as a message that something went right (a change undone, say).
  void ShowInformation(const QString& text);
  QString text() const { return text_->text(); }

  QPushButton* Action;
  QToolButton* CloseButton;

 signals:
  void actionClicked();

 private:
  void Show(const QString& text, bool error);

  QLabel* icon_;
  QLabel* text_;
  bool error_ = false;
};

}  // namespace vp
