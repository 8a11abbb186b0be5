/*
 * Shows a set of concordance lines in a dialog, as one block of read-only text. The constructor
 * takes the lines and text names over, builds the controls and ends by calling Show, which sorts
 * the lines in place and writes the whole block again. The order box calls Show too, whenever its
 * choice changes.
 */
#include "words/ui/concordance_view.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "common/ui/qtext.h"
#include "common/ui/placement.h"
#include "common/ui/scale.h"

namespace words {

ConcordanceView::ConcordanceView(QWidget* parent, const QString& word, std::vector<ConcordLine> lines,
                                 std::vector<std::string> names, int context)
    : QDialog(parent), lines_(std::move(lines)), names_(std::move(names)), context_(context) {
  setObjectName("ConcordanceView");
  setWindowTitle("Concordance of " + word);
  // Qt deletes the dialog when it closes, so it must be created with new.
  setAttribute(Qt::WA_DeleteOnClose);
  Summary = new QLabel(QString("<b>%1</b>: %2 %3 in %4 %5")
                           .arg(word.toHtmlEscaped())
                           .arg(lines_.size())
                           .arg(lines_.size() == 1 ? "line" : "lines")
                           .arg(names_.size())
                           .arg(names_.size() == 1 ? "text" : "texts"),
                       this);
  Order = new QComboBox(this);
  Order->setObjectName("ConcordanceOrder");
  Order->addItems({"In text order", "By the words to the left", "By the words to the right"});
  Order->setToolTip("Sort the lines by the word just before the key word (then the one before it), or just after it");
  Lines = new QPlainTextEdit(this);
  Lines->setObjectName("ConcordanceLines");
  Lines->setReadOnly(true);
  Lines->setLineWrapMode(QPlainTextEdit::NoWrap);
  Lines->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  auto* top = new QHBoxLayout;
  top->addWidget(Summary, 1);
  top->addWidget(Order);
  auto* column = new QVBoxLayout(this);
  column->addLayout(top);
  column->addWidget(Lines, 1);
  // Connected after the items are added: filling an empty box changes its index, and Show would
  // run before Lines exists.
  connect(Order, &QComboBox::currentIndexChanged, this, [this] { Show(); });
  const vp::UiScale S(this);
  resize(S(900), S(480));
  vp::CentreOnScreen(this);  // within a small screen, or one at 200 %
  Show();
}

void ConcordanceView::Show() {
  // The entries follow the box's items, so index 1 gives Left; an index of -1, no choice, is
  // raised to 0, text order.
  const ConcordOrder order[] = {ConcordOrder::Text, ConcordOrder::Left, ConcordOrder::Right};
  SortConcordance(lines_, order[std::max(0, Order->currentIndex())]);
  QStringList text;
  for (const std::string& line : ConcordText(lines_, names_, context_)) text << vp::FromText(line);
  Lines->setPlainText(text.join('\n'));
}

}  // namespace words
