// What a run holds from start to report: its settings, state and totals, the
// log, the word store and the stop list. The run layer owns it and hands the
// list and report layers what they reach of it (ListRun, ReportRun).
#pragma once

#include <string>

#include "common/charclass.h"
#include "common/encoding.h"
#include "common/filelock.h"
#include "common/loglines.h"
#include "common/textio.h"
#include "durad/basewords/listfiles.h"
#include "durad/basewords/listrun.h"
#include "durad/basewords/listsaccess.h"
#include "durad/basewords/runlog.h"
#include "durad/basewords/runrules.h"
#include "durad/basewords/runsettings.h"
#include "durad/basewords/runtotals.h"
#include "durad/report/reportrun.h"
#include "durad/run/runstate.h"
#include "durad/scan/stoplist.h"
#include "durad/scan/textfacts.h"
#include "durad/store/wordstore.h"

namespace durad {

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
  FamilyHeads familyHeads;

  // The lists folder's word rules, when the run reads by them.
  RunWordRules wordRules;

  ListSyntax listSyntax() { return {classes, listProblems, wordRules.reader.get()}; }
  // The run's lists folder as the list code reaches it.
  ListsAccess lists() { return {state.startDir, settings.listEncoding, state.listCount, log, listsLock, state.leftOut}; }
  ListRun listRun() { return {settings, lists(), listSyntax(), words, totals, stopList, familyHeads, state.unicodeRead}; }
  ReportRun reportRun();
  // Reads a list, stop list or class file of the run in the lists' encoding.
  vp::TextLines ReadFile(const std::string& path) {
    return ReadRunFile(log, settings.listEncoding, state.unicodeRead, path);
  }
};

// The program's start directory: the current one, with a trailing '/'.
void Initialise(RunRecords& run);

// Warns once a run when a count reached the largest a record holds.
void NoteSaturatedCounts(RunRecords& run);


}  // namespace durad
