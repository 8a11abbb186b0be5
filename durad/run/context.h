// The run-wide records of durad, alive for the whole program and reset by each run.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "common/charclass.h"
#include "common/filelock.h"
#include "common/replacement.h"
#include "common/textio.h"
#include "durad/basewords/entry.h"
#include "durad/run/options.h"
#include "durad/run/runstate.h"
#include "durad/scan/stoplist.h"
#include "durad/store/wordstore.h"

namespace durad {

constexpr const char* kListWorkFile = "temp$$$.dvp";
constexpr const char* kListsLockFile = ".durad-lists.lock";

struct RunContext;

// The list readers' problems, put in the run's progress log.
class LoggedProblems : public EntryProblems {
 public:
  explicit LoggedProblems(RunContext& run) : run_(run) {}
  void Report(const std::string& text, const std::string& label, int blanks) override;

 private:
  RunContext& run_;
};

struct RunContext {
  explicit RunContext(MainWindowOptions& window) : ui(window), listProblems(*this) {}

  MainWindowOptions& ui;
  RunSettings settings;
  RunState state;
  RunTotals totals;
  vp::CharClassTable classes = vp::DefaultCharClasses(vp::DefaultClasses::Durad);
  WordStore words;
  StopWords stopWords;
  std::string stopFileName;
  bool stopListUnicode = false;
  vp::ReplacementFile results;  // replaces the results file when the report is complete
  vp::FileLock listsLock;       // held while this run changes lists
  int listFd = -1;          // temp$$$.dvp, a scratch file without a name
  vp::TextWriter listFile;  // writes listFd

  LoggedProblems listProblems;
  // The headword of each type's family, kept for the report and the table.
  std::unordered_map<std::string, std::string> familyHeads;

  bool option(Option box) const { return ui.OptionState(box); }
  ListSyntax listSyntax() { return {classes, listProblems}; }
};

// The slot of the current input file's counts: 1 in batch mode, else its number.
int CurrentSlot(const RunContext& run);

// Reads a file the run was given: with the run's encoding, noting Unicode and
// logging characters that Windows-1252 lacks.
vp::TextLines ReadRunFile(RunContext& run, const std::string& path);
// Notes what a file turned out to be once it has been read.
void NoteFileRead(RunContext& run, const std::string& path, const vp::StreamDecoder& decoder);

// Warns once a run when a count reached the largest a record holds.
void NoteSaturatedCounts(RunContext& run);

// Adds `label` + " " + `message` to the progress memo and, while the results
// file is open, to it too; `blanks` lines of one blank follow (-1: logcontinue).
void logline(RunContext& run, const std::string& message, const std::string& label = "", int blanks = 0);
// Continues the last line of the memo (and of the results file) with `label` + " " + `message`.
void logcontinue(RunContext& run, const std::string& message, const std::string& label = "");

}  // namespace durad
