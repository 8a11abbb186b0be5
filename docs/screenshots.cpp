// Renders the two main windows and the two dialogs to PNG files for the README:
//   screenshots OUTDIR
#include <QApplication>
#include <QDir>
#include <QPixmap>

#include "durad/ui/copy_headwords.h"
#include "durad/ui/main_screen.h"
#include "durad/ui/make_headwords.h"
#include "words/ui/form1.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QString out = argc > 1 ? argv[1] : ".";
  durad::Tmain_screen durad;
  durad.Initialise();
  durad.ListFiles->SetText("sotu_1790_george_washington.txt\nsotu_1862_abraham_lincoln.txt\nsotu_2015_barack_obama.txt");
  durad.ShowResultsName("profile_durad.txt");
  durad.AddProgressLine(" Processing file: sotu_1790_george_washington.txt");
  durad.AddProgressLine(" ");
  durad.AddProgressLine("  Number of lines: 24");
  durad.AddProgressLine("  Number of words: 1400");
  durad.show();
  durad.grab().save(out + "/durad.png");
  durad::TMakeHeadWord make(durad.run(), &durad);
  make.show();
  make.grab().save(out + "/durad-headwords.png");
  durad::TFormCopyHeadwords copy(durad.run(), &durad);
  copy.show();
  copy.grab().save(out + "/durad-movecopy.png");
  durad.Help1Click();
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->windowTitle() == "Durad Help") w->grab().save(out + "/durad-help.png");
  }
  words::TForm1 words;
  words.Initialise();
  words.ListFiles->SetText("sotu_1790_george_washington.txt\nsotu_2015_barack_obama.txt");
  words.ShowResultsName("counts_result.txt");
  words.show();
  words.grab().save(out + "/words.png");
  return 0;
}
