// What the words window keeps from one session to the next: the texts, the
// results name, the options, where texts were found and the texts opened last.
#include <QCloseEvent>
#include <QFileInfo>
#include <QSettings>
#include <QStatusBar>

#include "common/files.h"
#include "common/ui/encodingchoice.h"
#include "common/ui/qtext.h"
#include "words/ui/form1.h"

namespace words {

namespace {
// Both SaveSettings and RestoreSettings open this group, so a key means the same in each.
constexpr const char* kOptionsGroup = "options";
constexpr const char* kRecentKey = "recentFiles";
constexpr int kRecentKept = 10;
}  // namespace

// Each box is stored under its object name, so renaming a box in the window loses its kept value.
// Geometry and tab are written after endGroup, outside the options, and must be read there too.
void TForm1::SaveSettings() const {
  QSettings s;
  s.beginGroup(kOptionsGroup);
  for (const QCheckBox* box : {CSVFormat, CheckBox1, CheckBox2, HtmlReportBox}) s.setValue(box->objectName(), box->isChecked());
  s.setValue("TextEncoding", TextEncodingChoice->currentIndex());
  s.setValue("Texts", ListFiles->Text());
  s.setValue("Results", vp::FromFileName(state_.ResultsFileName));
  s.endGroup();
  s.setValue("window/geometry", saveGeometry());
  s.setValue("window/tab", Tabs->currentIndex());
}

void TForm1::RestoreSettings() {
  QSettings s;
  s.beginGroup(kOptionsGroup);
  // The boxes come before the results name, whose extension is worked out from the CSV box. A box
  // with no kept value stays as the constructor set it.
  for (QCheckBox* box : {CSVFormat, CheckBox1, CheckBox2, HtmlReportBox}) {
    if (s.contains(box->objectName())) box->setChecked(s.value(box->objectName()).toBool());
  }
  const int encoding = s.value("TextEncoding", TextEncodingChoice->currentIndex()).toInt();
  // A kept index the box no longer has is ignored: with four entries, only 0 to 3 are taken.
  if (encoding >= 0 && encoding < TextEncodingChoice->count()) TextEncodingChoice->setCurrentIndex(encoding);
  // Kept texts do not replace those already in the list.
  if (const QString texts = s.value("Texts").toString(); !texts.isEmpty() && ListFiles->IsEmpty()) ListFiles->SetText(texts);
  if (const QString results = s.value("Results").toString(); !results.isEmpty() && state_.ResultsFileName.empty()) {
    // Named by the rule of Save; its extension follows the CSV box as kept.
    state_.ResultsFileName = WithResultsExtension(vp::ToFileName(results), CsvFormat());
    ShowResultsName(state_.ResultsFileName.substr(0, 80));
  }
  s.endGroup();
  if (s.contains("window/geometry")) restoreGeometry(s.value("window/geometry").toByteArray());
  Tabs->setCurrentIndex(s.value("window/tab", 0).toInt());
  SyncChosenFiles();
}

void TForm1::closeEvent(QCloseEvent* event) {
  SaveSettings();
  QMainWindow::closeEvent(event);
}

void TForm1::RememberRecent(const QStringList& paths) {
  QStringList recent = QSettings().value(kRecentKey).toStringList();
  for (const QString& path : paths) {
    // Made absolute so that one file reached by two relative paths is kept once.
    const QString full = QFileInfo(path).absoluteFilePath();
    // Taken out before it is put in front, so a path moves up and is not doubled: opening C, then
    // A, turns A, B into A, C, B.
    recent.removeAll(full);
    recent.prepend(full);
  }
  while (recent.size() > kRecentKept) recent.removeLast();
  QSettings().setValue(kRecentKey, recent);
  BuildRecentMenu();
}

void TForm1::BuildRecentMenu() {
  RecentFiles->clear();
  const QStringList recent = QSettings().value(kRecentKey).toStringList();
  for (int i = 0; i < recent.size(); ++i) {
    const QString path = recent[i];
    // The tenth entry gets the digit 0, as 10 % 10 is 0; with ten kept at most, no digit serves
    // twice.
    QAction* a = RecentFiles->addAction(QString("&%1 %2").arg((i + 1) % 10).arg(QFileInfo(path).fileName()), this,
                                        [this, path] { ListFiles->Append({path}); });
    a->setToolTip(path);
  }
  RecentFiles->setEnabled(!recent.isEmpty());
}

}  // namespace words
