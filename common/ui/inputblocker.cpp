#include "common/ui/inputblocker.h"

#include <QCoreApplication>
#include <QEvent>

namespace vp {
namespace {

bool IsUserInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
      return true;
    default:
      return false;
  }
}

}  // namespace

InputBlocker::InputBlocker(QWidget* window, std::initializer_list<QWidget*> controls, QWidget* allowed)
    : window_(window), allowed_(allowed), controls_(controls) {
  for (QWidget* c : controls_) c->setEnabled(false);
  QCoreApplication::instance()->installEventFilter(this);
}

InputBlocker::~InputBlocker() {
  // Input that arrived during the run is delivered now, and thrown away.
  QCoreApplication::processEvents();
  QCoreApplication::instance()->removeEventFilter(this);
  for (QWidget* c : controls_) c->setEnabled(true);
}

QPushButton* AddCancelButton(QStatusBar* bar, const QString& tip, bool* requested) {
  auto* button = new QPushButton("Cancel", bar);
  button->setObjectName("CancelRun");
  button->setToolTip(tip);
  button->hide();
  QObject::connect(button, &QPushButton::clicked, button, [requested] { *requested = true; });
  bar->addPermanentWidget(button);
  return button;
}

QProgressBar* AddRunProgress(QStatusBar* bar) {
  auto* progress = new QProgressBar(bar);
  progress->setObjectName("RunProgress");
  progress->setRange(0, 100);
  progress->hide();
  bar->addPermanentWidget(progress);
  return progress;
}

void ShowRunProgress(QProgressBar* progress, int file, int files, double fraction) {
  progress->setFormat(QString("file %1 of %2: %p%").arg(file).arg(files));
  progress->setValue(static_cast<int>(fraction * 100));
}

bool InputBlocker::eventFilter(QObject* watched, QEvent* event) {
  if (!IsUserInput(event->type())) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (allowed_ && widget && (widget == allowed_ || allowed_->isAncestorOf(widget))) return false;
  return widget && widget->window() == window_;
}

}  // namespace vp
