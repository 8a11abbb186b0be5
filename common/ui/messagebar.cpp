/*
 * Shows one message strip in two styles, error and information, and stays hidden until there is
 * something to show. ShowError and ShowInformation both end in Show, which picks icon, colours and
 * text and remembers the kind of message for the next call. The action button only passes its
 * click on as a signal; the close button hides the bar.
 */
#include "common/ui/messagebar.h"

#include <QHBoxLayout>
#include <QStyle>

namespace vp {

MessageBar::MessageBar(const QString& actionText, QWidget* parent) : QFrame(parent) {
  setObjectName("MessageBar");
  setFrameShape(QFrame::StyledPanel);
  icon_ = new QLabel(this);
  text_ = new QLabel(this);
  text_->setObjectName("MessageText");
  text_->setWordWrap(true);
  text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  Action = new QPushButton(actionText, this);
  Action->setObjectName("MessageAction");
  CloseButton = new QToolButton(this);
  CloseButton->setObjectName("MessageClose");
  CloseButton->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
  CloseButton->setToolTip("Close this message (Esc)");
  CloseButton->setAutoRaise(true);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(8, 4, 4, 4);
  row->addWidget(icon_);
  row->addWidget(text_, 1);
  row->addWidget(Action);
  row->addWidget(CloseButton);
  connect(Action, &QPushButton::clicked, this, &MessageBar::actionClicked);
  connect(CloseButton, &QToolButton::clicked, this, &QWidget::hide);
  hide();
}

// Error "A" followed by error "B" reads as two lines while the bar is still visible. After the bar
// is closed, or after an information message, the next error stands alone.
void MessageBar::Show(const QString& text, bool error) {
  const int size = style()->pixelMetric(QStyle::PM_SmallIconSize);
  icon_->setPixmap(style()->standardIcon(error ? QStyle::SP_MessageBoxCritical : QStyle::SP_MessageBoxInformation).pixmap(size, size));
  // The selector matches the object name set in the constructor and keeps the border and
  // background off the labels and buttons inside.
  setStyleSheet(error ? "#MessageBar{background:#fdecea;border:1px solid #e57373;border-radius:4px}"
                      : "#MessageBar{background:#e8f5e9;border:1px solid #81c784;border-radius:4px}");
  // Errors of one run gather; anything else starts afresh.
  text_->setText(isVisible() && error && error_ ? text_->text() + "\n" + text : text);
  // Stored only now, because the line above needs the kind of the previous message.
  error_ = error;
  Action->setVisible(error);
  show();
}

void MessageBar::ShowError(const QString& text) { Show(text, true); }
void MessageBar::ShowInformation(const QString& text) { Show(text, false); }

}  // namespace vp
