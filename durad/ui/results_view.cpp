/*
 * Shows the figures of one run beside its texts coloured by list, and lets the user go from a word
 * to its family. Show fills the view from a RunResult: the coverage table and chart come from the
 * run's figures, the rest from its profile, which may be absent. The profile, level_ and the index
 * in TextChoice are the shared state from which the Show... methods rebuild their parts. A new
 * level or a tick in Teach all therefore repeats those methods without a new run. Clear comes
 * before each filling, and level_ and the style must be set before a text is shown.
 */
#include "durad/ui/results_view.h"

#include <QContextMenuEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QTextBlock>
#include <QToolTip>
#include <QSplitter>
#include <QStyle>
#include <QVBoxLayout>

#include <limits>

#include "common/text.h"
#include "common/unicode.h"
#include "common/ui/qtext.h"
#include "durad/report/htmlreport.h"
#include "durad/report/needs.h"
#include "durad/report/teach.h"
#include "durad/store/wordnode.h"
#include "durad/ui/list_colours.h"

namespace durad {
namespace {

// A whole of 0 gives 0 instead of a division by zero; 1 of 8 is formatted from 12.5.
QString Percent(long long part, long long whole) {
  return QString::fromStdString(vp::Trim(vp::Fixed(whole == 0 ? 0.0 : 100.0 * static_cast<double>(part) / static_cast<double>(whole), 5, 2)));
}

// The number goes along with the text so that cells can be ordered by value; as text, "10" would
// come before "9".
QTableWidgetItem* FigureOf(double value) { return vp::SortableFigure(QString::fromStdString(durad::Figure(value)), value); }
QTableWidgetItem* Count(long long n) { return vp::SortableFigure(QLocale().toString(n), static_cast<double>(n)); }
// Infinity puts the dash after all finite figures in ascending order.
QTableWidgetItem* Blank() { return vp::SortableFigure("-", std::numeric_limits<double>::infinity()); }
// Zero lists stands for a share that is not reached, and it sorts last like a blank; 4 reads "1-4"
// and sorts as 4.
QTableWidgetItem* Lists(const Needed& n) {
  if (n.lists == 0) return vp::SortableFigure("not reached", std::numeric_limits<double>::infinity());
  return vp::SortableFigure(QString("1-%1").arg(n.lists), n.lists);
}

}  // namespace

// Makes the widgets, lays them out, connects them and ends with Clear, so that a new view looks
// the same as one that was emptied. The object names identify the widgets to code that looks them
// up.
ResultsView::ResultsView(QWidget* parent) : QWidget(parent) {
  setObjectName("ResultsView");
  Summary = new QLabel(this);
  Summary->setObjectName("ResultsSummary");
  Summary->setWordWrap(true);
  CoverageTable = vp::FiguresTable(
      "CoverageTable", {"List", "Tokens", "% of tokens", "Cumulative %", "Types", "% of types", "Families"}, this);
  CoverageTable->setToolTip("How much of the texts each list covers: the figures of the results file");
  TextsTable = vp::FiguresTable("TextsTable", {"Text", "Tokens", "Types", "Lists for 95 %", "Lists for 98 %",
                                               "With all lists %", "Known %", "MTLD", "MATTR", "TTR",
                                               "Teach for 95 %", "Teach for 98 %"}, this);
  TextsTable->setToolTip("Each text: the lists a reader needs for 95 % and 98 % of its words, its coverage at the "
                         "learners' level, and how varied its vocabulary is. Click a header to sort.");
  PreteachTable = vp::FiguresTable("PreteachTable", {"Headword", "Forms in the text", "List", "Tokens in the text", "Decision", "Easier words"}, this);
  // The forms, the decision and the easier words can be long: they share what
  // the other columns leave, cut short beyond that, so that Headword never
  // scrolls out of sight.
  preteachFit_ = new vp::ElasticColumns(PreteachTable, {1, 4, 5});
  PreteachTable->setToolTip("The word families of the chosen text beyond the learners' level, in the order to teach them: "
                            "those for 95 %, then for 98 %, then the rest to gloss or leave; then its names and the words to check");
  TeachAll = new QCheckBox("Teach all", this);  // its letters are all the window's already
  TeachAll->setObjectName("TeachAll");
  TeachAll->setToolTip("Teach all words: count the words no dictionary knows (typos, chat spellings, foreign words), set apart to check, as words to teach");
  PreteachPrompt = new QLabel(this);
  PreteachPrompt->setObjectName("PreteachPrompt");
  PreteachLevel = new QSpinBox(this);
  PreteachLevel->setObjectName("PreteachLevel");
  PreteachLevel->setRange(0, 0);  // the window gives it the range of its own setting
  PreteachLevel->setSpecialValueText("-");  // 0: no level given
  PreteachLevel->setToolTip("The lists your learners know, as \"Learners know lists 1 to\" in the Options: the words "
                            "beyond them are listed here, at once");
  // No buddy: every letter of its caption is some other control's Alt key; Tab reaches the box.
  PreteachLevel->setAccessibleName("Learners know lists 1 to");
  CoverageChart = new vp::BarChart(this);
  CoverageChart->setObjectName("CoverageChart");
  CoverageChart->setToolTip("Bars: the share of the tokens in each list. Line: the share of lists 1 up to this one");
  TextChoice = new QComboBox(this);
  TextChoice->setObjectName("TextChoice");
  TextChoice->setToolTip("The text to show coloured by list");
  Legend = new QLabel(this);
  Legend->setObjectName("ColourLegend");
  Legend->setWordWrap(true);
  ColouredText = new QTextBrowser(this);
  ColouredText->setObjectName("ColouredText");
  // Each word tells its family, list and counts when the pointer rests on it (eventFilter).
  ColouredText->viewport()->installEventFilter(this);
  ColouredText->viewport()->setMouseTracking(true);
  WordInfo = new QLabel(this);
  WordInfo->setObjectName("WordInfo");
  WordInfo->setWordWrap(true);
  WordInfo->setTextInteractionFlags(Qt::TextSelectableByMouse);
  Files = new vp::RunFileButtons(this);

  // Made without a parent: the splitter takes it over when it is added below, as the tab widget
  // does with the coverage and preteach pages.
  auto* figures = new QWidget;
  auto* figuresColumn = new QVBoxLayout(figures);
  figuresColumn->setContentsMargins(0, 0, 0, 0);
  figuresColumn->addWidget(Summary);
  auto* coverage = new QWidget;
  auto* coverageColumn = new QVBoxLayout(coverage);
  coverageColumn->setContentsMargins(0, 0, 0, 0);
  coverageColumn->addWidget(CoverageTable, 1);
  coverageColumn->addWidget(CoverageChart, 1);
  Figures = new QTabWidget(this);
  Figures->setObjectName("ResultsFigures");
  Figures->addTab(coverage, "&Coverage");
  Figures->addTab(TextsTable, "&Texts");
  auto* preteach = new QWidget;
  auto* preteachColumn = new QVBoxLayout(preteach);
  preteachColumn->setContentsMargins(0, 0, 0, 0);
  auto* level = new QHBoxLayout;
  level->addWidget(PreteachPrompt);
  level->addWidget(PreteachLevel);
  level->addStretch(1);
  level->addWidget(TeachAll);
  preteachColumn->addLayout(level);
  preteachColumn->addWidget(PreteachTable, 1);
  Figures->addTab(preteach, "P&re-teach");  // Alt+P is Process Files
  figuresColumn->addWidget(Figures, 1);
  auto* text = new QWidget;
  auto* textColumn = new QVBoxLayout(text);
  textColumn->setContentsMargins(0, 0, 0, 0);
  auto* choice = new QHBoxLayout;
  auto* choiceLabel = new QLabel("Te&xt:", text);
  choiceLabel->setBuddy(TextChoice);
  choice->addWidget(choiceLabel);
  choice->addWidget(TextChoice, 1);
  textColumn->addLayout(choice);
  textColumn->addWidget(Legend);
  textColumn->addWidget(ColouredText, 1);
  textColumn->addWidget(WordInfo);
  split_ = new QSplitter(Qt::Horizontal, this);
  split_->setObjectName("ResultsSplit");
  // Neither side can be dragged down to nothing.
  split_->setChildrenCollapsible(false);
  split_->addWidget(figures);
  split_->addWidget(text);
  split_->setStretchFactor(0, 1);
  split_->setStretchFactor(1, 1);
  // The signal comes from dragging the handle and not from setSizes, so the flag means that the
  // user chose the widths. ShareWidth leaves them alone from then on.
  connect(split_, &QSplitter::splitterMoved, this, [this] { splitMoved_ = true; });
  auto* column = new QVBoxLayout(this);
  column->addWidget(split_, 1);
  column->addWidget(Files);

  // Both slots follow the chosen text. Emptying the box sends them -1, at which ShowText leaves
  // the page as it is and ShowPreteach empties its table.
  connect(TextChoice, &QComboBox::currentIndexChanged, this, &ResultsView::ShowText);
  connect(TextChoice, &QComboBox::currentIndexChanged, this, &ResultsView::ShowPreteach);
  // The box does not change level_ itself. It hands the number to the callback, if one is set, and
  // the view follows when ShowLevel is called.
  connect(PreteachLevel, &QSpinBox::valueChanged, this, [this](int known) {
    if (levelChosen) levelChosen(known);
  });
  // Teach all changes the plan of teaching, hence the summary, the texts table and the pre-teach
  // table. The coloured text and its legend do not depend on it and are not made again.
  connect(TeachAll, &QCheckBox::toggled, this, [this] {
    if (!profile_) return;
    ShowSummary();
    ShowTexts();
    ShowPreteach(TextChoice->currentIndex());
  });
  Clear();
}

int ResultsView::CoverageWidth() const {
  // The widest of each column: "Not in the lists", a count of tokens, a share, a count of types or families.
  const int table = vp::WidthForAllColumns(
      CoverageTable, {"Not in the lists", "0,000,000", "100.00", "100.00", "000,000", "100.00", "000,000"}, false);
  return table + 2 * (Figures->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, Figures) + 2);  // and the tab's frame
}

// Gives the figures half the room, or more when the coverage table needs it, as long as the text
// keeps 24 average characters. With a room of 1000, a table of 600 and a least text of 200, the
// figures get 600 and the text 400. With a room of 700 they get 500 and 200. In a room of 300 the
// half wins, and each side gets 150.
void ResultsView::ShareWidth() {
  if (splitMoved_ || split_->count() != 2) return;
  const int room = split_->width() - split_->handleWidth();
  const int textLeast = fontMetrics().averageCharWidth() * 24;
  const int figures = std::max(room / 2, std::min(CoverageWidth(), room - textLeast));
  split_->setSizes({figures, room - figures});
}

void ResultsView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  ShareWidth();
}

// The profile goes first, because emptying TextChoice can call ShowText and ShowPreteach, which
// must then find nothing to draw. The tick in Teach all is left as the user set it and holds for
// the next run.
void ResultsView::Clear() {
  profile_.reset();
  inputs_.clear();
  level_ = 0;
  summaryHead_.clear();
  Summary->setText("No results yet: add texts and press Process Files (F5).");
  CoverageTable->setRowCount(0);
  // Stays off until ShowTexts has filled the table again.
  TextsTable->setSortingEnabled(false);
  TextsTable->setRowCount(0);
  PreteachTable->setRowCount(0);
  CoverageChart->SetData("Coverage of the tokens", {}, {});
  TextChoice->clear();
  Legend->clear();
  ColouredText->clear();
  WordInfo->setText("Rest the pointer on a word for its family and counts; click it to find it among the words to teach.");
  Files->SetFiles({}, {});
  ShowPrompt();
}

// Takes 0, for no level, up to the number of lists in the profile: with 5 lists, 0 to 5. False
// means that the number was refused or that there is no profile, and then nothing has changed. The
// present level gives true without redrawing.
bool ResultsView::ShowLevel(int known) {
  if (!profile_ || known < 0 || known > profile_->listCount) return false;
  if (known == level_) return true;
  // Set before the calls below, which all read it.
  level_ = known;
  ShowSummary();
  ShowTexts();
  ShowPreteach(TextChoice->currentIndex());
  StyleText();
  ShowText(TextChoice->currentIndex());
  return true;
}

// At level 0 there is nothing to teach from, so the table and Teach all are hidden and the prompt
// asks for a level instead. The spin box stays, since it is where the level is chosen.
void ResultsView::ShowPrompt() {
  const bool none = level_ <= 0;
  PreteachPrompt->setText(none ? "Choose what your learners know: lists 1 to" : "Learners know lists 1 to");
  PreteachTable->setVisible(!none);
  TeachAll->setVisible(!none);
}

void ResultsView::ShowSummary() {
  // Starts again from the stored first line, so repeated calls replace the lines under it instead
  // of adding more. The added texts are escaped because the label holds markup.
  QString text = summaryHead_;
  if (profile_) {
    // What the texts ask of a reader, under the summary: the same words as the log and the report.
    text += "<br>Vocabulary needed: " + QString::fromStdString(NeededText(NeededFor(CoverageOfAll(*profile_), *profile_))).toHtmlEscaped();
    if (level_ > 0) {
      const TeachPlan plan = PlanTeaching(*profile_, kAllTexts, level_, TeachAll->isChecked());
      // The level goes in first and then both texts in one pass, so that a percent sign followed
      // by a digit in the first text is not taken for a place marker.
      text += QString("<br>Learners know lists 1 to %1: %2; %3")
                  .arg(level_)
                  .arg(QString::fromStdString(LevelText(*profile_, plan, level_)).toHtmlEscaped(),
                       QString::fromStdString(TeachText(plan)).toHtmlEscaped());
    }
  }
  Summary->setText(text);
}

// Works in two stages. The figures alone give the summary line, the coverage table, the chart and
// the file buttons; then the profile, when the run has one, gives the level, the texts and the
// words to teach.
void ResultsView::Show(const RunResult& run) {
  Clear();
  const ReportFigures& f = run.figures;
  if (f.listCount == 0 && f.resultsFile.empty()) return;  // no report; a run with no lists has one
  const RunTotals& t = f.totals;
  const QLocale locale;
  const QString resultsFile = vp::FromFileName(f.resultsFile);
  // All four values go in with one call, so a file named "50%2.txt" keeps its name; with separate
  // calls the "%2" in it would be filled in too.
  summaryHead_ = QString("<b>%1</b>: %2 tokens, %3 types, %4 families")
                       .arg(QFileInfo(resultsFile).fileName().toHtmlEscaped(), locale.toString(t.totalTokens),
                            locale.toString(t.totalTypes), locale.toString(t.totalFamilies));
  Summary->setText(summaryHead_);
  std::vector<vp::BarChart::Bar> bars;
  std::vector<double> cumulativeLine;
  long long cumulative = 0;
  // Adds a row at the end and, for a list, adds its tokens to the running sum. Of 200 tokens,
  // lists with 140 and 20 show 70 and then 80 as cumulative shares. The last two rows are no
  // lists, so they leave the sum alone and their cumulative cell empty.
  auto addRow = [&](const QString& label, long long tokens, long long types, const QString& families, bool cumulate) {
    const int row = CoverageTable->rowCount();
    CoverageTable->insertRow(row);
    if (cumulate) cumulative += tokens;
    CoverageTable->setItem(row, 0, vp::FigureCell(label, false));
    CoverageTable->setItem(row, 1, vp::FigureCell(locale.toString(tokens)));
    CoverageTable->setItem(row, 2, vp::FigureCell(Percent(tokens, t.totalTokens)));
    CoverageTable->setItem(row, 3, vp::FigureCell(cumulate ? Percent(cumulative, t.totalTokens) : QString()));
    CoverageTable->setItem(row, 4, vp::FigureCell(locale.toString(types)));
    CoverageTable->setItem(row, 5, vp::FigureCell(Percent(types, t.totalTypes)));
    CoverageTable->setItem(row, 6, vp::FigureCell(families));
  };
  // Lists are numbered from 1 and the totals are indexed by that number, so slot 0 is not read
  // here.
  for (int l = 1; l <= f.listCount; ++l) {
    const auto i = static_cast<std::size_t>(l);
    addRow("List " + QString::number(l), t.listTokens[i], t.listTypes[i], locale.toString(t.listFamilies[i]), true);
    bars.push_back({QString::number(l),
                    t.totalTokens == 0 ? 0.0 : 100.0 * static_cast<double>(t.listTokens[i]) / static_cast<double>(t.totalTokens),
                    ListColourFor(palette(), l)});
    // Must follow addRow, which has just added this list to the sum.
    cumulativeLine.push_back(t.totalTokens == 0 ? 0.0 : 100.0 * static_cast<double>(cumulative) / static_cast<double>(t.totalTokens));
  }
  addRow("Not in the lists", t.tokensNotInLists, f.typesNotInLists, "", false);
  // Colour number 0 stands for words outside the lists.
  bars.push_back({"none",
                  t.totalTokens == 0 ? 0.0 : 100.0 * static_cast<double>(t.tokensNotInLists) / static_cast<double>(t.totalTokens),
                  ListColourFor(palette(), 0)});
  addRow("Total", t.totalTokens, t.totalTypes, locale.toString(t.totalFamilies), false);
  CoverageChart->SetData("Share of the tokens by list, and lists 1 up to each", std::move(bars), std::move(cumulativeLine));
  // An empty second name means that the run made no HTML report.
  Files->SetFiles(resultsFile, f.htmlReport ? vp::FromFileName(ReportName(f.resultsFile, ".html")) : QString());

  profile_ = run.profile;
  inputs_ = run.profileInputs;
  classes_ = run.classes;
  // Without a profile the figures above stay, a note takes the place of the coloured text, and the
  // tables by text remain empty as Clear left them.
  if (!profile_) {
    ColouredText->setPlainText(QString("The texts are shown coloured for runs of up to %1 types; "
                                       "check \"HTML Report\" to have them coloured in the report.")
                                   .arg(QLocale().toString(static_cast<qlonglong>(kMostTypesKept))));
    return;
  }
  // Comes before the calls below, which read the level for the legend, the summary and the tables.
  level_ = profile_->knownLists;
  StyleText();
  ShowSummary();
  ShowPrompt();
  ShowTexts();
  // The first item added to the empty box becomes the current one, and that change calls ShowText
  // and ShowPreteach. This is how the first text appears, so the level and the style sheet must be
  // ready by now. Later items leave the choice alone.
  for (const std::string& input : inputs_) TextChoice->addItem(QFileInfo(vp::FromFileName(input)).fileName(), vp::FromFileName(input));
}

// Needs a profile, which its callers check for. It makes a row for each file of the profile and
// plans the teaching of each one separately.
void ResultsView::ShowTexts() {
  const ProfileData& p = *profile_;
  // With sorting on, a row could move as soon as its cell in the sorted column is set, and the
  // cells set after it would land in another text's row.
  TextsTable->setSortingEnabled(false);
  TextsTable->setRowCount(0);
  for (std::size_t f = 0; f < p.files.size(); ++f) {
    const Coverage c = CoverageOfFile(p, f);
    const VocabularyNeeded v = NeededFor(c, p);
    long long types = 0;
    // Counts the types that occur in this text, leaving out those of the stop list. A counts
    // vector may be too short to reach file f, which is taken as no occurrence.
    for (const ProfileType& t : p.types) types += f < t.counts.size() && t.counts[f] > 0 && t.list != StopListNumber;
    const int row = TextsTable->rowCount();
    TextsTable->insertRow(row);
    const QString path = QString::fromStdString(p.files[f]);
    QTableWidgetItem* name = vp::FigureCell(QFileInfo(path).fileName(), false);
    name->setToolTip(path);
    TextsTable->setItem(row, 0, name);
    TextsTable->setItem(row, 1, Count(c.total));
    TextsTable->setItem(row, 2, Count(types));
    TextsTable->setItem(row, 3, Lists(v.supported));
    TextsTable->setItem(row, 4, Lists(v.unaided));
    TextsTable->setItem(row, 5, FigureOf(v.withAll));
    TextsTable->setItem(row, 6, level_ > 0 ? FigureOf(CoverageAt(c, level_, p)) : Blank());
    if (level_ > 0) {
      const TeachPlan plan = PlanTeaching(p, f, level_, TeachAll->isChecked());
      // A negative number means that the share cannot be reached by teaching; it sorts after all
      // counts.
      auto teach = [](int n) { return n < 0 ? vp::SortableFigure("not reached", std::numeric_limits<double>::infinity()) : Count(n); };
      TextsTable->setItem(row, 10, teach(plan.for95));
      TextsTable->setItem(row, 11, teach(plan.for98));
    } else {
      TextsTable->setItem(row, 10, Blank());
      TextsTable->setItem(row, 11, Blank());
    }
    // Empty when the text has no diversity figures; the three columns then show dashes.
    const auto& d = p.diversity[f];
    TextsTable->setItem(row, 7, d ? FigureOf(d->mtld) : Blank());
    TextsTable->setItem(row, 8, d ? FigureOf(d->mattr) : Blank());
    TextsTable->setItem(row, 9, d ? FigureOf(d->ttr) : Blank());
  }
  // In the order of the run until a header is clicked.
  TextsTable->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
  // Turning sorting on sorts at once by the indicated column, so the indicator must already be -1
  // for the rows to keep their order.
  TextsTable->setSortingEnabled(true);
  // The heading names the level that the column was worked out for, so it is renewed whenever the
  // rows are.
  TextsTable->horizontalHeaderItem(6)->setText(level_ > 0 ? QString::fromStdString(KnownLabel(p, level_)) + " %" : "Known %");
}

// Empties the table before the checks, so that a missing profile, an index of -1 or level 0 leaves
// no words of an earlier text behind.
void ResultsView::ShowPreteach(int index) {
  PreteachTable->setSortingEnabled(false);
  PreteachTable->setRowCount(0);
  ShowPrompt();
  if (!profile_ || index < 0 || static_cast<std::size_t>(index) >= profile_->files.size()) return;
  if (level_ <= 0) return;
  const auto file = static_cast<std::size_t>(index);
  const bool teachAll = TeachAll->isChecked();
  const TeachPlan plan = PlanTeaching(*profile_, file, level_, teachAll);
  auto text = [](const std::string& s) { return QString::fromStdString(s); };
  PreteachTable->setColumnHidden(5, !profile_->easier);  // only where the lists offer easier words
  auto add = [&](const std::string& headword, const std::string& forms, int list, long long tokens, const std::string& decision,
                 const std::string& easier = {}) {
    const int row = PreteachTable->rowCount();
    PreteachTable->insertRow(row);
    PreteachTable->setItem(row, 0, vp::FigureCell(text(headword), false));
    PreteachTable->setItem(row, 1, vp::FigureCell(text(forms), false));
    // List 0 means that the word is in no list, and it sorts after the numbered ones.
    PreteachTable->setItem(row, 2, list == 0 ? vp::SortableFigure("no list", std::numeric_limits<double>::infinity()) : Count(list));
    PreteachTable->setItem(row, 3, Count(tokens));
    PreteachTable->setItem(row, 4, vp::FigureCell(text(decision), false));
    PreteachTable->setItem(row, 5, vp::FigureCell(text(easier), false));
  };
  // The cap holds for the families; the names and the words to check are added below in full.
  // GroupOf goes by the place in the plan, so i must be the index in plan.families.
  for (std::size_t i = 0; i < plan.families.size() && i < kTableRows; ++i) {
    const TeachFamily& f = plan.families[i];
    add(f.headword, FormsText(f), f.list, f.tokens, GroupName(plan.GroupOf(i)), EasierText(f));
  }
  if (profile_->namesKnown) {
    for (const ProfileType* t : plan.nameWords) add(t->word, t->word, 0, TokensIn(*t, file), "name");
  }
  // With Teach all ticked, the plan was asked to count these as words to teach, so they are not
  // listed apart as well.
  if (!teachAll) {
    for (const ProfileType* t : plan.checkWords) add(t->word, t->word, 0, TokensIn(*t, file), "check");
  }
  PreteachTable->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);  // most frequent first, as listed
  PreteachTable->setSortingEnabled(true);
  // Comes last, when the rows are in and the column of easier words has been shown or hidden.
  preteachFit_->Fit();
}

// One index picks the entry in TextChoice, in inputs_ and in the profile's heads, so the three
// must keep the same order.
void ResultsView::ShowText(int index) {
  if (!profile_ || index < 0 || static_cast<std::size_t>(index) >= inputs_.size()) return;
  const bool cut = profile_->heads[static_cast<std::size_t>(index)].cut;
  // The namespace is needed because the widget of the same name hides the function inside this
  // class.
  const std::string html = durad::ColouredText(*profile_, static_cast<std::size_t>(index), classes_, level_);
  // The pre-wrap style keeps the line breaks and runs of spaces of the text, which HTML would
  // otherwise fold into single spaces.
  QString page = "<div style=\"white-space:pre-wrap\">" + QString::fromUtf8(html.data(), static_cast<qsizetype>(html.size())) + "</div>";
  if (cut) page += "<p><i>The first " + QString::number(kColouredTextBytes / 1024) + " KB of the text.</i></p>";
  ColouredText->setHtml(page);
}

void ResultsView::StyleText() {
  if (!profile_) return;
  const QString css = ColouredTextStyleFor(palette(), profile_->listCount);
  // A default style sheet does not touch what the document already holds, so ShowText has to set
  // the page after this for new colours to show.
  ColouredText->document()->setDefaultStyleSheet(css);
  Legend->setText(LegendForLabel(durad::Legend(*profile_, level_), palette(), profile_->listCount));
}

void ResultsView::changeEvent(QEvent* event) {
  // A desktop turned dark (or light) gets colours that read on it.
  if (event->type() == QEvent::PaletteChange && profile_) {
    StyleText();
    ShowText(TextChoice->currentIndex());
  }
  QWidget::changeEvent(event);
}

QString ResultsView::WordTipAt(const QPoint& pos) const {
  // This gives the nearest place in the text even when the pointer is in empty space, hence the
  // check of the distance below.
  const QTextCursor cursor = ColouredText->cursorForPosition(pos);
  // The word is the fragment under the pointer, not merely the nearest one.
  const QRect at = ColouredText->cursorRect(cursor);
  if (std::abs(at.center().y() - pos.y()) > at.height()) return {};
  for (auto it = cursor.block().begin(); !it.atEnd(); ++it) {
    const QTextFragment f = it.fragment();
    // Both ends count, because a pointer on the right half of a last letter gives the place after
    // it. In "the cat", place 4 ends the space and begins "cat"; a space without a tooltip is
    // passed over and "cat" answers.
    if (cursor.position() >= f.position() && cursor.position() <= f.position() + f.length()) {
      if (!f.charFormat().toolTip().isEmpty()) return f.charFormat().toolTip();
    }
  }
  return {};
}

// Finds the fragment as WordTipAt does, by place and by having a tooltip, but gives its text. An
// empty result tells the callers that there is no word here.
QString ResultsView::WordAt(const QPoint& pos) const {
  const QTextCursor cursor = ColouredText->cursorForPosition(pos);
  QString word;
  for (auto it = cursor.block().begin(); !it.atEnd(); ++it) {
    const QTextFragment f = it.fragment();
    if (cursor.position() >= f.position() && cursor.position() <= f.position() + f.length() && !f.charFormat().toolTip().isEmpty()) {
      word = f.text();
    }
  }
  return word;
}

void ResultsView::ShowWordAt(const QPoint& pos) {
  const QString word = WordAt(pos);
  if (word.isEmpty() || !profile_) return;
  std::vector<std::uint32_t> origins;
  // typeIndex is searched by the upper-case form, so "The" and "the" find the same type. The
  // origins are filled in by the call and not used here.
  const std::string upper = vp::UpperWithOrigins(word.toStdString(), origins);
  const auto found = profile_->typeIndex.find(upper);
  const QString tip = WordTipAt(pos);
  // Set before the lookup is judged, so a word that is missing from typeIndex still shows its
  // tooltip here.
  WordInfo->setText("<b>" + word.toHtmlEscaped() + "</b>: " + tip.toHtmlEscaped());
  if (found == profile_->typeIndex.end()) return;
  const ProfileType& t = profile_->types[found->second];
  // A type without a family stands under its own word, which is also how ShowPreteach lists the
  // names and the words to check.
  const QString headword = QString::fromStdString(t.family.empty() ? t.word : t.family);
  // Its family among the words to teach, when it is one of them.
  for (int row = 0; row < PreteachTable->rowCount(); ++row) {
    // Searched by text and not by place in the plan, because the user may have sorted the table by
    // another column.
    if (PreteachTable->item(row, 0) && PreteachTable->item(row, 0)->text() == headword) {
      // The layout made the table a child of its tab page, and it is the page that the tab widget
      // can bring to the front.
      Figures->setCurrentWidget(PreteachTable->parentWidget());
      PreteachTable->selectRow(row);
      PreteachTable->scrollToItem(PreteachTable->item(row, 0));
      WordInfo->setText(WordInfo->text() + " · one of the words to teach (Pre-teach)");
      return;
    }
  }
}

// Watches the viewport of the coloured text, where the pointer events arrive. True keeps an event
// from the viewport; the rest goes on to the base class.
bool ResultsView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ColouredText->viewport()) {
    if (event->type() == QEvent::ToolTip) {
      auto* help = static_cast<QHelpEvent*>(event);
      const QString tip = WordTipAt(help->pos());
      if (tip.isEmpty()) {
        QToolTip::hideText();
      } else {
        QToolTip::showText(help->globalPos(), tip, ColouredText->viewport());
      }
      // Handled even when there was no tip, so the viewport does not answer the same event with a
      // tooltip of its own.
      return true;
    }
    // Without a callback, or away from a word, the event passes on and the text browser can show
    // its usual menu.
    if (event->type() == QEvent::ContextMenu && showInContext) {
      auto* asked = static_cast<QContextMenuEvent*>(event);
      const QString word = WordAt(asked->pos());
      if (!word.isEmpty()) {
        QMenu menu(ColouredText);
        QAction* show = menu.addAction("Show \"" + word + "\" in &Context");
        show->setObjectName("ShowInContext");
        // exec waits until the menu closes and gives null when it is dismissed, so the callback
        // runs just for a real choice.
        if (menu.exec(asked->globalPos()) == show) showInContext(word);
        return true;
      }
    }
    if (event->type() == QEvent::MouseButtonRelease) {
      auto* click = static_cast<QMouseEvent*>(event);
      // A release that ends with text selected was a drag to select, not a click on a word. The
      // event still goes on to the text browser afterwards.
      if (click->button() == Qt::LeftButton && !ColouredText->textCursor().hasSelection()) ShowWordAt(click->position().toPoint());
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace durad
