// The help window: the program's manual, in a browser of its own.
#pragma once

#include <QTextBrowser>

namespace vp {

class HelpWindow : public QTextBrowser {
  Q_OBJECT
 public:
  // `page` is a resource path such as ":/help/durad.html".
  HelpWindow(const QString& title, const QString& page, QWidget* parent = nullptr);

  // Shows the one help window of `owner`, made on first use; it is not modal
  // and Escape closes it.
  static void ShowFor(QWidget* owner, const QString& title, const QString& page);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace vp
