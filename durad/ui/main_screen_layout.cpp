// The window's layout: the results take the window; the texts and the
// options are panels beside them (docks, which the View menu and the toolbar
// open and close); a toolbar holds the main actions; until a run gives
// results, three steps say what to do.
#include <QAction>
#include <QDockWidget>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include "common/ui/placement.h"
#include "common/ui/scale.h"
#include "durad/ui/main_screen.h"

namespace durad {
namespace {

// The theme's icon where the desktop has one, else Qt's own.
QIcon Icon(const QWidget* w, const char* theme, QStyle::StandardPixmap fallback) {
  return QIcon::fromTheme(theme, w->style()->standardIcon(fallback));
}

// Three steps over the Results view while it has nothing to show; it follows the view's size.
class EmptyState : public QFrame {
 public:
  EmptyState(QWidget* over, Tmain_screen* window) : QFrame(over) {
    setObjectName("EmptyState");
    setAutoFillBackground(true);
    auto* column = new QVBoxLayout(this);
    column->addStretch(1);
    auto* title = new QLabel("<h2>Profile a text in three steps</h2>", this);
    title->setAlignment(Qt::AlignHCenter);
    column->addWidget(title);
    auto* steps = new QGridLayout;
    steps->setHorizontalSpacing(12);
    steps->setVerticalSpacing(10);
    auto step = [this, steps](const QString& text, QPushButton* button) {
      const int row = steps->rowCount();
      auto* label = new QLabel(text, this);
      label->setWordWrap(true);
      label->setMinimumWidth(label->fontMetrics().averageCharWidth() * 28);
      label->setMaximumWidth(label->fontMetrics().averageCharWidth() * 60);
      steps->addWidget(label, row, 1);
      if (button) steps->addWidget(button, row, 2, Qt::AlignTop);
    };
    auto* centred = new QHBoxLayout;
    centred->addStretch(1);
    centred->addLayout(steps);
    centred->addStretch(1);
    AddTexts = new QPushButton(Icon(this, "document-open", QStyle::SP_DialogOpenButton), "Add Texts…", this);
    AddTexts->setObjectName("EmptyAddTexts");
    Process = new QPushButton(Icon(this, "media-playback-start", QStyle::SP_MediaPlay), "Process Files", this);
    Process->setObjectName("EmptyProcess");
    step("<b>1.</b> Add the texts you want to profile (or drop them on the list of texts).", AddTexts);
    step("<b>2.</b> Process them (F5). The results go to NAME_durad.txt beside the first text, "
         "unless you choose another file with Browse…", Process);
    step("<b>3.</b> Read the results here: how much of each text each list covers, the words to teach, "
         "and the text coloured by list.", nullptr);
    column->addLayout(centred);
    column->addStretch(2);
    connect(AddTexts, &QPushButton::clicked, window, &Tmain_screen::Open1Click);
    connect(Process, &QPushButton::clicked, window, &Tmain_screen::Process_filesClick);
    over->installEventFilter(this);
    setGeometry(over->rect());
  }
  QPushButton *AddTexts, *Process;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    return false;
  }
};

// A scroll area as wide as what it holds, so that only its height scrolls.
class OptionsScroll : public QScrollArea {
 public:
  QSize sizeHint() const override {
    const int width = widget() ? widget()->sizeHint().width() : 0;
    return {width + verticalScrollBar()->sizeHint().width() + 2, QScrollArea::sizeHint().height()};
  }
  QSize minimumSizeHint() const override { return {sizeHint().width(), 80}; }
};

QWidget* Row(std::initializer_list<QWidget*> widgets, bool vertical = false) {
  auto* w = new QWidget;
  QBoxLayout* row = vertical ? static_cast<QBoxLayout*>(new QVBoxLayout(w)) : new QHBoxLayout(w);
  row->setContentsMargins(0, 0, 0, 0);
  if (vertical) row->setSpacing(1);
  for (QWidget* x : widgets) row->addWidget(x);
  if (!vertical) row->addStretch(1);
  return w;
}

}  // namespace

void Tmain_screen::ArrangeControls(QWidget* c) {
  const vp::UiScale S(c);
  // The centre: the message bar, then the Results and the Progress.
  auto* outer = new QVBoxLayout(c);
  outer->setContentsMargins(4, 4, 4, 2);
  outer->addWidget(Messages);
  Split = new QSplitter(Qt::Horizontal, c);
  Split->setObjectName("MainSplit");
  Split->setChildrenCollapsible(false);
  Split->addWidget(Tabs);
  outer->addWidget(Split, 1);
  c->findChild<QLabel*>("Label6")->hide();  // the tab of the Progress memo bears its caption
  auto* empty = new EmptyState(Results, this);
  EmptyView = empty;
  empty->raise();

  FilesDock = new QDockWidget("Texts", this);
  FilesDock->setObjectName("FilesDock");
  FilesDock->setWidget(TextsPanel(c));
  FilesDock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable | QDockWidget::DockWidgetClosable);
  OptionsDock = new QDockWidget("Options", this);
  OptionsDock->setObjectName("OptionsDock");
  OptionsDock->setWidget(OptionsPanel(c));
  OptionsDock->setFeatures(FilesDock->features());
  // The texts on the left, the options on the right, the results between them.
  addDockWidget(Qt::LeftDockWidgetArea, FilesDock);
  addDockWidget(Qt::RightDockWidgetArea, OptionsDock);
  resizeDocks({FilesDock}, {S(210)}, Qt::Horizontal);  // the list shows names; the results need the room

  SetOptionTips();
  OrderTabs();
}

// The texts: the list, the results file and Process Files.
QWidget* Tmain_screen::TextsPanel(QWidget* c) {
  const vp::UiScale S(c);
  auto* texts = new QWidget;
  texts->setObjectName("TextsPanel");
  auto* column = new QVBoxLayout(texts);
  column->setContentsMargins(4, 2, 4, 4);
  QLabel* filesLabel = c->findChild<QLabel*>("Label1");
  filesLabel->setBuddy(ListFiles->list());
  column->addWidget(filesLabel);
  column->addWidget(ListFiles, 1);
  column->addWidget(c->findChild<QLabel*>("Label2"));
  auto* resultsRow = new QHBoxLayout;
  resultsRow->addWidget(Label4, 1);
  resultsRow->addWidget(BrowseResults);
  column->addLayout(resultsRow);
  // A long results path is cut in the panel; its tooltip holds it whole.
  Label4->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  Label4->setMinimumWidth(S(60));
  Process_files->setMinimumSize(S(125), S(25));
  column->addWidget(Process_files);
  return texts;
}

// The options, in titled groups one below the other, scrolling when the window is low.
QWidget* Tmain_screen::OptionsPanel(QWidget* c) {
  const vp::UiScale S(c);
  auto group = [](const QString& title, std::initializer_list<QWidget*> widgets) {
    auto* box = new QGroupBox(title);
    auto* inner = new QVBoxLayout(box);
    for (QWidget* w : widgets) inner->addWidget(w);
    return box;
  };
  auto* number = Row({c->findChild<QLabel*>("Label5"), BaseWrdNum, ListsFound});
  BaseWrdNum->setFixedWidth(BaseWrdNum->fontMetrics().horizontalAdvance("000") + 12);
  auto* learnersLabel = new QLabel("Learners &know lists 1 to");
  learnersLabel->setObjectName("KnownListsLabel");
  learnersLabel->setBuddy(KnownListsChoice);
  auto* learners = Row({learnersLabel, KnownListsChoice});
  KnownListsChoice->setFixedWidth(KnownListsChoice->sizeHint().width());
  QLabel* textEncoding = c->findChild<QLabel*>("TextEncodingLabel");
  QLabel* listEncoding = c->findChild<QLabel*>("ListEncodingLabel");
  textEncoding->setText("Text encod&ing");
  listEncoding->setText("List encodin&g");
  auto* encoding = Row({textEncoding, TextEncodingChoice}, true);
  auto* listEncodingBox = Row({listEncoding, ListEncodingChoice}, true);
  Zero_base->setContentsMargins(S(16), 0, 0, 0);  // under Update BaseWords, which it goes with
  auto* options = new QWidget;
  options->setObjectName("OptionsPanel");
  auto* groups = new QVBoxLayout(options);
  groups->setContentsMargins(4, 2, 4, 4);
  groups->addWidget(group("Lists", {Basewrd1_on, Basewrd2_on, Basewrd3_on, number, learners}));
  groups->addWidget(group("Report contents", {Forms, Writenumbers, others, HtmlReport, CsvTable}));
  groups->addWidget(group("Sort order", {sortbyalpha, sortbyfreq, sortbyrange, sortnone}));
  groups->addWidget(group("Run options", {BatchFiles, UseStopList, Ignore_Angle, encoding, listEncodingBox}));
  groups->addWidget(group("Baseword updates", {Udate_Basewords, Zero_base}));
  groups->addWidget(group("Marked texts", {Mark_Texts, Overwrite}));
  groups->addStretch(1);
  auto* scroll = new OptionsScroll;
  scroll->setObjectName("Options");
  scroll->setWidget(options);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setFocusPolicy(Qt::NoFocus);
  return scroll;
}

void Tmain_screen::SetOptionTips() {
  const std::pair<QWidget*, const char*> tips[] = {
      {Basewrd1_on, "Use list 1 (BASEWRD1.txt)"}, {Basewrd2_on, "Use list 2 (BASEWRD2.txt)"},
      {Basewrd3_on, "Use list 3 (BASEWRD3.txt)"},
      {Forms, "List the word forms (types) found in each list"},
      {Writenumbers, "Give each listed word its range, its frequency and its count in each text"},
      {others, "List the words found in no list"},
      {sortbyalpha, "List the words alphabetically"}, {sortbyfreq, "List the most frequent words first"},
      {sortbyrange, "List first the words that occur in the most texts"},
      {sortnone, "List the words in the order the store holds them (no sort)"},
      {BatchFiles, "One results file for each text, named after it, beside the text"},
      {UseStopList, "Leave out the words of a stop list you choose (one word a line)"},
      {Ignore_Angle, "Skip <...> tags between words (HTML, XML)"},
      {Udate_Basewords, "Add this run's counts to the words of the lists"},
      {Zero_base, "With Update BaseWords: replace the old counts instead of adding to them"},
      {Mark_Texts, "Write a copy of each text (.mrk) with each word marked with its list"},
      {Overwrite, "Replace existing marked copies without asking"},
      {TextEncodingChoice, "How the texts are read: Automatic tells UTF-8, UTF-16 and Windows-1252 apart by themselves"},
      {ListEncodingChoice, "How the lists, the stop list and durad.txt are read: Automatic tells each file's encoding by itself"}};
  for (const auto& [widget, tip] : tips) widget->setToolTip(tip);
}

// Tab goes down the file list and its buttons to Process Files, then to the
// results; the options panel, when open, takes its own order from the list.
void Tmain_screen::OrderTabs() {
  QWidget* const order[] = {ListFiles->list(), ListFiles->AddButton, ListFiles->RemoveButton, ListFiles->ClearButton,
                            ListFiles->UpButton, ListFiles->DownButton, BrowseResults, Process_files, BaseWrdNum,
                            KnownListsChoice, Basewrd1_on, Basewrd2_on, Basewrd3_on, Forms, Writenumbers, others,
                            HtmlReport, CsvTable, sortbyalpha, sortbyfreq, sortbyrange, sortnone, BatchFiles,
                            UseStopList, Ignore_Angle, TextEncodingChoice, ListEncodingChoice, Udate_Basewords,
                            Zero_base, Mark_Texts, Overwrite, Tabs};
  for (std::size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
}

void Tmain_screen::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (panelsPlaced_) return;
  panelsPlaced_ = true;
  // A window too narrow for the texts, the results and the options side by side
  // (a small laptop, a screen at 200 %) shows the options as a tab beside the
  // texts, so that the results keep the width to show their tables whole.
  const vp::UiScale S(this);
  if (width() < S(1000)) {
    tabifyDockWidget(FilesDock, OptionsDock);
    FilesDock->raise();
  }
  // Laid out whole only now, the window may have grown past the screen: it is brought back within it.
  layout()->activate();
  vp::CentreOnScreen(this);
}

void Tmain_screen::BuildToolBar(QMenu* view) {
  MainTools = addToolBar("Toolbar");
  MainTools->setObjectName("MainToolBar");
  MainTools->setMovable(false);
  MainTools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  auto add = [this](const char* theme, QStyle::StandardPixmap fallback, const QString& text, const QString& tip, auto slot) {
    QAction* a = MainTools->addAction(Icon(this, theme, fallback), text, this, slot);
    a->setToolTip(tip);
    return a;
  };
  add("document-open", QStyle::SP_DialogOpenButton, "Add Texts", "Choose texts to profile (Ctrl+O)", &Tmain_screen::Open1Click)
      ->setObjectName("ToolAddTexts");
  add("media-playback-start", QStyle::SP_MediaPlay, "Process", "Profile the texts of the list (F5)", &Tmain_screen::Process_filesClick)
      ->setObjectName("ToolProcess");
  add("text-html", QStyle::SP_FileDialogContentsView, "Open Report", "Open the last run's HTML report in the browser",
      &Tmain_screen::OpenReportClick)
      ->setObjectName("ToolOpenReport");
  add("edit-undo", QStyle::SP_ArrowBack, "Undo List Change",
      "Put the lists back as they were before the last Update BaseWords, Move/Copy or Make Headword List",
      &Tmain_screen::UndoListChangeClick)
      ->setObjectName("ToolUndo");
  MainTools->addSeparator();
  // Showing a panel that shares its place with another brings it to the front.
  auto panel = [this, view](QDockWidget* dock, const QString& text, const QKeySequence& key, const char* theme,
                            QStyle::StandardPixmap fallback, const QString& tip) {
    auto* a = new QAction(Icon(this, theme, fallback), text, this);
    a->setCheckable(true);
    a->setChecked(true);
    a->setShortcut(key);
    a->setToolTip(tip);
    connect(a, &QAction::triggered, this, [this, a, dock](bool on) {
      // A panel behind another's tab (shown, but out of sight) comes to the front rather than closing.
      if (!on && dock->visibleRegion().isEmpty() && !tabifiedDockWidgets(dock).isEmpty()) on = true;
      a->setChecked(on);
      dock->setVisible(on);
      if (on) dock->raise();
    });
    connect(dock, &QDockWidget::visibilityChanged, a, [a, dock] { a->setChecked(!dock->isHidden()); });
    view->addAction(a);
    return a;
  };
  ShowOptions = panel(OptionsDock, "&Options", QKeySequence(Qt::Key_F9), "preferences-system", QStyle::SP_FileDialogDetailedView,
                      "Show or hide the options of a run (F9)");
  ShowOptions->setObjectName("ShowOptions");
  QAction* showTexts = panel(FilesDock, "&Texts", QKeySequence(Qt::Key_F8), "view-list-details", QStyle::SP_FileDialogListView,
                             "Show or hide the list of texts (F8)");
  MainTools->addAction(ShowOptions);
  view->addSeparator();
  QAction* toolbar = MainTools->toggleViewAction();
  toolbar->setText("Tool&bar");
  view->addAction(toolbar);
  (void)showTexts;
}

}  // namespace durad
