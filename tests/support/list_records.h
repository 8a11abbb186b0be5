// The records a list step or a list tool works on, without a run: a scratch
// folder that is the lists folder, an open word store, a log recorded line by
// line and scripted answers to the tools' questions.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "common/charclass.h"
#include "common/filelock.h"
#include "common/files.h"
#include "common/loglines.h"
#include "durad/basewords/listfiles.h"
#include "durad/basewords/listrun.h"
#include "durad/basewords/runlog.h"
#include "tests/support/testutil.h"

namespace testutil {

struct ListRecords {
  TempDir dir;
  InDir inDir{dir.path()};
  vp::KeptLines<> lines;
  std::vector<std::string>& memo = lines.lines;  // the log's lines
  durad::RunLog log{lines};
  durad::RunSettings settings;
  durad::RunTotals totals;
  durad::WordStore words;
  durad::StopList stopList;
  durad::FamilyHeads familyHeads;
  vp::CharClassTable classes = vp::DefaultCharClasses(vp::DefaultClasses::Durad);
  vp::FileLock lock;
  std::string folder = vp::CurrentDirWithSlash();
  int listCount = 3;
  bool leftOut = false;
  bool unicodeRead = false;
  durad::LoggedProblems problems{log, leftOut};

  std::vector<std::string> questions;  // asked before a change
  std::vector<std::string> messages;   // told when nothing changes
  std::deque<bool> answers;            // OK = true; Cancel once they run out

  ListRecords() {
    words.store.OpenStore();
    words.Reset();
  }
  ~ListRecords() { words.store.CloseStore(); }

  durad::ListSyntax syntax() { return {classes, problems, nullptr}; }
  durad::ListsAccess lists() { return {folder, settings.listEncoding, listCount, log, lock, leftOut}; }
  durad::ListRun listRun() { return {settings, lists(), syntax(), words, totals, stopList, familyHeads, unicodeRead}; }
  durad::ConfirmFn confirm() {
    return [this](const std::string& text, bool changes) {
      if (!changes) {
        messages.push_back(text);
        return true;
      }
      questions.push_back(text);
      if (answers.empty()) return false;
      const bool a = answers.front();
      answers.pop_front();
      return a;
    };
  }
};

}  // namespace testutil
