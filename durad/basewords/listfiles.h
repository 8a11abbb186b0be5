// The files of a lists folder as a run and the list tools find and read them,
// and the problems their readers report.
#pragma once

#include <functional>
#include <string>

#include "common/encoding.h"
#include "common/textio.h"
#include "durad/basewords/entry.h"
#include "durad/basewords/runlog.h"
#include "durad/basewords/runsettings.h"

namespace durad {

constexpr const char* kListsLockFile = ".durad-lists.lock";

// Questions with OK and Cancel, asked by the front end: true for OK.
// `changes` tells a question before files change.
using ConfirmFn = std::function<bool(const std::string& text, bool changes)>;

using AskFn = std::function<bool(const std::string& text)>;

// The name a list is known by in messages: dir + "BASEWRD" + n + ".txt".
std::string BasewordFileName(const std::string& dir, int n);
// How many lists, from BASEWRD1.txt on without a gap, the folder `dir` holds.
int BasewordFilesIn(const std::string& dir);
// The file in `dir` that really holds list n (name looked up ignoring case), or "".
std::string FindBasewordFile(const std::string& dir, int n);

// Reads a list, stop list or class file in `encoding`, noting Unicode in
// `unicodeRead` and logging bytes that form no character.
vp::TextLines ReadRunFile(RunLog& log, vp::ReadEncoding encoding, bool& unicodeRead, const std::string& path);
// Notes what a file turned out to be once it has been read.
void NoteFileRead(RunLog& log, bool& unicodeRead, const std::string& path, const vp::StreamDecoder& decoder);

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

}  // namespace durad
