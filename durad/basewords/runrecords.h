// What a run holds from start to report: its settings, state and totals, the
// log, the word store and the stop list. The list, report and run layers share
// it; only the run layer knows the front end.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>

#include "common/charclass.h"
#include "common/encoding.h"
#include "common/filelock.h"
#include "common/replacement.h"
#include "common/textio.h"
#include "durad/basewords/entry.h"
#include "durad/basewords/listsaccess.h"
#include "common/loglines.h"
#include "durad/basewords/runlog.h"
#include "durad/basewords/runrules.h"
#include "durad/basewords/runstate.h"
#include "durad/scan/stoplist.h"
#include "durad/scan/textfacts.h"
#include "durad/store/wordstore.h"

namespace durad {

constexpr const char* kListsLockFile = ".durad-lists.lock";

// The list readers' problems, put in a progress log; an entry passed over is
// something the run or tool went on without.
class LoggedProblems : public EntryProblems {
 public:
  LoggedProblems(RunLog& log, bool& leftOut) : log_(log), leftOut_(leftOut) {}
  void Report(const std::string& text, const std::string& label, int blanks) override;

 private:
  RunLog& log_;
  bool& leftOut_;
};

struct RunRecords {
  explicit RunRecords(vp::LogLines& progress) : log(progress), listProblems(log, state.leftOut) {}
  RunRecords(const RunRecords&) = delete;
  RunRecords& operator=(const RunRecords&) = delete;

  RunLog log;
  RunSettings settings;
  RunState state;
  RunTotals totals;
  TextFacts texts;  // what the text pass learned of each text
  vp::CharClassTable classes = vp::DefaultCharClasses(vp::DefaultClasses::Durad);
  WordStore words;
  StopList stopList;
  vp::FileLock listsLock;       // held while this run changes lists

  LoggedProblems listProblems;
  // The headword of each type's family, kept for the report and the table.
  std::unordered_map<std::string, std::string> familyHeads;

  // The lists folder's word rules, when the run reads by them.
  RunWordRules wordRules;

  ListSyntax listSyntax() { return {classes, listProblems, wordRules.reader.get()}; }
  // The run's lists folder as the list code reaches it.
  ListsAccess lists() { return {state.startDir, settings.listEncoding, state.listCount, log, listsLock, state.leftOut}; }
};

// Questions with OK and Cancel, asked by the run's front end: true for OK.
// `whole` tells a change that takes all of a file.
using ConfirmFn = std::function<bool(const std::string& text, bool changes)>;

using AskFn = std::function<bool(const std::string& text)>;

// The program's start directory: the current one, with a trailing '/'.
void Initialise(RunRecords& run);
// The file name a baseword list is known by in messages: startDir + "BASEWRD" + n + ".txt".
std::string BasewordFileName(const RunRecords& run, int n);
// How many lists, from BASEWRD1.txt on without a gap, the folder `dir` holds.
int BasewordFilesIn(const std::string& dir);
// The file that really holds list n (name looked up ignoring case), or "".
std::string FindBasewordFile(const RunRecords& run, int n);

// Reads a file the run was given: with the run's encoding, noting Unicode and
// logging bytes that form no character.
vp::TextLines ReadRunFile(RunRecords& run, const std::string& path);
// Notes what a file turned out to be once it has been read.
void NoteFileRead(RunRecords& run, const std::string& path, const vp::StreamDecoder& decoder);

// Warns once a run when a count reached the largest a record holds.
void NoteSaturatedCounts(RunRecords& run);


}  // namespace durad
