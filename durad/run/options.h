// What the run logic needs of its front end: the main window, the command line
// or a scripted fake. The logic never reaches a front end any other way.
#pragma once

#include <string>
#include <vector>

#include "common/encoding.h"
#include "common/pipeline.h"
#include "durad/basewords/progressmemo.h"

namespace durad {

// The main window's check boxes, by their control names.
enum class Option {
  Basewrd1_on,
  Basewrd2_on,
  Basewrd3_on,
  Forms,
  Writenumbers,
  others,
  sortbyalpha,
  sortbyfreq,
  sortbyrange,
  BatchFiles,
  UseStopList,
  Udate_Basewords,
  Zero_base,
  Mark_Texts,
  Overwrite,
  Ignore_Angle,
  HtmlReport,  // "HTML Report"
  CsvTable,    // "Tidy Table (CSV)"
};

// The progress memo's four calls come from ProgressMemo.
class MainWindowOptions : public ProgressMemo {
 public:
  virtual ~MainWindowOptions() = default;

  virtual bool OptionState(Option box) const = 0;
  virtual void SetOptionState(Option box, bool checked) = 0;

  // The input file list, one name per line, and deleting a rejected line.
  virtual std::vector<std::string> InputFiles() const = 0;
  virtual void DeleteInputFile(std::size_t index) = 0;
  // A text the run cannot take, at `index` of the list as the run took it,
  // after `skippedBefore` others: deleted from the list, unless the front end
  // keeps it there, marked with `reason`.
  virtual void SkipInputFile(std::size_t index, std::size_t skippedBefore, const std::string& reason) {
    (void)reason;
    DeleteInputFile(index - skippedBefore);
  }

  // Shows the results file name (the label under "File to save results in").
  virtual void ShowResultsName(const std::string& name) = 0;

  // A question with OK and Cancel: true for OK. A message with an OK button only.
  virtual bool Ask(const std::string& text) = 0;
  virtual void Tell(const std::string& text) = 0;
  // The progress line that comes next is the log's record of the message just
  // told, in the log's own words: a front end that shows messages and ERROR
  // lines in one place (a console) shows that error once.
  virtual void NextLineRecordsTold() {}

  // A change of files about to be made: `changes` when it changes anything.
  // The command line states it and asks only then; a window may always ask.
  virtual bool ConfirmChange(const std::string& text, bool changes) {
    if (changes) return Ask(text);
    Tell(text);
    return true;
  }

  // An open-file dialog starting in `startDir`; "" when cancelled.
  virtual std::string ChooseFile(const std::string& startDir, const std::string& filter) = 0;

  // A run's progress: input file `file` of `files` (from 1), `fraction` of it read.
  virtual void ShowProgress(int file, int files, double fraction) {
    (void)file;
    (void)files;
    (void)fraction;
  }
  // Asked between lines of a text: true stops the run.
  virtual bool CancelRequested() { return false; }

  // The folder the results of a batch run go into, ending in '/'; "" puts
  // each beside its text.
  virtual std::string BatchResultsFolder() const { return {}; }

  // How the texts are read, and how the results file is written.
  virtual vp::ReadEncoding TextEncoding() const { return vp::ReadEncoding::Auto; }
  // How the lists, the stop list and durad.txt are read.
  virtual vp::ReadEncoding ListEncoding() const { return vp::ReadEncoding::Auto; }
  virtual vp::OutputEncoding ResultsEncoding() const { return vp::OutputEncoding::Auto; }
  // The front end shows the run's profile: it is kept after the report.
  virtual bool KeepsProfile() const { return false; }
  // The learners know lists 1 to this many (0: not said), and whether the
  // names and marginal lists (11, 12) count as known in the vocabulary needed.
  virtual int KnownLists() const { return 0; }
  virtual bool NamesKnown() const { return true; }
  // How many threads cut the words out of the texts.
  virtual int Threads() const { return vp::DefaultThreads(); }
};

}  // namespace durad
