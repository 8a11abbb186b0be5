/*
 * Gathers the messages of a window in one bar and shows them whole or, past a limit, as a count
 * with the first. The public calls go through Show, which updates the list of lines, resets the
 * action button to its default and lets ShowLines write the label. An action given with a message
 * replaces the actionClicked signal until the next message. The window's Escape shortcut is
 * switched on and off by the bar's own show and hide events.
 */
#include "common/ui/messagebar.h"

#include <QHBoxLayout>
#include <QShortcut>
#include <QStyle>

namespace vp {

MessageBar::MessageBar(const QString& actionText, QWidget* parent) : QFrame(parent), actionText_(actionText) {
  setObjectName("MessageBar");
  setFrameShape(QFrame::StyledPanel);
  icon_ = new QLabel(this);
  text_ = new QLabel(this);
  text_->setObjectName("MessageText");
  text_->setWordWrap(true);
  // Plain text, so that a message holding "<" or "&" is not read as markup.
  text_->setTextFormat(Qt::PlainText);
  text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  Action = new QPushButton(actionText, this);
  Action->setObjectName("MessageAction");
  Details = new QPushButton("Show Details", this);
  Details->setObjectName("MessageDetails");
  CloseButton = new QToolButton(this);
  CloseButton->setObjectName("MessageClose");
  CloseButton->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
  CloseButton->setToolTip("Close this message (Esc)");
  CloseButton->setAutoRaise(true);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(8, 4, 4, 4);
  row->addWidget(icon_, 0, Qt::AlignTop);
  row->addWidget(text_, 1);
  row->addWidget(Details, 0, Qt::AlignTop);
  row->addWidget(Action, 0, Qt::AlignTop);
  row->addWidget(CloseButton, 0, Qt::AlignTop);
  connect(Action, &QPushButton::clicked, this, [this] {
    if (action_) {
      const auto act = action_;  // the action may show another message
      act();
    } else {
      emit actionClicked();
    }
  });
  connect(Details, &QPushButton::clicked, this, [this] {
    detailed_ = !detailed_;
    ShowLines();
  });
  connect(CloseButton, &QToolButton::clicked, this, &QWidget::hide);
  // Hidden explicitly, else the bar would appear together with its parent.
  hide();
}

void MessageBar::CloseOnEscapeIn(QWidget* window) {
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
  escape->setContext(Qt::WindowShortcut);
  escape->setEnabled(isVisible());  // else Escape stays the focused control's
  connect(escape, &QShortcut::activated, this, &QWidget::hide);
  escape_ = escape;
}

void MessageBar::showEvent(QShowEvent* event) {
  // Without a call of CloseOnEscapeIn, escape_ is null, the cast gives null and nothing is
  // switched.
  if (auto* escape = qobject_cast<QShortcut*>(escape_)) escape->setEnabled(true);
  QFrame::showEvent(event);
}

void MessageBar::hideEvent(QHideEvent* event) {
  if (auto* escape = qobject_cast<QShortcut*>(escape_)) escape->setEnabled(false);
  QFrame::hideEvent(event);
}

void MessageBar::Show(const QString& text, bool error) {
  const int size = style()->pixelMetric(QStyle::PM_SmallIconSize);
  icon_->setPixmap(style()->standardIcon(error ? QStyle::SP_MessageBoxCritical : QStyle::SP_MessageBoxInformation).pixmap(size, size));
  // Tinted from the palette's own text colour, so that the bar reads in a dark palette too.
  setStyleSheet(error ? "#MessageBar{background:rgba(229,57,53,40);border:1px solid #e57373;border-radius:4px}"
                      : "#MessageBar{background:rgba(67,160,71,40);border:1px solid #81c784;border-radius:4px}");
  // Errors of one run gather (once each); anything else starts afresh.
  if (!(isVisible() && error && error_)) {
    // The list survives just for an error that follows an error still on show; after the bar was
    // closed, the next error begins a new list.
    lines_.clear();
    detailed_ = false;
  }
  if (!lines_.contains(text)) lines_ << text;
  error_ = error;
  // An action belongs to one message; the next one returns to the signal and the usual caption.
  action_ = nullptr;
  Action->setText(actionText_);
  Action->setVisible(error);
  ShowLines();
  show();
}

void MessageBar::ShowLines() {
  // Three lines are shown whole; a fourth folds them to "4 problems. The first: ...", unless the
  // details are open.
  const bool many = lines_.size() > kShownWhole;
  Details->setVisible(many);
  Details->setText(detailed_ ? "Hide Details" : "Show Details");
  if (!many || detailed_) {
    text_->setText(lines_.join('\n'));
  } else {
    text_->setText(QString("%1 problems. The first: %2").arg(lines_.size()).arg(lines_.first()));
  }
}

void MessageBar::ShowError(const QString& text) { Show(text, true); }
void MessageBar::ShowInformation(const QString& text) { Show(text, false); }

void MessageBar::ShowWithAction(const QString& text, bool error, const QString& actionText, std::function<void()> action) {
  Show(text, error);
  if (!error) {
    lines_ = QStringList{text};
    ShowLines();
  }
  // Set after Show, which clears the action, restores the caption and hides the button for
  // information. An empty `action` makes a click emit actionClicked.
  action_ = std::move(action);
  Action->setText(actionText);
  Action->setVisible(true);
}

}  // namespace vp
