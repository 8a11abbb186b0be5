// Both windows and their dialogs on small screens, offscreen: a laptop of
// 1024 × 600 and a 1920 × 1080 screen at 200 % (960 × 540 to the windows).
// Nothing may need more room than that, no caption may be cut, every column of
// the results' main tables shows, and the charts keep their labels inside.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTableWidget>
#include <QtTest>
#include <functional>
#include <memory>

#include "common/charclass.h"
#include "common/ui/charts.h"
#include "common/ui/helpwindow.h"
#include "durad/ui/copy_headwords.h"
#include "durad/ui/live_text.h"
#include "durad/ui/main_screen.h"
#include "durad/ui/make_headwords.h"
#include "durad/ui/make_lists.h"
#include "tests/support/testutil.h"
#include "words/ui/form1.h"

namespace {

const QSize kLaptop(1024, 600);
const QSize kDoubled(960, 540);  // 1920 × 1080 at 200 %

class QuietWords : public words::TForm1 {
 protected:
  int ShowBox(const QString&, words::Buttons) override { return 1; }
};

QString Describe(const QWidget* w) {
  return QString("%1 \"%2\" %3x%4")
      .arg(w->metaObject()->className(), w->objectName())
      .arg(w->width())
      .arg(w->height());
}

// A control shows whole: as high as it needs, and a caption's button or box as wide as its caption.
QString Squeezed(QWidget* top) {
  for (QWidget* w : top->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(top) || w->window() != top) continue;
    const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
                         qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QComboBox*>(w);
    // Qt's own parts of a control (a spin box's or a combo box's edit, a dock's buttons) are sized with it.
    const bool part = w->objectName().startsWith("qt_") || qobject_cast<QComboBox*>(w->parentWidget());
    if (!control || part) continue;
    if (w->height() < w->minimumSizeHint().height()) return Describe(w) + " is too low";
    if (auto* box = qobject_cast<QCheckBox*>(w); box && box->width() < box->sizeHint().width() - 2) {
      return Describe(w) + " cuts its caption";
    }
    if (auto* b = qobject_cast<QAbstractButton*>(w); b && !b->text().isEmpty()) {
      if (b->width() < b->fontMetrics().horizontalAdvance(QString(b->text()).remove('&'))) return Describe(w) + " cuts its caption";
    }
  }
  return {};
}

// Each column of `table` is shown, inside the table's width, and at least as wide as its caption.
QString HiddenColumn(QTableWidget* table) {
  QHeaderView* header = table->horizontalHeader();
  for (int c = 0; c < table->columnCount(); ++c) {
    const QString caption = table->horizontalHeaderItem(c)->text();
    if (table->isColumnHidden(c)) return caption + " is hidden";
    const int right = header->sectionViewportPosition(c) + header->sectionSize(c);
    if (header->sectionViewportPosition(c) < 0 || right > table->viewport()->width()) {
      return QString("%1 ends at %2 of %3").arg(caption).arg(right).arg(table->viewport()->width());
    }
    const int captionWidth = header->fontMetrics().horizontalAdvance(caption);
    if (header->sectionSize(c) < captionWidth) return QString("%1 is %2 wide").arg(caption).arg(header->sectionSize(c));
  }
  return {};
}

}  // namespace

class UiFitTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);  // settings go to a test folder, not the user's
    QCoreApplication::setOrganizationName("ui-fit-test");
    QCoreApplication::setApplicationName("ui-fit-test");
  }
  void everyWindowFitsTheSmallestScreen_data();
  void everyWindowFitsTheSmallestScreen();
  void wordsShowsEveryColumnAtSmallSizes();
  void duradShowsEveryColumnOnALaptop();
  void aNarrowWindowTabsItsPanels();
  void preteachKeepsItsHeadwordsInSight();
  void theTextPaneFitsItsTab_data();
  void theTextPaneFitsItsTab();
  void chartLabelsStayInsideTheChart_data();
  void chartLabelsStayInsideTheChart();
};

// Each window and dialog needs no more than 960 × 540 and cuts no control at the least size it takes.
void UiFitTest::everyWindowFitsTheSmallestScreen_data() {
  // Makes the window to look at; durad's window is there for its dialogs. A window made
  // without a parent is the caller's to delete.
  using Make = std::function<QWidget*(durad::Tmain_screen&)>;
  QTest::addColumn<Make>("make");
  QTest::newRow("durad") << Make([](durad::Tmain_screen& durad) -> QWidget* { return &durad; });
  QTest::newRow("words") << Make([](durad::Tmain_screen&) -> QWidget* { return new QuietWords; });
  QTest::newRow("Make Headword List") << Make([](durad::Tmain_screen& durad) -> QWidget* {
    return new durad::TMakeHeadWord(durad.ListTools(), &durad);
  });
  QTest::newRow("Move/Copy Basewords") << Make([](durad::Tmain_screen& durad) -> QWidget* {
    return new durad::TFormCopyHeadwords(durad.ListTools(), durad.ToolsConfirm(), &durad);
  });
  QTest::newRow("Make Lists, with a run's report") << Make([](durad::Tmain_screen& durad) -> QWidget* {
    auto* d = new durad::TMakeLists(vp::DefaultCharClasses(vp::DefaultClasses::Durad), ".", &durad);
    d->show();
    d->Status->setText("6 lists made from 16 texts (86997 tokens, 19622 families): they cover 74.72 % of the corpus. "
                       "README.txt in /tmp/a-folder-of-some-length/russian-lists says how they were made.");
    return d;
  });
  QTest::newRow("durad's help") << Make([](durad::Tmain_screen& durad) -> QWidget* {
    durad.Help1Click();
    return durad.findChild<vp::HelpWindow*>();
  });
  QTest::newRow("words' help") << Make([](durad::Tmain_screen& durad) -> QWidget* {
    auto* words = new QuietWords;
    words->setParent(&durad, Qt::Window);  // deleted with it
    words->Help1Click();
    return words->findChild<vp::HelpWindow*>();
  });
}

void UiFitTest::everyWindowFitsTheSmallestScreen() {
  QFETCH(std::function<QWidget*(durad::Tmain_screen&)>, make);
  durad::Tmain_screen durad;
  durad.Initialise();
  QWidget* w = make(durad);
  QVERIFY(w);
  const std::unique_ptr<QWidget> owned(w->parent() || w == &durad ? nullptr : w);
  w->show();
  QCoreApplication::processEvents();
  const QSize least = w->minimumSizeHint().expandedTo(w->minimumSize());
  QVERIFY2(least.width() <= kDoubled.width() && least.height() <= kDoubled.height(),
           qPrintable(QString("needs %1 x %2").arg(least.width()).arg(least.height())));
  // Opened within the screen (960 × 540 as the test is run), or no larger than it must be.
  const QSize screen = w->screen()->availableGeometry().size().expandedTo(least);
  QVERIFY2(w->width() <= screen.width() && w->height() <= screen.height(),
           qPrintable(QString("opens at %1 x %2").arg(w->width()).arg(w->height())));
  // At the least size it takes, every control shows whole.
  w->resize(least);
  QCoreApplication::processEvents();
  const QString squeezed = Squeezed(w);
  QVERIFY2(squeezed.isEmpty(), qPrintable(squeezed));
}

// words' results: rank, word, frequency and cumulative share all show, as
// the window opens, on a laptop and at 200 %.
void UiFitTest::wordsShowsEveryColumnAtSmallSizes() {
  testutil::TempDir dir;
  std::string text;
  for (int i = 0; i < 400; ++i) text += "internationalisation word" + std::to_string(i % 97) + " the of and\n";
  testutil::WriteFile(dir / "t.txt", text);
  QuietWords w;
  w.Initialise();
  w.ListFiles->SetPaths({QString::fromStdString(dir / "t.txt")});
  w.state().ResultsFileName = dir / "t_result.txt";
  w.show();
  w.Button3Click();
  QCOMPARE(w.Tabs->currentWidget(), static_cast<QWidget*>(w.Results));
  QVERIFY(w.Results->TopTypes->rowCount() > 50);
  const QSize opened = w.size();
  for (const QSize size : {opened, kLaptop, kDoubled}) {
    w.resize(size);
    QCoreApplication::processEvents();
    const QString hidden = HiddenColumn(w.Results->TopTypes);
    QVERIFY2(hidden.isEmpty(), qPrintable(QString("%1 x %2: %3").arg(size.width()).arg(size.height()).arg(hidden)));
    QVERIFY2(!w.Results->TopTypes->horizontalScrollBar()->isVisible(), "the table scrolls sideways");
    const QString squeezed = Squeezed(&w);
    QVERIFY2(squeezed.isEmpty(), qPrintable(squeezed));
  }
  // A find through the types keeps the columns too (its count beside the box).
  w.Results->FindType->setText("word");
  QCoreApplication::processEvents();
  QVERIFY(!w.Results->FindCount->text().isEmpty());
  QVERIFY2(HiddenColumn(w.Results->TopTypes).isEmpty(), qPrintable(HiddenColumn(w.Results->TopTypes)));
}

// durad's coverage table shows all its columns on a 1024 × 600 screen, beside a readable text.
void UiFitTest::duradShowsEveryColumnOnALaptop() {
  testutil::TempDir dir;
  testutil::CopyFixture("profile", dir);
  testutil::InDir in(dir.path());
  durad::Tmain_screen w;
  w.Initialise();
  w.resize(kLaptop);  // as it opens on such a screen
  w.show();
  w.resize(kLaptop);  // the offscreen screen is narrower
  w.ListFiles->SetPaths({"a.txt", "b.txt"});
  w.SetResultsFile(dir / "out_durad.txt");
  w.Process_filesClick();
  QVERIFY(w.LastResult().outcome.ok());
  w.Tabs->setCurrentWidget(w.Results);
  QCoreApplication::processEvents();
  QVERIFY(w.Results->CoverageTable->rowCount() >= 5);
  const QString hidden = HiddenColumn(w.Results->CoverageTable);
  QVERIFY2(hidden.isEmpty(), qPrintable(hidden));
  QVERIFY(w.Results->ColouredText->width() >= w.Results->ColouredText->fontMetrics().averageCharWidth() * 20);
  // The chart below the table keeps its least height, and so its labels.
  QVERIFY2(w.Results->CoverageChart->height() >= w.Results->CoverageChart->minimumSizeHint().height(),
           qPrintable(Describe(w.Results->CoverageChart)));
  const QString squeezed = Squeezed(&w);
  QVERIFY2(squeezed.isEmpty(), qPrintable(squeezed));
}

// The words to teach with long forms and easier words: every column shows
// within the table, the long ones cut short with the whole in their tooltip.
void UiFitTest::preteachKeepsItsHeadwordsInSight() {
  testutil::TempDir dir;
  testutil::WriteFile(dir / "farm.txt",
                      "They commemorated, commemorating and commemorate it; the commemorations commemorate. "
                      "Later we helped to repair a broken fence near the river. The lazy dogs sleep in the sun.\n");
  testutil::InDir in(dir.path());  // no lists here: the default lists, with their easier words
  durad::Tmain_screen w;
  w.Initialise();
  w.resize(kLaptop);
  w.show();
  w.resize(kLaptop);
  w.ListFiles->SetPaths({"farm.txt"});
  w.SetResultsFile(dir / "out_durad.txt");
  w.KnownListsChoice->setValue(2);
  w.Process_filesClick();
  QVERIFY(w.LastResult().outcome.ok());
  w.Tabs->setCurrentWidget(w.Results);
  w.Results->Figures->setCurrentIndex(2);
  QCoreApplication::processEvents();
  QTableWidget* t = w.Results->PreteachTable;
  QVERIFY(t->rowCount() > 3);
  QVERIFY(!t->isColumnHidden(5));  // the easier words
  const QString hidden = HiddenColumn(t);
  QVERIFY2(hidden.isEmpty(), qPrintable(hidden));
  bool cut = false;
  for (int row = 0; row < t->rowCount(); ++row) {
    for (int c : {1, 4, 5}) {
      QTableWidgetItem* item = t->item(row, c);
      QCOMPARE(item->toolTip(), item->text());
      cut |= t->fontMetrics().horizontalAdvance(item->text()) > t->columnWidth(c);
    }
  }
  QVERIFY(cut);  // the forms of COMMEMORATE are longer than the room they have
  if (qEnvironmentVariableIsSet("DURAD_SHOTS")) w.grab().save(qEnvironmentVariable("DURAD_SHOTS") + "/preteach-laptop.png");
  // A wide window gives them more of their width.
  w.resize(1800, 900);
  QCoreApplication::processEvents();
  QVERIFY2(HiddenColumn(t).isEmpty(), qPrintable(HiddenColumn(t)));
  if (qEnvironmentVariableIsSet("DURAD_SHOTS")) w.grab().save(qEnvironmentVariable("DURAD_SHOTS") + "/preteach-wide.png");
}

void UiFitTest::theTextPaneFitsItsTab_data() {
  QTest::addColumn<QSize>("size");
  QTest::addColumn<bool>("optionsTabbed");  // behind the Texts' tab, or a column of their own
  // Whether the pane has the width of the words to teach at their captions
  // beside a readable text; with three columns on a laptop it has not.
  QTest::addColumn<bool>("roomForEveryColumn");
  for (const QSize size : {QSize(1366, 768), kLaptop, kDoubled}) {
    for (const bool tabbed : {false, true}) {
      const QString name = QString("%1 x %2, options as a %3").arg(size.width()).arg(size.height()).arg(tabbed ? "tab" : "column");
      QTest::newRow(qPrintable(name)) << size << tabbed << (tabbed || size.width() > kLaptop.width());
    }
  }
}

// A text typed into File > New Text: its figures wrap within the width the
// tab shows (none of a line cut off at its right), and every column of the
// words to teach shows inside the table, the long ones cut short.
void UiFitTest::theTextPaneFitsItsTab() {
  QFETCH(QSize, size);
  QFETCH(bool, optionsTabbed);
  QFETCH(bool, roomForEveryColumn);
  testutil::TempDir dir;
  testutil::InDir in(dir.path());  // no lists here: the default lists
  durad::Tmain_screen w;
  w.Initialise();
  w.KnownListsChoice->setValue(3);
  w.resize(size);
  w.show();
  w.resize(size);  // the offscreen screen is smaller
  if (optionsTabbed) {
    w.tabifyDockWidget(w.FilesDock, w.OptionsDock);
  } else {
    w.addDockWidget(Qt::RightDockWidgetArea, w.OptionsDock);  // out of the tab, a column again
  }
  w.OptionsDock->show();
  w.OptionsDock->raise();
  w.findChild<QAction*>("NewText")->trigger();
  durad::LiveText* pane = w.findChild<durad::LiveTexts*>()->Panes().back();
  pane->SetPause(20);
  QTest::keyClicks(pane->Editor, "The old fisherman mended his nets on the quay while gulls circled above the harbour. "
                                 "Tourists photographed the colourful boats and bought smoked mackerel from a stall.");
  QTRY_VERIFY_WITH_TIMEOUT(pane->Shown().ok(), 5000);
  QCoreApplication::processEvents();
  QCOMPARE(w.tabifiedDockWidgets(w.FilesDock).contains(w.OptionsDock), optionsTabbed);
  QVERIFY(!w.OptionsDock->visibleRegion().isEmpty());
  QVERIFY(pane->Figures->text().contains("teach"));
  QVERIFY(pane->Teach->rowCount() >= 5);
  // The tab shows the pane whole: it is laid out within the width it is given, in the window as sized.
  QWidget* page = pane;
  QCOMPARE(w.size(), size);
  QCOMPARE(page->parentWidget()->width(), page->width());
  QVERIFY(page->mapTo(&w, QPoint(page->width(), 0)).x() <= w.width());
  const QRect figures(pane->Figures->mapTo(page, QPoint(0, 0)), pane->Figures->size());
  QVERIFY2(figures.left() >= 0 && figures.right() < page->width(),
           qPrintable(QString("the figures run from %1 to %2 of %3").arg(figures.left()).arg(figures.right()).arg(page->width())));
  QVERIFY2(pane->Figures->height() >= pane->Figures->heightForWidth(pane->Figures->width()),
           qPrintable(QString("the figures are %1 high of the %2 they need").arg(pane->Figures->height()).arg(pane->Figures->heightForWidth(pane->Figures->width()))));
  const QRect teach(pane->Teach->mapTo(page, QPoint(0, 0)), pane->Teach->size());
  QVERIFY2(teach.right() < page->width(), qPrintable(QString("the words to teach end at %1 of %2").arg(teach.right()).arg(page->width())));
  QCOMPARE(pane->Teach->horizontalHeader()->sectionViewportPosition(0), 0);  // Headword in sight
  if (roomForEveryColumn) {
    const QString hidden = HiddenColumn(pane->Teach);
    QVERIFY2(hidden.isEmpty(), qPrintable(hidden));
    QVERIFY2(!pane->Teach->horizontalScrollBar()->isVisible(), "the words to teach scroll sideways");
  }
  // A long cell holds its whole text in its tooltip.
  for (int row = 0; row < pane->Teach->rowCount(); ++row) {
    for (int c : {1, 4}) QCOMPARE(pane->Teach->item(row, c)->toolTip(), pane->Teach->item(row, c)->text());
  }
  if (qEnvironmentVariableIsSet("DURAD_SHOTS")) {
    w.grab().save(QString("%1/text-pane-%2x%3-%4.png").arg(qEnvironmentVariable("DURAD_SHOTS")).arg(size.width())
                      .arg(size.height()).arg(optionsTabbed ? "tab" : "column"));
  }
}

// Too narrow for three columns, durad shows the options as a tab beside the
// texts; Options on the toolbar brings them to the front. A wide window keeps
// them side by side.
void UiFitTest::aNarrowWindowTabsItsPanels() {
  for (const QSize size : {kDoubled, QSize(1600, 1000)}) {
    durad::Tmain_screen w;
    w.resize(size);  // as it opens
    w.show();
    w.resize(size);  // the offscreen screen is smaller
    QCoreApplication::processEvents();
    const bool narrow = size == kDoubled;
    QCOMPARE(w.tabifiedDockWidgets(w.FilesDock).contains(w.OptionsDock), narrow);
    QVERIFY(!w.FilesDock->visibleRegion().isEmpty());
    QCOMPARE(w.OptionsDock->visibleRegion().isEmpty(), narrow);  // behind its tab
    if (narrow) QVERIFY(w.Tabs->width() >= size.width() / 2);
    w.ShowOptions->trigger();  // behind its tab: to the front; beside the texts: closed
    QCoreApplication::processEvents();
    QCOMPARE(!w.OptionsDock->visibleRegion().isEmpty(), narrow);
    QCOMPARE(w.ShowOptions->isChecked(), narrow);
  }
}

void UiFitTest::chartLabelsStayInsideTheChart_data() {
  QTest::addColumn<bool>("bars");
  QTest::addColumn<int>("points");  // bars, or the last rank of the curve
  QTest::addColumn<QSize>("size");  // empty: the chart's least size
  const struct {
    const char* name;
    bool bars;
    int points;
    QSize size;
  } cases[] = {
      {"12 lists and none, least size", true, 13, {}},
      {"12 lists and none, narrow", true, 13, {230, 180}},
      {"64 lists and none, wide", true, 65, {700, 260}},
      {"3 lists and none, wide", true, 4, {600, 260}},
      {"rank up to 6,322, least size", false, 6322, {}},
      {"rank up to exactly 1,000", false, 1000, {260, 200}},
      {"rank up to 1,000,000, narrow", false, 1000000, {200, 180}},
      {"rank up to 1,000,000, wide", false, 1000000, {700, 300}},
  };
  for (const auto& c : cases) QTest::newRow(c.name) << c.bars << c.points << c.size;
}

// Every label is whole inside the chart and clear of every other; the axes
// keep their ends (0 % and 100 %; the first and the last bar or decade).
void UiFitTest::chartLabelsStayInsideTheChart() {
  QFETCH(bool, bars);
  QFETCH(int, points);
  QFETCH(QSize, size);
  vp::BarChart barChart;
  vp::CurveChart curveChart;
  QWidget& chart = bars ? static_cast<QWidget&>(barChart) : curveChart;
  QString first = "1", last;
  if (bars) {
    std::vector<vp::BarChart::Bar> data;
    std::vector<double> line;
    for (int i = 1; i < points; ++i) data.push_back({QString::number(i), 100.0 / i, Qt::darkGreen});
    data.push_back({"none", 3, Qt::red});
    line.assign(data.size(), 90);
    barChart.SetData("Share of the tokens by list, and lists 1 up to each", data, line);
    last = "none";
  } else {
    std::vector<double> x, y;
    for (int r = 1; r <= points; r = r < 100 ? r + 1 : r * 11 / 10) x.push_back(r), y.push_back(50);
    if (x.back() != points) x.push_back(points), y.push_back(100);
    curveChart.SetData("Coverage by the most frequent words", "rank (log scale)", x, y);
    long long decade = 1;
    while (decade * 10 <= points) decade *= 10;
    last = QLocale().toString(decade);
  }
  chart.resize(size.isEmpty() ? chart.minimumSizeHint() : size);
  const std::vector<vp::ChartText> texts = bars ? barChart.Texts() : curveChart.Texts();
  std::vector<QRect> drawn;
  QStringList shown;
  for (const vp::ChartText& t : texts) {
    QFont font = chart.font();
    font.setBold(t.bold);
    const QRect extent = t.bold ? t.box.toAlignedRect() : QFontMetrics(font).boundingRect(t.box.toAlignedRect(), t.flags, t.text);
    QVERIFY2(chart.rect().contains(extent), qPrintable(QString("\"%1\" at %2,%3 %4x%5 in %6x%7")
                                                           .arg(t.text).arg(extent.x()).arg(extent.y()).arg(extent.width())
                                                           .arg(extent.height()).arg(chart.width()).arg(chart.height())));
    if (!t.bold) {
      QVERIFY2(extent.width() <= t.box.width() + 1, qPrintable("\"" + t.text + "\" is wider than its place"));
      for (const QRect& other : drawn) QVERIFY2(!other.intersects(extent), qPrintable("\"" + t.text + "\" runs into a label"));
      drawn.push_back(extent);
    }
    shown << t.text;
  }
  for (const char* pct : {"0 %", "25 %", "50 %", "75 %", "100 %"}) QVERIFY2(shown.contains(pct), pct);
  QVERIFY2(shown.contains(first) && shown.contains(last), qPrintable(shown.join(" | ")));
  if (!bars) QVERIFY2(shown.contains("rank (log scale)"), qPrintable(shown.join(" | ")));
}

QTEST_MAIN(UiFitTest)
#include "ui_fit_test.moc"
