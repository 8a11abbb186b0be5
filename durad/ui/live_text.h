// "Write and see": a text pane of durad's window where the teacher types or
// pastes a text. At each pause the pane shows what a run of the text would
// say of it (the run layer's LiveProfiler): its coverage at the learners'
// level, the words to teach first and the text coloured by list. Saved, it is
// a text file like any other, added to the texts to process.
#pragma once

#include <QLabel>
#include <QObject>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "durad/run/livemarks.h"
#include "durad/run/liveprofile.h"
#include "durad/run/run.h"

class QMenu;
class QSplitter;
namespace vp {
class ElasticColumns;
}

namespace durad {

class Tmain_screen;

class LiveText : public QWidget {
  Q_OBJECT
 public:
  // `request` is what a run would be handed now; `profiler` is shared by the
  // panes of a window, so that its lists are read once for all of them.
  LiveText(std::function<RunRequest()> request, std::shared_ptr<LiveProfiler> profiler, QWidget* parent);

  // The idle time after typing before the pane profiles the text (300 ms).
  void SetPause(int ms) { pause_.setInterval(ms); }
  // Profiles the text now, as at a pause.
  void Update();
  // An update after the pause, as typing asks for one.
  void UpdateSoon() { pause_.start(); }
  // The profile shown.
  const LiveProfile& Shown() const { return shown_; }
  // The mark of the word at `position` of the text ("l4", "known", "off" ...;
  // see MarkLine) as the text is coloured now, and what its tooltip says;
  // "" where no word of the profile is.
  std::string MarkAt(int position) const;
  QString TipAt(int position) const;

  // Save writes the file the text was saved as (Save As the first time);
  // Save As asks for a name. False when nothing was written.
  bool Save();
  bool SaveAs();
  // The file the text was last saved as ("" when never), and whether it has
  // changed since.
  const QString& FileName() const { return fileName_; }
  bool Modified() const { return Editor->document()->isModified(); }
  // What the tab says: the file's name, or "New Text 1"; with '*' when changed.
  QString Title() const;
  void SetUntitledName(const QString& name) { untitled_ = name; }

  // Closes the pane; a changed text is offered to be saved first. False when
  // the user keeps it open.
  bool Close();

  // The platform's dialogs; tests replace them.
  std::function<QString(const QString& dir)> chooseSaveFile;
  std::function<bool(const QString& text)> askOkCancel;
  enum class Keep { Save, Discard, Cancel };
  std::function<Keep(const QString& text)> askSave;

  QPlainTextEdit* Editor;  // the text, each word coloured in place by its list
  QLabel* Status;          // the file, and what the last update found
  QLabel* Figures;         // the coverage at the level, the words to teach, the vocabulary needed
  QLabel* Legend;          // the colours of the lists
  QTableWidget* Teach;     // the families beyond the level, in the order to teach them
  QPushButton *SaveButton, *SaveAsButton, *CloseButton;

 signals:
  void titleChanged();
  // Written as `path`: a text for the window's list.
  void saved(const QString& path);
  void closed();

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Show(LiveProfile profile);
  void ShowTeach();
  void ShowColours();
  // Until the divider is moved, the words to teach get the width their
  // columns need and the text the rest, so long as the text keeps a
  // readable width.
  void ShareWidth();
  void Recolour();
  const MarkedWord* WordAt(int position, std::vector<MarkedWord>& marks) const;
  bool WriteTo(const QString& path);

  std::function<RunRequest()> request_;
  std::shared_ptr<LiveProfiler> profiler_;
  QTimer pause_;
  LiveProfile shown_;
  class Colours;
  Colours* colours_;  // the editor's highlighter
  QSplitter* split_;
  bool splitMoved_ = false;  // by the user: the pane keeps the sizes chosen
  vp::ElasticColumns* teachFit_;  // the words to teach within the table's width
  bool colouring_ = false;
  QString fileName_, untitled_;
};

// File > New Text and File > Paste as Text in `window`: each opens a text
// pane as a tab of `tabs`; a pane's saved text joins the window's texts.
// The window's learners' level and options reach the panes as they change.
class LiveTexts : public QObject {
  Q_OBJECT
 public:
  LiveTexts(Tmain_screen* window, QMenu* file, QTabWidget* tabs);

  LiveText* NewText(const QString& text = QString());
  // Paste as Text: a new pane with the clipboard's text; none when it holds no text.
  LiveText* PasteAsText();
  const std::vector<LiveText*>& Panes() const { return panes_; }
  // Words easier than a family's, for every pane, in place of those the lists offer.
  void SetEasierWords(EasierWords source);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Tmain_screen* window_;
  QTabWidget* tabs_;
  std::shared_ptr<LiveProfiler> profiler_;
  std::vector<LiveText*> panes_;
  int made_ = 0;
};

}  // namespace durad
