// The text pane of durad's window, offscreen: typing is profiled after the
// pause and not before, the learners' level reaches it, a saved text is a
// text file of the window's list whose run gives the pane's figures, Paste
// as Text, and closing a changed text.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenuBar>
#include <QSettings>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextLayout>
#include <QtTest>

#include "durad/ui/list_colours.h"
#include "durad/ui/live_text.h"
#include "durad/ui/main_screen.h"
#include "tests/support/testutil.h"

using durad::LiveText;
using durad::LiveTexts;
using durad::Tmain_screen;

namespace {

const std::string kLists = std::string(SOURCE_DIR) + "/lists";

// The window with its dialogs answered and its messages kept.
class QuietScreen : public Tmain_screen {
 public:
  QStringList told;

 protected:
  bool AskOkCancel(const QString& text) override {
    told << text;
    return true;
  }
  void ShowMessage(const QString& text) override { told << text; }
  void ShowError(const QString& text) override { told << text; }
};

// A window on the default lists, its learners at `known`.
std::unique_ptr<QuietScreen> Window(int known) {
  auto w = std::make_unique<QuietScreen>();
  w->Initialise();
  w->UseChosenLists(kLists);
  w->KnownListsChoice->setValue(known);
  w->show();
  return w;
}

QAction* Action(QMainWindow& w, const char* name) { return w.findChild<QAction*>(name); }

// The colour the editor draws the character at `position` in.
QColor ColourAt(const QPlainTextEdit* editor, int position) {
  const QTextBlock block = editor->document()->findBlock(position);
  const int in = position - block.position();
  for (const QTextLayout::FormatRange& r : block.layout()->formats()) {
    if (in >= r.start && in < r.start + r.length) return r.format.foreground().color();
  }
  return {};
}

// The colour the window gives a mark in `editor`'s palette.
QColor MarkColour(const QPlainTextEdit* editor, const std::string& mark) {
  return durad::ColoursFor(editor->palette(), 12).at(mark).text;
}

LiveText* NewText(Tmain_screen& w, int pauseMs) {
  Action(w, "NewText")->trigger();
  LiveText* pane = w.findChild<LiveTexts*>()->Panes().back();
  pane->SetPause(pauseMs);
  return pane;
}

}  // namespace

class LiveTextTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);  // settings go to a test folder, not the user's
    QCoreApplication::setOrganizationName("durad-live-test");
    QCoreApplication::setApplicationName("durad-live-test");
    QSettings().clear();
  }
  void cleanup() { QSettings().clear(); }
  void typingIsProfiledAfterThePause();
  void theLearnersLevelReachesThePane();
  void aSavedTextIsATextOfTheWindowThatProfilesTheSame();
  void pasteAsTextProfilesAtOnce();
  void closingAChangedTextAsksFirst();
};

void LiveTextTest::typingIsProfiledAfterThePause() {
  const testutil::TempDir here;
  const testutil::InDir in(here.path());
  auto w = Window(2);
  LiveText* pane = NewText(*w, 150);
  QCOMPARE(w->Tabs->currentWidget(), pane);
  QCOMPARE(w->Tabs->tabText(w->Tabs->currentIndex()), QString("New Text 1"));
  QTest::keyClicks(pane->Editor, "The cat sat on the mat.");
  // Not while the teacher types: only once the pause has passed.
  QVERIFY(!pane->Shown().ok());
  QTRY_VERIFY_WITH_TIMEOUT(pane->Shown().ok(), 5000);
  QCOMPARE(pane->Shown().totals.totalTokens, 6);
  // Once shown, the text is left alone while nobody types.
  const durad::ProfileData* shown = pane->Shown().profile.get();
  QTest::qWait(600);
  QCOMPARE(pane->Shown().profile.get(), shown);
  QVERIFY(pane->Figures->text().contains("6 tokens"));
  QVERIFY(pane->Figures->text().contains("Learners know lists 1 to 2"));
  // The words coloured in place: at level 2 CAT is known, as the tooltip says why.
  QCOMPARE(pane->MarkAt(5), std::string("known"));
  QVERIFY(pane->TipAt(5).startsWith("family CAT"));
  QCOMPARE(pane->MarkAt(3), std::string());  // between words
  QCOMPARE(w->Tabs->tabText(w->Tabs->currentIndex()), QString("New Text 1 *"));
  // More typing: the figures shown stay those of the last pause until the next.
  QTest::keyClicks(pane->Editor, " The dog barked at a zorblax.");
  QCOMPARE(pane->Shown().totals.totalTokens, 6);
  QTRY_COMPARE_WITH_TIMEOUT(pane->Shown().totals.totalTokens, 12, 5000);
  // ZORBLAX is in no list, and the lists' dictionary does not know it: a word to check.
  const auto zorblaxAt = static_cast<int>(pane->Editor->toPlainText().indexOf("zorblax"));
  QCOMPARE(pane->MarkAt(zorblaxAt + 2), std::string("check"));
  // And drawn so in the editor, as a known word is drawn as one.
  QCOMPARE(ColourAt(pane->Editor, zorblaxAt + 2), MarkColour(pane->Editor, "check"));
  QCOMPARE(ColourAt(pane->Editor, 5), MarkColour(pane->Editor, "known"));
  QVERIFY(MarkColour(pane->Editor, "check") != MarkColour(pane->Editor, "known"));
  QVERIFY(pane->TipAt(zorblaxAt).contains("no dictionary knows it"));
  // A word to check is listed as one; BARKED, beyond the level, as a family to teach.
  QString zorblax, bark;
  for (int row = 0; row < pane->Teach->rowCount(); ++row) {
    if (pane->Teach->item(row, 0)->text() == "ZORBLAX") zorblax = pane->Teach->item(row, 4)->text();
    if (pane->Teach->item(row, 1)->text().contains("BARKED")) bark = pane->Teach->item(row, 4)->text();
  }
  QCOMPARE(zorblax, QString("check"));
  QVERIFY(bark.startsWith("teach for"));
  // Typing slower than the pause never lets it pass: no update until the teacher stops.
  const int shownTokens = 12;
  pane->SetPause(600);
  QTest::keyClicks(pane->Editor, " It ran", Qt::NoModifier, 150);
  QCOMPARE(pane->Shown().totals.totalTokens, shownTokens);
  QTRY_COMPARE_WITH_TIMEOUT(pane->Shown().totals.totalTokens, 14, 5000);
  // Nothing was written while typing.
  QVERIFY(testutil::ListDir(here.path()).empty());
}

void LiveTextTest::theLearnersLevelReachesThePane() {
  auto w = Window(0);
  LiveText* pane = NewText(*w, 10);
  pane->Editor->setPlainText("They convened to deliberate on a feasible proposal.");
  QTRY_VERIFY_WITH_TIMEOUT(pane->Shown().ok(), 5000);
  QVERIFY(!pane->Shown().plan);
  QCOMPARE(pane->Teach->rowCount(), 0);
  w->KnownListsChoice->setValue(1);
  QTRY_VERIFY_WITH_TIMEOUT(pane->Shown().plan.has_value(), 5000);
  QCOMPARE(pane->Shown().profile->knownLists, 1);
  const int atOne = pane->Teach->rowCount();
  QVERIFY(atOne > 0);
  // A higher level has fewer words to teach.
  w->KnownListsChoice->setValue(9);
  QTRY_COMPARE_WITH_TIMEOUT(pane->Shown().profile->knownLists, 9, 5000);
  QVERIFY(pane->Teach->rowCount() < atOne);
}

void LiveTextTest::aSavedTextIsATextOfTheWindowThatProfilesTheSame() {
  const testutil::TempDir dir;
  auto w = Window(3);
  LiveText* pane = NewText(*w, 10);
  QString chosen = QString::fromStdString(dir / "story");
  pane->chooseSaveFile = [&](const QString&) { return chosen; };
  QTest::keyClicks(pane->Editor, "Once upon a time a girl called Zelda found a feasible way home.");
  QTest::keyClick(pane->Editor, Qt::Key_Return);
  QTest::keyClicks(pane->Editor, "She didn't look back.");
  QTRY_VERIFY_WITH_TIMEOUT(pane->Shown().ok(), 5000);
  QVERIFY(pane->Modified());
  QVERIFY(pane->Save());  // the first Save asks for a name; ".txt" is added
  const QString file = QString::fromStdString(dir / "story.txt");
  QCOMPARE(pane->FileName(), file);
  QVERIFY(!pane->Modified());
  QCOMPARE(w->Tabs->tabText(w->Tabs->indexOf(pane)), QString("story.txt"));
  QCOMPARE(w->ListFiles->Paths(), QStringList{file});
  QCOMPARE(QString::fromStdString(testutil::ReadFile(file.toStdString())),
           QString("Once upon a time a girl called Zelda found a feasible way home.\r\nShe didn't look back.\r\n"));
  // Saved again, it is still one text of the list.
  pane->Editor->appendPlainText("The end.");
  QVERIFY(pane->Save());
  QCOMPARE(w->ListFiles->Paths(), QStringList{file});
  pane->Update();
  // Processed as any text, it gives the pane's figures.
  w->SetResultsFile(dir / "story_durad.txt");
  w->Process_filesClick();
  const durad::RunResult& run = w->LastResult();
  QVERIFY2(run.outcome.ok(), run.outcome.message.c_str());
  const durad::RunTotals& a = run.figures.totals;
  const durad::RunTotals& b = pane->Shown().totals;
  QCOMPARE(a.totalTokens, b.totalTokens);
  QCOMPARE(a.totalTypes, b.totalTypes);
  for (int l = 1; l <= 12; ++l) {
    QCOMPARE(a.listTokens[l], b.listTokens[l]);
    QCOMPARE(a.listTypes[l], b.listTypes[l]);
    QCOMPARE(a.listFamilies[l], b.listFamilies[l]);
  }
  // Save As another name: that file joins the list too.
  chosen = QString::fromStdString(dir / "story2.txt");
  QVERIFY(pane->SaveAs());
  QCOMPARE(w->ListFiles->Paths().size(), 2);
  // A name with '&' is shown as it is, not taken for a mnemonic.
  chosen = QString::fromStdString(dir / "Tom&Jerry.txt");
  QVERIFY(pane->SaveAs());
  QCOMPARE(w->Tabs->tabText(w->Tabs->indexOf(pane)), QString("Tom&&Jerry.txt"));
}

void LiveTextTest::pasteAsTextProfilesAtOnce() {
  auto w = Window(2);
  QGuiApplication::clipboard()->setText("");
  Action(*w, "PasteAsText")->trigger();
  QCOMPARE(w->findChild<LiveTexts*>()->Panes().size(), std::size_t{0});  // nothing to paste: no pane
  QGuiApplication::clipboard()->setText("Pasted words from the clipboard, profiled at once.");
  if (QGuiApplication::clipboard()->text().isEmpty()) QSKIP("this platform has no clipboard");
  Action(*w, "PasteAsText")->trigger();
  const auto& panes = w->findChild<LiveTexts*>()->Panes();
  QCOMPARE(panes.size(), std::size_t{1});
  QVERIFY(panes[0]->Shown().ok());  // no pause: pasted whole
  QCOMPARE(panes[0]->Shown().totals.totalTokens, 8);
  QVERIFY(panes[0]->Modified());
}

void LiveTextTest::closingAChangedTextAsksFirst() {
  auto w = Window(2);
  LiveText* pane = NewText(*w, 10);
  const int tabs = w->Tabs->count();
  QTest::keyClicks(pane->Editor, "Words not saved yet.");
  QStringList asked;
  LiveText::Keep answer = LiveText::Keep::Cancel;
  pane->askSave = [&](const QString& text) {
    asked << text;
    return answer;
  };
  QVERIFY(!pane->Close());  // kept open
  QCOMPARE(asked.size(), 1);
  QCOMPARE(w->Tabs->count(), tabs);
  // Closing the window asks too, and Cancel keeps it open.
  QVERIFY(!w->close());
  QCOMPARE(asked.size(), 2);
  QVERIFY(w->isVisible());
  answer = LiveText::Keep::Discard;
  QPointer<LiveText> gone = pane;
  QVERIFY(pane->Close());
  QCOMPARE(w->Tabs->count(), tabs - 1);
  QTRY_VERIFY(gone.isNull());
  QVERIFY(w->findChild<LiveTexts*>()->Panes().empty());
}

QTEST_MAIN(LiveTextTest)
#include "live_text_test.moc"
