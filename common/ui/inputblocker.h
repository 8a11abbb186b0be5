// While a run works on the window's own thread, the user's clicks and keys on
// that window are thrown away, not queued for after the run. Dialogs the run
// opens (questions) still take input.
#pragma once

#include <QObject>
#include <QPushButton>
#include <QStatusBar>
#include <QWidget>

namespace vp {

class InputBlocker : public QObject {
 public:
  // Disables `controls` (the run button, the menu bar) and blocks input to
  // `window` until destroyed, but for `allowed` (a Cancel button).
  InputBlocker(QWidget* window, std::initializer_list<QWidget*> controls, QWidget* allowed = nullptr);
  ~InputBlocker() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* window_;
  QWidget* allowed_;
  std::vector<QWidget*> controls_;
};

// The Cancel button a window shows in its status bar while a run works:
// hidden until then; a click sets `*requested`, which the run asks for.
QPushButton* AddCancelButton(QStatusBar* bar, const QString& tip, bool* requested);

}  // namespace vp
