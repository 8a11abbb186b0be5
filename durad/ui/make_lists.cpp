/*
 * Builds the dialog that makes word lists from a corpus, and runs the making. The constructor lays
 * out the fields and connects the buttons; MakeClick reads the fields into one MakeListsRequest
 * and hands it to MakeListsFromCorpus, which calls back to name the text being counted and to ask
 * before earlier lists are replaced. Progress, result and failures all appear in the Status label,
 * and the dialog stays open for another try. MadeFolder holds the folder of the last lists made.
 */
#include "durad/ui/make_lists.h"

#include <QEvent>
#include <QApplication>
#include <QDir>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QVBoxLayout>
#include <stdexcept>

#include "common/text.h"
#include "common/textio.h"
#include "common/ui/qtext.h"
#include "durad/basewords/languagerules.h"
#include "durad/basewords/makelists.h"
#include "durad/lemmas/dictionary.h"

namespace durad {
namespace {

// How the Language box names a language of durad's word rules.
QString LanguageName(const std::string& code) {
  static const std::pair<const char*, const char*> names[] = {{"az", "Azeri"},   {"de", "German"},  {"el", "Greek"},
                                                              {"en", "English"}, {"fr", "French"},  {"ru", "Russian"},
                                                              {"tr", "Turkish"}};
  // A known code shows its name and itself: "de" gives "German (de)".
  for (const auto& [c, name] : names) {
    if (code == c) return QString("%1 (%2)").arg(name, c);
  }
  // A code without a name here is shown as it is, so a new set of rules still gets an entry in the
  // box.
  return QString::fromStdString(code);
}

// Makes a spin box with no parent; the layout it is added to gives it one.
QSpinBox* Spin(int low, int high, int value, const QString& tip) {
  auto* box = new QSpinBox;
  // The range must come before the value: a new QSpinBox ends at 99 and setValue keeps to the
  // range, so 1000 would become 99.
  box->setRange(low, high);
  box->setValue(value);
  box->setToolTip(tip);
  box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  return box;
}

// A line edit with a Browse… button that fills it.
QWidget* WithBrowse(QLineEdit* edit, const std::function<QString()>& choose) {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(edit, 1);
  auto* browse = new QPushButton("Browse…");  // three of them: the labels lead to their fields
  layout->addWidget(browse);
  // The connection belongs to the edit and ends with it. The lambda keeps its own copy of choose,
  // which outlives this call.
  QObject::connect(browse, &QPushButton::clicked, edit, [edit, choose] {
    const QString chosen = choose();
    // A cancelled file dialog returns an empty string, and what was typed stays.
    if (!chosen.isEmpty()) edit->setText(chosen);
  });
  return row;
}

}  // namespace

TMakeLists::TMakeLists(const vp::CharClassTable& classes, const QString& startFolder, QWidget* parent)
    : QDialog(parent), classes_(classes) {
  setObjectName("MakeLists");
  setWindowTitle("Make Lists From a Corpus");
  auto* layout = new QVBoxLayout(this);
  auto* intro = new QLabel(
      "Lists for a language that has none: the word families of a corpus of its texts, most frequent first, "
      "cut into BASEWRD1.txt, BASEWRD2.txt, … of a number of families each.");
  intro->setWordWrap(true);
  layout->addWidget(intro);

  auto* corpusLabel = new QLabel("&Corpus (texts, and folders whose files are all texts):");
  Corpus = new QListWidget;
  Corpus->setMinimumHeight(90);
  corpusLabel->setBuddy(Corpus);
  layout->addWidget(corpusLabel);
  auto* corpusRow = new QHBoxLayout;
  corpusRow->addWidget(Corpus, 1);
  auto* corpusButtons = new QVBoxLayout;
  AddFolder = new QPushButton("Add &Folder…");
  AddFiles = new QPushButton("Add F&iles…");
  RemoveItem = new QPushButton("&Remove");
  for (QPushButton* b : {AddFolder, AddFiles, RemoveItem}) corpusButtons->addWidget(b);
  corpusButtons->addStretch();
  corpusRow->addLayout(corpusButtons);
  layout->addLayout(corpusRow);
  // startFolder is captured by value here and below, since the caller's string may be gone when a
  // button is clicked. A folder is added as one entry and is not expanded into its files.
  connect(AddFolder, &QPushButton::clicked, this, [this, startFolder] {
    const QString dir = QFileDialog::getExistingDirectory(this, "Add a folder of texts", startFolder);
    if (!dir.isEmpty()) Corpus->addItem(dir);
  });
  connect(AddFiles, &QPushButton::clicked, this, [this, startFolder] {
    for (const QString& f : QFileDialog::getOpenFileNames(this, "Add texts", startFolder, "Texts (*.txt);;All files (*)")) {
      Corpus->addItem(f);
    }
  });
  // Deleting an item also takes it out of its list widget. selectedItems() returns a separate
  // list, so the deletions do not disturb the loop over it; with nothing selected, nothing
  // happens.
  connect(RemoveItem, &QPushButton::clicked, this, [this] { qDeleteAll(Corpus->selectedItems()); });

  auto* form = new QFormLayout;
  form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  // These limits are the check on the numbers: MakeClick passes the values on as they are.
  Size = Spin(1, 1000000, 1000, "How many word families each list holds");
  Bands = Spin(1, 64, 10, "How many lists to make at most: BASEWRD1.txt, BASEWRD2.txt, …");
  MinRange = Spin(1, 100000, 1, "Leave out the families found in fewer texts than this");
  Lemmas = new QLineEdit;
  Lemmas->setPlaceholderText("none: each word form is a family of its own");
  Lemmas->setToolTip("A lemma table groups forms into families: lines of a form, a tab and its lemma");
  Dictionary = new QComboBox;
  Dictionary->setEditable(true);
  // The first entry added becomes the current one, so the box starts empty, which MakeClick takes
  // as no dictionary.
  Dictionary->addItem("");
  for (const std::string& name : InstalledDictionaries()) Dictionary->addItem(QString::fromStdString(name));
  Dictionary->lineEdit()->setPlaceholderText("none");
  Dictionary->setToolTip(
      "A spelling dictionary of this computer (hunspell; de_DE, fr_FR …, or the path of a .dic file): a stem for each "
      "form the lemma table does not name, and the forms of each family that the corpus lacks");
  Language = new QComboBox;
  // The second argument is the entry's data, which MakeClick reads; the label can be reworded
  // freely, the data cannot. The first entry is the default.
  Language->addItem("The dictionary's (de of de_DE), if any", "auto");
  Language->addItem("None: the plain reading", "none");
  for (const LanguageRules& rules : KnownLanguageRules()) {
    Language->addItem(LanguageName(rules.code), QString::fromStdString(rules.code));
  }
  Language->setToolTip(
      "The word rules of the corpus's language (French elisions such as L', Turkish İ and ı, Greek capitals "
      "without accents …): the corpus is counted by them, and they go beside the lists as wordrules.txt, so that a "
      "profile reads texts the same way");
  // Only a proposal: a start folder of /texts gives /texts/corpus-lists.
  Destination = new QLineEdit(QDir(startFolder).filePath("corpus-lists"));
  Destination->setToolTip("The folder the lists and their README.txt go to");
  // The two sizes share a row: the dialog must fit a low screen at 200 %.
  auto* sizes = new QWidget;
  auto* sizesLayout = new QHBoxLayout(sizes);
  sizesLayout->setContentsMargins(0, 0, 0, 0);
  sizesLayout->addWidget(Size);
  auto* bandsLabel = new QLabel("&Number of lists:");
  bandsLabel->setBuddy(Bands);
  sizesLayout->addSpacing(fontMetrics().averageCharWidth() * 2);
  sizesLayout->addWidget(bandsLabel);
  sizesLayout->addWidget(Bands);
  sizesLayout->addStretch(1);
  form->addRow("Families per &list:", sizes);
  form->addRow("Each family in at least &this many texts:", MinRange);
  form->addRow("L&emma table (optional):", WithBrowse(Lemmas, [this, startFolder] {
                 return QFileDialog::getOpenFileName(this, "Lemma table", startFolder, "Texts (*.txt);;All files (*)");
               }));
  // Built by hand in the shape of WithBrowse, which takes a line edit, while this field is a combo
  // box.
  auto* dictionaryRow = new QWidget;
  auto* dictionaryLayout = new QHBoxLayout(dictionaryRow);
  dictionaryLayout->setContentsMargins(0, 0, 0, 0);
  dictionaryLayout->addWidget(Dictionary, 1);
  auto* browseDictionary = new QPushButton("Browse…");
  dictionaryLayout->addWidget(browseDictionary);
  connect(browseDictionary, &QPushButton::clicked, this, [this, startFolder] {
    const QString chosen = QFileDialog::getOpenFileName(this, "Spelling dictionary", startFolder,
                                                        "Hunspell dictionaries (*.dic);;All files (*)");
    if (!chosen.isEmpty()) Dictionary->setEditText(chosen);
  });
  // The form makes the row the buddy of its label, and the proxy passes the focus on to the combo
  // box, so the label's shortcut lands where one types.
  dictionaryRow->setFocusProxy(Dictionary);
  form->addRow("&Dictionary (optional):", dictionaryRow);
  form->addRow("Langu&age (word rules):", Language);
  // Starts from the folder now in the field, not from startFolder, so browsing goes on from the
  // last choice.
  form->addRow("Lists &go to the folder:", WithBrowse(Destination, [this] {
                 return QFileDialog::getExistingDirectory(this, "Folder for the lists", Destination->text());
               }));
  layout->addLayout(form);

  Status = new QLabel;
  Status->setWordWrap(true);
  // Room for the report of a run (three lines) from the start, so that the dialog seldom has to grow.
  Status->setMinimumHeight(Status->fontMetrics().lineSpacing() * 3);
  Status->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  layout->addWidget(Status);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
  MakeButton = buttons->addButton("&Make Lists", QDialogButtonBox::AcceptRole);
  MakeButton->setDefault(true);
  // The accept button leads to MakeClick and not to accept(), so making lists does not close the
  // dialog and its report can be read.
  connect(buttons, &QDialogButtonBox::accepted, this, &TMakeLists::MakeClick);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  // event() works out the least height from this width, so it has to be set for the rows to fit.
  setMinimumWidth(fontMetrics().averageCharWidth() * 90);
}

bool TMakeLists::event(QEvent* event) {
  // With wrapped labels Qt sets a window no least height of its own, and a
  // shown dialog would squeeze its rows: its least height is the height the
  // rows need at its least width, and the dialog grows to what they need at its width.
  if (event->type() == QEvent::LayoutRequest && layout()) {
    const int least = heightForWidth(minimumWidth());
    // Set only when it differs, so that a layout request that changes nothing does not set off
    // further layout work.
    if (least != minimumHeight()) setMinimumHeight(least);
    // The dialog only grows, and keeps its width: a size the user has made larger stays. Before it
    // is shown, the least height alone is set.
    if (isVisible() && height() < heightForWidth(width())) resize(width(), heightForWidth(width()));
  }
  return QDialog::event(event);
}

// Closing the box without an answer counts as Cancel, so only a clear OK replaces files.
bool TMakeLists::ConfirmReplace(const QString& text) {
  return QMessageBox::question(this, windowTitle(), text, QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

void TMakeLists::MakeClick() {
  MakeListsRequest request;
  for (int i = 0; i < Corpus->count(); ++i) request.from.push_back(vp::ToFileName(Corpus->item(i)->text()));
  // Returns before the button is disabled and the cursor changed, so there is nothing to put back.
  if (request.from.empty()) {
    Status->setText("Add the texts of the corpus first: a folder of them, or the files.");
    return;
  }
  request.size = Size->value();
  request.bands = Bands->value();
  request.minRange = MinRange->value();
  // Trimmed, so that a field of spaces counts as empty, which means no lemma table.
  request.lemmas = vp::ToFileName(Lemmas->text().trimmed());
  request.to = vp::ToFileName(Destination->text().trimmed());
  const std::string dictionary = vp::ToFileName(Dictionary->currentText().trimmed());
  // The dictionary goes along because the "auto" choice takes its language from it, as de from
  // de_DE.
  request.language = ListsLanguage(Language->currentData().toString().toStdString(), dictionary);
  // Asked once the lists are made, naming what they replace and remove.
  request.confirm = [this](const std::string& question) {
    Status->setText("The lists are made: replace the earlier ones?");
    // Called in the middle of the making, with the wait cursor on. Override cursors stack, so the
    // one taken off for the question is put back after it, and the single restore at the end of
    // MakeClick still matches.
    QApplication::restoreOverrideCursor();
    const bool yes = ConfirmReplace(QString::fromStdString(question));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    return yes;
  };
  // Whatever is set here must be undone on each way out: the cancelled branch does so before its
  // return, the other ways at the end of the method.
  MakeButton->setEnabled(false);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  try {
    // Inside the try, so that a dictionary that cannot be opened is reported in Status like a
    // failure of the making.
    if (!dictionary.empty()) request.dictionary = OpenDictionary(dictionary);
    const MakeListsResult made = MakeListsFromCorpus(request, classes_, [this](const std::string& text) {
      Status->setText("Counting " + vp::FromFileName(text) + " …");
      // Lets the label repaint during the count. User input is held back, so the dialog cannot be
      // closed or its fields changed while the making is still using them.
      QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    if (made.cancelled) {
      Status->setText("Nothing was written: the lists in the folder are as they were.");
      QApplication::restoreOverrideCursor();
      MakeButton->setEnabled(true);
      return;
    }
    QString lemmas;
    // Stays empty without a lemma table or dictionary, and then adds nothing to the report.
    if (!request.lemmas.empty() || request.dictionary) {
      lemmas = QString(" %1 of the %2 types found a lemma; %3 forms the corpus lacked were added with the count 0.")
                   .arg(made.typesWithLemma)
                   .arg(made.types)
                   .arg(made.unseen);
    }
    const QString rules = made.rules.empty()
                              ? QString(" The texts are read without word rules.")
                              : QString(" The word rules of %1 counted the corpus and are written as wordrules.txt.")
                                    .arg(LanguageName(request.language));
    // Each arg() fills the lowest number left, so the calls must keep the order of the numbers.
    // The typed folder comes last: a %1 in its name is not taken for a place to fill. The % with
    // no digit after it stays as a percent sign.
    Status->setText(QString("%1 lists made from %2 texts (%3 tokens, %4 families): they cover %5 % of the corpus.%6%7 "
                            "README.txt in %8 says how they were made.")
                        .arg(made.perList.size())
                        .arg(made.texts)
                        .arg(made.tokens)
                        .arg(made.families)
                        .arg(QString::fromStdString(vp::Fixed(made.coverage, 0, 2)))
                        .arg(lemmas)
                        .arg(rules)
                        .arg(Destination->text()));
    // Set only once the lists are made; a cancelled or failed try leaves the folder of an earlier
    // success.
    MadeFolder = Destination->text().trimmed();
  } catch (const vp::IoError& e) {
    Status->setText(vp::MessageText(vp::DisplayName(e.what())));
  } catch (const std::invalid_argument& e) {
    // Needs its own handler: invalid_argument is a logic_error, which the runtime_error handler
    // below does not catch.
    Status->setText(QString::fromStdString(e.what()));
  } catch (const std::runtime_error& e) {
    Status->setText(QString::fromStdString(e.what()));
  }
  // Reached after success and after each failure caught above, so the dialog can be used again
  // either way.
  QApplication::restoreOverrideCursor();
  MakeButton->setEnabled(true);
}

}  // namespace durad
