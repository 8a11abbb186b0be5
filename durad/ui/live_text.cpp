/*
 * Runs the panes in which a text is typed and profiled as it grows. An edit restarts a short
 * timer; when it fires, Update takes the current options from request_, has the profiler profile
 * the text and passes the result to Show, which fills the figures, the teaching table, the legend
 * and the word colours. The profile in shown_ is the state they share: the highlighter and the
 * tooltips read it too. LiveTexts opens the panes as tabs with one common profiler, and reacts to
 * their signals when a pane is renamed, saved or closed.
 */
#include "durad/ui/live_text.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QScrollBar>
#include <QSettings>
#include <QSpinBox>
#include <QSplitter>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>
#include <map>

#include "common/textio.h"
#include "common/ui/columnfit.h"
#include "common/ui/qtext.h"
#include "common/ui/resultsparts.h"
#include "durad/report/htmlreport.h"
#include "durad/report/needs.h"
#include "durad/report/teach.h"
#include "durad/ui/list_colours.h"
#include "durad/ui/main_screen.h"

namespace durad {
namespace {

constexpr int kPauseMs = 300;
constexpr const char* kTextsFolderKey = "folders/texts";  // where the window's Open looks too

QString Html(const std::string& text) { return QString::fromStdString(text).toHtmlEscaped(); }

// The number travels beside its text, because the locale's grouping marks make the text unfit for
// ordering: as text, "1,000" comes before "999".
QTableWidgetItem* Count(long long n) { return vp::SortableFigure(QLocale().toString(n), static_cast<double>(n)); }

QString Joined(const std::vector<std::string>& words) {
  QStringList out;
  for (const std::string& w : words) out << QString::fromStdString(w);
  return out.join(", ");
}

// The byte offsets of a line's UTF-8 as positions of its QString (UTF-16).
std::vector<int> Utf16Positions(const QByteArray& utf8) {
  // There is one entry more than there are bytes, so that the end of a word closing the line can
  // be looked up as well. For "aé" followed by a four-byte character the result is 0, 1, 1, 2, 2,
  // 2, 2, 4.
  std::vector<int> at(static_cast<std::size_t>(utf8.size()) + 1, 0);
  int units = 0;
  for (qsizetype i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    const int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    // Every byte of a character gets the position where the character starts. The bound on i + k
    // keeps a sequence cut short at the end inside the vector.
    for (int k = 0; k < length && i + k <= utf8.size(); ++k) at[static_cast<std::size_t>(i + k)] = units;
    // A character of four UTF-8 bytes lies beyond U+FFFF and takes a surrogate pair, two units, in
    // a QString.
    units += length == 4 ? 2 : 1;
    i += length;
  }
  at.back() = units;
  return at;
}

}  // namespace

// Colours each word of the editor by its mark in the profile shown, line by
// line as the editor asks: a word typed since, which the profile does not
// hold yet, stays plain until the next pause.
class LiveText::Colours : public QSyntaxHighlighter {
 public:
  // Holds a reference to the pane's profile, not a copy. A newly assigned profile is therefore
  // used by the next highlightBlock, but the formats still belong to the earlier one until Use is
  // called.
  Colours(QTextDocument* text, const LiveProfile& shown) : QSyntaxHighlighter(text), shown_(shown) {}

  // Rebuilds the formats for the palette and the number of lists in the profile. After a failed
  // profile the formats stay empty, and the rehighlight then takes the old colours off the text.
  void Use(const QPalette& palette) {
    formats_.clear();
    if (shown_.ok()) {
      for (const auto& [mark, c] : ColoursFor(palette, shown_.profile->listCount)) {
        QTextCharFormat f;
        f.setForeground(c.text);
        if (c.background.isValid()) f.setBackground(c.background);
        if (c.bold) f.setFontWeight(QFont::Bold);
        if (c.italic) f.setFontItalic(true);
        if (c.struck) f.setFontStrikeOut(true);
        formats_.emplace(mark, f);
      }
    }
    rehighlight();
  }

 protected:
  void highlightBlock(const QString& line) override {
    if (!shown_.ok() || formats_.empty()) return;
    const QByteArray utf8 = line.toUtf8();
    const std::vector<int> at = Utf16Positions(utf8);
    for (const MarkedWord& w : MarkLine(*shown_.profile, 0, std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())),
                                        shown_.classes)) {
      const auto f = formats_.find(w.mark);
      // MarkLine counts in bytes and setFormat in UTF-16 units, so both ends go through the table;
      // the length is the difference of the two positions. A mark without a format leaves its word
      // plain.
      if (f != formats_.end()) setFormat(at[w.from], at[w.from + w.length] - at[w.from], f->second);
    }
  }

 private:
  const LiveProfile& shown_;
  std::map<std::string, QTextCharFormat> formats_;
};

// Builds the pane and its connections but profiles nothing yet. The request is kept as a function
// and called at each Update and each save, so that options changed later take effect.
LiveText::LiveText(std::function<RunRequest()> request, std::shared_ptr<LiveProfiler> profiler, QWidget* parent)
    : QWidget(parent), request_(std::move(request)), profiler_(std::move(profiler)) {
  setObjectName("LiveText");
  Editor = new QPlainTextEdit(this);
  Editor->setObjectName("LiveEditor");
  Editor->setPlaceholderText("Type or paste a text here. A moment after you stop typing, its coverage at the "
                             "learners' level, the words to teach and the text coloured by list appear beside it.");
  // Tooltip events inside a scroll area go to its viewport, so the filter has to sit there and not
  // on the editor.
  Editor->viewport()->installEventFilter(this);  // each word's tooltip
  // The document owns the highlighter, and the highlighter reads shown_ through a reference.
  colours_ = new Colours(Editor->document(), shown_);
  Status = new QLabel(this);
  Status->setObjectName("LiveStatus");
  Status->setTextInteractionFlags(Qt::TextSelectableByMouse);
  Figures = new QLabel(this);
  Figures->setObjectName("LiveFigures");
  Figures->setWordWrap(true);
  Figures->setTextFormat(Qt::RichText);
  Figures->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  Legend = new QLabel(this);
  Legend->setObjectName("LiveLegend");
  Legend->setWordWrap(true);
  // The column order is relied on by number elsewhere: ShowTeach fills cells 0 to 5 in this order,
  // the elastic columns are 1, 4 and 5, and column 5 is the one hidden while no easier words are
  // offered.
  Teach = vp::FiguresTable("LiveTeach", {"Headword", "Forms in the text", "List", "Tokens", "Decision", "Easier words"}, this);
  Teach->setToolTip("The word families of the text beyond the learners' level, in the order to teach them (or to "
                    "replace by easier words): those for 95 %, then for 98 %, then the rest; then its names and "
                    "the words to check");
  // The forms, the decision and the easier words can be long: they share what
  // the other columns leave, cut short beyond that, so that Headword never
  // scrolls out of sight.
  teachFit_ = new vp::ElasticColumns(Teach, {1, 4, 5});
  SaveButton = new QPushButton("Save", this);
  SaveButton->setObjectName("LiveSave");
  SaveButton->setToolTip("Save the text as a text file, added to the texts to process");
  SaveAsButton = new QPushButton("Save As…", this);  // no mnemonic: the window's own take the letters
  SaveAsButton->setObjectName("LiveSaveAs");
  SaveAsButton->setToolTip("Save the text under a new name, added to the texts to process");
  CloseButton = new QPushButton("Close", this);
  CloseButton->setObjectName("LiveClose");
  CloseButton->setToolTip("Close this text (a changed text is offered to be saved first)");

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Status, 1);
  buttons->addWidget(SaveButton);
  buttons->addWidget(SaveAsButton);
  buttons->addWidget(CloseButton);
  // The text coloured in place under its legend; beside it what it asks of a reader.
  auto* typed = new QWidget;
  auto* typedColumn = new QVBoxLayout(typed);
  typedColumn->setContentsMargins(0, 0, 0, 0);
  typedColumn->addWidget(Legend);
  typedColumn->addWidget(Editor, 1);
  auto* figures = new QWidget;
  auto* figuresColumn = new QVBoxLayout(figures);
  figuresColumn->setContentsMargins(0, 0, 0, 0);
  figuresColumn->addWidget(Figures);
  figuresColumn->addWidget(Teach, 1);
  split_ = new QSplitter(Qt::Horizontal);
  split_->setObjectName("LiveSplit");
  split_->addWidget(typed);
  split_->addWidget(figures);
  split_->setStretchFactor(0, 1);
  split_->setStretchFactor(1, 1);
  split_->setChildrenCollapsible(false);
  // The signal comes from dragging the handle and not from setSizes, so the flag records the
  // user's own choice, which ShareWidth then leaves alone.
  connect(split_, &QSplitter::splitterMoved, this, [this] { splitMoved_ = true; });
  // The style's margins, as the Results beside it have: the figures do not
  // run up against the tab's frame, where a line's end reads as cut off.
  auto* column = new QVBoxLayout(this);
  column->addLayout(buttons);
  column->addWidget(split_, 1);

  // Starting a running timer begins its wait again, so a burst of typing leads to one Update, 300
  // ms after the last change.
  pause_.setSingleShot(true);
  pause_.setInterval(kPauseMs);
  connect(&pause_, &QTimer::timeout, this, &LiveText::Update);
  // Typing restarts the pause; colouring the words changes the document too, but no word of it.
  connect(Editor, &QPlainTextEdit::textChanged, this, [this] {
    if (!colouring_) pause_.start();
  });
  connect(Editor->document(), &QTextDocument::modificationChanged, this, &LiveText::titleChanged);
  connect(SaveButton, &QPushButton::clicked, this, &LiveText::Save);
  connect(SaveAsButton, &QPushButton::clicked, this, &LiveText::SaveAs);
  connect(CloseButton, &QPushButton::clicked, this, &LiveText::Close);

  // SaveAs, WriteTo and Close ask their questions through these three function members and not
  // through the dialogs directly. A cancelled file dialog yields an empty path, which SaveAs takes
  // as a refusal.
  chooseSaveFile = [this](const QString& dir) {
    return QFileDialog::getSaveFileName(this, "Save Text As", dir, "Text Files (*.txt);;All files (*)");
  };
  askOkCancel = [this](const QString& text) {
    return QMessageBox::question(this, "Save Text", text, QMessageBox::Save | QMessageBox::Cancel) == QMessageBox::Save;
  };
  askSave = [this](const QString& text) {
    switch (QMessageBox::question(this, "Close Text", text, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel)) {
      case QMessageBox::Save: return Keep::Save;
      case QMessageBox::Discard: return Keep::Discard;
      default: return Keep::Cancel;
    }
  };
  Status->setText("Not saved");
  Figures->setText("Type or paste a text: its profile shows here a moment after you stop typing.");
  Teach->setColumnHidden(5, true);
}

QString LiveText::Title() const {
  const QString name = fileName_.isEmpty() ? untitled_ : QFileInfo(fileName_).fileName();
  return Modified() ? name + " *" : name;
}

// Profiles the text now. Stopping the timer first keeps a pending pause from doing the same work
// again after a direct call. An IoError becomes a LiveProfile holding its message, so that
// failures reach the user through Show like other results.
void LiveText::Update() {
  pause_.stop();
  const std::string name = vp::ToFileName(fileName_.isEmpty() ? untitled_ : fileName_);
  try {
    // The profiler is shared by the panes, so it is given the current request before it is asked
    // for a profile.
    profiler_->Follow(request_());
    Show(profiler_->Profile(Editor->toPlainText().toStdString(), name));
  } catch (const vp::IoError& e) {
    LiveProfile failed;
    failed.problems.push_back(vp::DisplayName(e.what()));
    Show(std::move(failed));
  }
}

// Stores the profile before anything is drawn, since ShowTeach, ShowColours and the highlighter
// all read shown_. A profile that is not ok replaces the figures by its problems and empties the
// table and the legend.
void LiveText::Show(LiveProfile profile) {
  shown_ = std::move(profile);
  const LiveProfile& p = shown_;
  if (!p.ok()) {
    QStringList problems;
    for (const std::string& problem : p.problems) problems << Html(problem);
    Figures->setText("<span style=\"color:" + ListColourFor(palette(), 0).name() + "\">" + problems.join("<br>") +
                     "</span><br>The text is profiled once a run of it could be.");
    Teach->setRowCount(0);
    Legend->clear();
    // With a failed profile in shown_ this removes the colours of the previous one, which would
    // otherwise stay on the words.
    Recolour();
    return;
  }
  const ProfileData& d = *p.profile;
  const QLocale locale;
  QString figures;
  if (d.totalTokens == 0) {
    figures = "Type or paste a text: its profile shows here a moment after you stop typing.";
  } else {
    figures = QString("<b>%1 tokens</b>, %2 types, %3 families")
                  .arg(locale.toString(static_cast<qlonglong>(p.totals.totalTokens)),
                       locale.toString(static_cast<qlonglong>(p.totals.totalTypes)),
                       locale.toString(static_cast<qlonglong>(p.totals.totalFamilies)));
    figures += "<br>Vocabulary needed: " + Html(NeededText(NeededFor(CoverageOfAll(d), d)));
    if (p.plan) {
      // The number fills %1 first, and the two texts then fill %2 and %3 in a single call. A
      // percent sign inside the first text is thus not taken for a place to fill.
      figures += QString("<br><b>Learners know lists 1 to %1</b>: %2; <b>%3</b>")
                     .arg(d.knownLists)
                     .arg(Html(LevelText(d, *p.plan, d.knownLists)), Html(TeachText(*p.plan)));
    } else {
      figures += "<br>Set \"Learners know lists 1 to\" in the options to see the coverage at their level and the words to teach.";
    }
  }
  for (const std::string& note : p.notes) figures += "<br><i>" + Html(note) + "</i>";
  Figures->setText(figures);
  ShowTeach();
  ShowColours();
}

void LiveText::ShowTeach() {
  // Sorting has to be off while rows are filled: a sorted table moves a row as soon as its sort
  // column is set, and the remaining cells would land in another row.
  Teach->setSortingEnabled(false);
  Teach->setRowCount(0);
  const LiveProfile& p = shown_;
  if (!p.ok() || !p.plan) return;
  const TeachPlan& plan = *p.plan;
  bool easier = false;
  auto add = [&](const std::string& headword, const QString& forms, int list, long long tokens, const std::string& decision,
                 const std::vector<std::string>* offered) {
    const int row = Teach->rowCount();
    Teach->insertRow(row);
    Teach->setItem(row, 0, vp::FigureCell(QString::fromStdString(headword), false));
    Teach->setItem(row, 1, vp::FigureCell(forms, false));
    // A word of no list carries infinity as its sort value, so that it stands beyond every
    // numbered list.
    Teach->setItem(row, 2, list == 0 ? vp::SortableFigure("no list", std::numeric_limits<double>::infinity()) : Count(list));
    Teach->setItem(row, 3, Count(tokens));
    Teach->setItem(row, 4, vp::FigureCell(QString::fromStdString(decision), false));
    Teach->setItem(row, 5, vp::FigureCell(offered ? Joined(*offered) : QString(), false));
    easier |= offered && !offered->empty();
  };
  // The row limit applies to the families only; names and words to check are added after them
  // without it. The easier words run parallel to the families but may be fewer, and a family past
  // their end gets an empty cell.
  for (std::size_t i = 0; i < plan.families.size() && i < kTableRows; ++i) {
    const TeachFamily& f = plan.families[i];
    add(f.headword, QString::fromStdString(FormsText(f)), f.list, f.tokens, GroupName(plan.GroupOf(i)),
        i < p.easier.size() ? &p.easier[i] : nullptr);
  }
  const ProfileData& d = *p.profile;
  // Names are listed only when the profile knows names, and words to check only when it does not
  // teach all words. Both show as "no list", with their own word as the only form.
  if (d.namesKnown) {
    for (const ProfileType* t : plan.nameWords) add(t->word, QString::fromStdString(t->word), 0, TokensIn(*t, 0), "name", nullptr);
  }
  if (!d.teachAll) {
    for (const ProfileType* t : plan.checkWords) add(t->word, QString::fromStdString(t->word), 0, TokensIn(*t, 0), "check", nullptr);
  }
  // Easier words have a column once some are offered.
  Teach->setColumnHidden(5, !easier);
  // This must come before sorting is enabled, which at once sorts by the column the indicator
  // points to. With -1 there is no such column and the rows keep the order they were added in.
  Teach->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);  // in the order to teach, until a header is clicked
  Teach->setSortingEnabled(true);
  // The split goes first, because it decides the width of the table whose columns Fit then shares
  // out.
  ShareWidth();
  teachFit_->Fit();
}

// Gives the table the width it needs, but at least half the room, and beyond half only as much as
// leaves the text about 24 characters. With a room of 1000 and 192 for the text, a table needing
// 600 gets 600 and one needing 900 gets 808. In a room of 300 only 108 would be left over, so half
// applies and each side gets 150.
void LiveText::ShareWidth() {
  if (splitMoved_ || split_->count() != 2) return;
  const int room = split_->width() - split_->handleWidth();
  const int textLeast = fontMetrics().averageCharWidth() * 24;
  const int figures = std::max(room / 2, std::min(teachFit_->LeastWidth(), room - textLeast));
  split_->setSizes({room - figures, figures});
}

void LiveText::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  ShareWidth();
}

// Redraws the legend and the words from the profile at hand, so a change of palette needs no new
// profile.
void LiveText::ShowColours() {
  const LiveProfile& p = shown_;
  if (!p.ok()) return;
  const ProfileData& d = *p.profile;
  // The qualification is needed: inside the class, Legend alone is the label and not the function
  // that writes the report's legend.
  Legend->setText(LegendForLabel(durad::Legend(d), palette(), d.listCount));
  Recolour();
}

// Applying formats makes the editor emit textChanged although no word has changed. Without the
// flag each colouring would start the pause, the pause would profile and colour again, and an idle
// pane would never come to rest.
void LiveText::Recolour() {
  colouring_ = true;
  colours_->Use(Editor->palette());
  colouring_ = false;
}

// Finds the word at a position in the document by marking its line afresh. The returned pointer
// points into `marks`, so the caller must keep that vector alive and unchanged while using it;
// null means that no word is there or no profile is shown.
const MarkedWord* LiveText::WordAt(int position, std::vector<MarkedWord>& marks) const {
  if (!shown_.ok()) return nullptr;
  const QTextBlock block = Editor->document()->findBlock(position);
  if (!block.isValid()) return nullptr;
  const QByteArray utf8 = block.text().toUtf8();
  const std::vector<int> at = Utf16Positions(utf8);
  marks = MarkLine(*shown_.profile, 0, std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())), shown_.classes);
  const int in = position - block.position();
  for (const MarkedWord& w : marks) {
    // The end is exclusive: a three-letter word starting at 4 covers the positions 4, 5 and 6, and
    // 7 is outside it.
    if (in >= at[w.from] && in < at[w.from + w.length]) return &w;
  }
  return nullptr;
}

// Returns the mark as a copy, because the vector WordAt points into ends with this call.
std::string LiveText::MarkAt(int position) const {
  std::vector<MarkedWord> marks;
  const MarkedWord* w = WordAt(position, marks);
  return w ? w->mark : std::string();
}

QString LiveText::TipAt(int position) const {
  std::vector<MarkedWord> marks;
  const MarkedWord* w = WordAt(position, marks);
  return w ? QString::fromStdString(WordTitle(*w->type, 0)) : QString();
}

// Turns the mouse position, given relative to the viewport, into a document position and shows the
// tip of the word there. Off a word it hides a tip that is still up. Returning true ends the
// handling of the event here.
bool LiveText::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Editor->viewport() && event->type() == QEvent::ToolTip) {
    const auto* help = static_cast<QHelpEvent*>(event);
    const QString tip = TipAt(Editor->cursorForPosition(help->pos()).position());
    if (tip.isEmpty()) {
      QToolTip::hideText();
    } else {
      QToolTip::showText(help->globalPos(), tip, Editor->viewport());
    }
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

// Returns true only when the text was written, which Close relies on before it lets the pane go.
bool LiveText::Save() { return fileName_.isEmpty() ? SaveAs() : WriteTo(fileName_); }

bool LiveText::SaveAs() {
  const QString dir = fileName_.isEmpty() ? QSettings().value(kTextsFolderKey).toString() : QFileInfo(fileName_).absolutePath();
  QString path = chooseSaveFile(dir);
  if (path.isEmpty()) return false;
  // Only a name without a suffix is completed: "essay" becomes "essay.txt", while "essay.md" is
  // kept.
  if (QFileInfo(path).suffix().isEmpty()) path += ".txt";
  return WriteTo(path);
}

// Writes the text and, only once that has succeeded, takes over the new name and clears the
// modified flag. After a refusal or a failure the pane keeps its name and its unsaved state.
bool LiveText::WriteTo(const QString& path) {
  // In the encoding the runs read texts in, so that a run reads what was typed.
  const vp::FileEncoding encoding = LiveFileEncoding(request_().settings.textEncoding);
  const std::string text = Editor->toPlainText().toStdString();
  // The loss is counted on the text before the file is touched, so declining the question leaves
  // the file as it was.
  if (const std::size_t lost = LostCharacters(text, encoding); lost > 0) {
    const QString question = QString("%1 characters of the text have no place in Windows-1252, the encoding the texts "
                                     "are read in (Options), and are saved as '?'. Save it so?")
                                 .arg(lost);
    if (!askOkCancel(question)) return false;
  }
  // Saving can fail in two ways, by a returned message or by an IoError; both end up in `problem`
  // and are reported alike.
  std::string problem;
  try {
    problem = SaveLiveText(vp::ToFileName(path), text, encoding);
  } catch (const vp::IoError& e) {
    problem = vp::DisplayName(e.what());
  }
  if (!problem.empty()) {
    Status->setText("<span style=\"color:" + ListColourFor(palette(), 0).name() + "\">Not saved: " + Html(problem) + "</span>");
    return false;
  }
  fileName_ = path;
  Editor->document()->setModified(false);
  Status->setText(QString("Saved as %1").arg(path.toHtmlEscaped()));
  Status->setToolTip(path);
  QSettings().setValue(kTextsFolderKey, QFileInfo(path).absolutePath());
  // Clearing the modified flag signals only when the flag really changes. An unchanged text saved
  // under a new name needs this signal for its tab to show the name.
  emit titleChanged();
  emit saved(path);
  return true;
}

// Does not remove the pane itself: it emits closed(), and LiveTexts takes the tab away. It returns
// false, with the pane still open, when the user cancels or the save does not happen. A changed
// text that is now empty closes without a question.
bool LiveText::Close() {
  if (Modified() && !Editor->toPlainText().isEmpty()) {
    switch (askSave(QString("Save the changes to %1 before closing it?").arg(fileName_.isEmpty() ? untitled_ : fileName_))) {
      case Keep::Save:
        if (!Save()) return false;
        break;
      case Keep::Discard: break;
      case Keep::Cancel: return false;
    }
  }
  emit closed();
  return true;
}

void LiveText::showEvent(QShowEvent* event) {
  // Options changed meanwhile (the level, the lists) are seen when the pane is.
  if (!Editor->toPlainText().isEmpty()) UpdateSoon();
  QWidget::showEvent(event);
}

void LiveText::changeEvent(QEvent* event) {
  // A desktop turned dark (or light) gets colours that read on it.
  if (event->type() == QEvent::PaletteChange && shown_.ok()) ShowColours();
  QWidget::changeEvent(event);
}

// Creates the one profiler that all panes share and puts the two actions in front of the first
// entry of the File menu. In an empty menu `first` is null, so they are simply appended and no
// separator is added.
LiveTexts::LiveTexts(Tmain_screen* window, QMenu* file, QTabWidget* tabs)
    : QObject(window), window_(window), tabs_(tabs), profiler_(std::make_shared<LiveProfiler>()) {
  setObjectName("LiveTexts");
  // First in the File menu, as a new document goes.
  QAction* first = file->actions().value(0);
  auto* newText = new QAction("&New Text", file);
  newText->setObjectName("NewText");
  newText->setShortcut(QKeySequence::New);
  newText->setToolTip("A text to write or adapt: its coverage and the words to teach show as you type");
  connect(newText, &QAction::triggered, this, [this] { NewText(); });
  auto* paste = new QAction("&Paste as Text", file);
  paste->setObjectName("PasteAsText");
  paste->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
  paste->setToolTip("A new text holding what the clipboard holds, profiled at once");
  connect(paste, &QAction::triggered, this, [this] { PasteAsText(); });
  file->insertAction(first, newText);
  file->insertAction(first, paste);
  if (first) file->insertSeparator(first);
  // The learners' level reaches the panes as it changes; the other options at the next pause or look.
  connect(window->KnownListsChoice, &QSpinBox::valueChanged, this, [this] {
    for (LiveText* pane : panes_) pane->UpdateSoon();
  });
  window->installEventFilter(this);
}

// Opens a pane in a tab of its own, connects its signals and makes it the current one. The name
// takes a counter that only goes up, so the number of a closed text is not used again.
LiveText* LiveTexts::NewText(const QString& text) {
  auto* pane = new LiveText([w = window_] { return w->Request(); }, profiler_, tabs_);
  pane->SetUntitledName(QString("New Text %1").arg(++made_));
  panes_.push_back(pane);
  // A file's '&' is no mnemonic.
  const auto title = [pane] { return QString(pane->Title()).replace('&', "&&"); };
  const int index = tabs_->addTab(pane, title());
  tabs_->setTabToolTip(index, "A text being written: profiled as you type");
  // The tab's index is looked up at each signal, since it shifts when a tab before it is closed.
  connect(pane, &LiveText::titleChanged, this, [this, pane, title] { tabs_->setTabText(tabs_->indexOf(pane), title()); });
  connect(pane, &LiveText::saved, this, [this](const QString& path) {
    // The text joins the texts to process, once.
    const QString full = QFileInfo(path).absoluteFilePath();
    // Absolute paths are compared, so that a file listed by a relative path is recognised and not
    // added a second time.
    for (const QString& listed : window_->ListFiles->Paths()) {
      if (QFileInfo(listed).absoluteFilePath() == full) return;
    }
    window_->ListFiles->Append({path});
  });
  connect(pane, &LiveText::closed, this, [this, pane] {
    // closed() is emitted from within the pane's own Close, which is still running, so the pane
    // may only be deleted later. removeTab takes the page out of the tabs but does not delete it.
    panes_.erase(std::find(panes_.begin(), panes_.end(), pane));
    tabs_->removeTab(tabs_->indexOf(pane));
    pane->deleteLater();
  });
  tabs_->setCurrentWidget(pane);
  if (!text.isEmpty()) {
    pane->Editor->setPlainText(text);
    // setPlainText leaves the document unmodified. Setting the flag makes a pasted text count as
    // unsaved, so that closing offers to save it.
    pane->Editor->document()->setModified(true);
    pane->Update();
  }
  pane->Editor->setFocus();
  return pane;
}

// Returns null when the clipboard holds no text or only white space. Otherwise the text is passed
// on untrimmed.
LiveText* LiveTexts::PasteAsText() {
  const QString text = QGuiApplication::clipboard()->text();
  if (text.trimmed().isEmpty()) {
    window_->Messages->ShowInformation("The clipboard holds no text to paste: copy a text first");
    return nullptr;
  }
  return NewText(text);
}

// Reaches the panes already open as well, because they share the profiler; each shows the change
// at its next Update.
void LiveTexts::SetEasierWords(EasierWords source) { profiler_->SetEasierWords(std::move(source)); }

bool LiveTexts::eventFilter(QObject* watched, QEvent* event) {
  // A text written but not saved is offered to be saved as the window closes.
  if (watched == window_ && event->type() == QEvent::Close) {
    // Walks a copy of the list, because a successful Close makes its pane leave panes_ during the
    // loop. Each unsaved text is brought to the front before its question is asked.
    for (LiveText* pane : std::vector<LiveText*>(panes_)) {
      if (!pane->Modified() || pane->Editor->toPlainText().isEmpty()) continue;
      tabs_->setCurrentWidget(pane);
      if (!pane->Close()) {
        // Ignoring the event and returning true keeps the window open once a close is refused.
        // Panes closed earlier in the loop stay closed.
        event->ignore();
        return true;
      }
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace durad
