// While a run works on the window's own thread, the user's clicks and keys on
// that window are thrown away, not queued for after the run. Dialogs the run
// opens (questions) still take input.
#pragma once

#include <QObject>
#include <QProgressBar>

#include <string>
#include <vector>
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
// The progress bar beside it, hidden until a run works, and what it shows:
// input file `file` of `files` (from 1), `fraction` of it read. With the
// files' `sizes` (FileSizes), the bar shows the share of all their bytes
// read, and its text the current file's.
QProgressBar* AddRunProgress(QStatusBar* bar);
void ShowRunProgress(QProgressBar* progress, int file, int files, double fraction, const std::vector<double>& sizes = {});
std::vector<double> FileSizes(const std::vector<std::string>& paths);

}  // namespace vp
