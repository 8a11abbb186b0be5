/*
 * Keeps user input away from a window while a run works on its thread, and supplies the Cancel
 * button and progress bar for its status bar. An InputBlocker works by its lifetime: the
 * constructor disables the controls and filters the application's events, and the destructor
 * undoes both. A click on Cancel merely sets the caller's flag, which the run has to read for
 * itself.
 */
#include "common/ui/inputblocker.h"

#include <QFileInfo>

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
  // The filter must outlast the processEvents above, or the clicks queued during the run would
  // reach the window.
  QCoreApplication::instance()->removeEventFilter(this);
  for (QWidget* c : controls_) c->setEnabled(true);
}

QPushButton* AddCancelButton(QStatusBar* bar, const QString& tip, bool* requested) {
  auto* button = new QPushButton("&Cancel", bar);
  button->setObjectName("CancelRun");
  button->setToolTip(tip);
  button->hide();
  // `requested` is kept as a bare pointer, so the flag must live as long as the button can be
  // clicked.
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

std::vector<double> FileSizes(const std::vector<std::string>& paths) {
  std::vector<double> sizes;
  for (const std::string& p : paths) sizes.push_back(static_cast<double>(QFileInfo(QString::fromStdString(p)).size()));
  return sizes;
}

void ShowRunProgress(QProgressBar* progress, int file, int files, double fraction, const std::vector<double>& sizes) {
  double overall = fraction;
  if (static_cast<int>(sizes.size()) == files && file >= 1 && file <= files) {
    // By bytes: a long text weighs more than a short one.
    double done = 0, total = 0;
    for (int i = 0; i < files; ++i) {
      const double size = sizes[static_cast<std::size_t>(i)];
      total += size;
      // Sizes 100 and 300, file 2 half read: done is 100 + 150 of 400, so the bar shows 62 %.
      if (i < file - 1) done += size;
      if (i == file - 1) done += fraction * size;
    }
    // When all files are empty, the current file's fraction stands, and nothing is divided by
    // zero.
    if (total > 0) overall = done / total;
  }
  progress->setFormat(files > 1 ? QString("file %1 of %2 (%3 %), all: %p %").arg(file).arg(files).arg(static_cast<int>(fraction * 100))
                                : QString("file %1 of %2: %p %").arg(file).arg(files));
  progress->setValue(static_cast<int>(overall * 100));
}

bool InputBlocker::eventFilter(QObject* watched, QEvent* event) {
  if (!IsUserInput(event->type())) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (allowed_ && widget && (widget == allowed_ || allowed_->isAncestorOf(widget))) return false;
  // A dialog is its own window(), so its input passes. Objects that are no widgets pass too.
  return widget && widget->window() == window_;
}

}  // namespace vp
