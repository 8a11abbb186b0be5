// A folder of lists as the list tools, and a run that updates its lists,
// reach it: where it is, how its files are read, the log they report to and
// the lock held while they change them.
#pragma once

#include <string>
#include <utility>

#include "common/encoding.h"
#include "common/filelock.h"
#include "durad/basewords/runlog.h"

namespace durad {

struct ListsAccess {
  std::string dir;  // ending in '/'; "" for the current folder
  vp::ReadEncoding encoding;
  int listCount;  // BASEWRD1.txt to this: the lists locked with the folder
  RunLog& log;
  vp::FileLock& lock;  // held while the lists change
  bool& leftOut;       // set when something was passed over or left unfinished
};

// A folder of lists for the list tools, outside any run: its log shows in
// `lines`, and it holds its own lock.
class ListsFolder {
 public:
  ListsFolder(vp::LogLines& lines, std::string dir, vp::ReadEncoding encoding = vp::ReadEncoding::Auto,
              int listCount = 3)
      : log_(lines), dir_(std::move(dir)), encoding_(encoding), listCount_(listCount) {}
  ListsFolder(const ListsFolder&) = delete;
  ListsFolder& operator=(const ListsFolder&) = delete;

  ListsAccess access() { return {dir_, encoding_, listCount_, log_, lock_, leftOut_}; }
  bool leftOut() const { return leftOut_; }

 private:
  RunLog log_;
  std::string dir_;
  vp::ReadEncoding encoding_;
  int listCount_;
  vp::FileLock lock_;
  bool leftOut_ = false;
};

}  // namespace durad
