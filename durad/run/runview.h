// What the run logic needs of its front end: the main window, the command line
// or a scripted fake. The front end hands a run its request whole (see
// run.h); during the run it is only shown progress, asked and told.
#pragma once

#include <cstddef>
#include <string>

#include "common/loglines.h"

namespace durad {

// The progress log's four calls come from vp::LogLines.
class RunView : public vp::LogLines {
 public:
  virtual ~RunView() = default;

  // A text the run cannot take, at `index` of the request's inputs, for
  // `reason`: the front end may mark or drop it in its list.
  virtual void SkipInputFile(std::size_t index, const std::string& reason) {
    (void)index;
    (void)reason;
  }

  // The results file being written (in batch mode, each text's in turn).
  virtual void ShowResultsName(const std::string& name) { (void)name; }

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

  // A run's progress: input file `file` of `files` (from 1), `fraction` of it read.
  virtual void ShowProgress(int file, int files, double fraction) {
    (void)file;
    (void)files;
    (void)fraction;
  }
  // Asked between lines of a text: true stops the run.
  virtual bool CancelRequested() { return false; }
};

}  // namespace durad
