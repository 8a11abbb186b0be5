// The help window: the program's manual, in a browser of its own.
#pragma once

#include <QTextBrowser>

namespace vp {

class HelpWindow : public QTextBrowser {
  Q_OBJECT
 public:
  // `page` is a resource path such as ":/help/durad.html".
  HelpWindow(const QString& title, const QString& page, QWidget* parent = nullptr);
};

}  // namespace vp
