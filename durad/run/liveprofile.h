// The profile of a text while it is written: the window's text pane profiles
// what the teacher types at each pause, against lists read once. It is the
// profile a run gives the same text saved to a file (LiveFileBytes): the same
// lists, classes, word rules and stop list, the text read the same way; but
// its words are counted in memory, and nothing is written anywhere.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/charclass.h"
#include "common/encoding.h"
#include "durad/basewords/runsettings.h"
#include "durad/basewords/runtotals.h"
#include "durad/report/profiledata.h"
#include "durad/report/teach.h"
#include "durad/run/run.h"

namespace durad {

class LiveLists;

// A text of the pane is saved in the encoding the runs read texts in (UTF-8
// when they find out for themselves), so that a run reads it as it was typed.
vp::FileEncoding LiveFileEncoding(vp::ReadEncoding texts);
// The text file of `text` (UTF-8, lines ended by LF): each line in NFC and
// ended by CR LF, in `encoding`, after its byte-order mark - the bytes
// vp::ReplacementFile writes for it. A last line left empty is no line.
std::string LiveFileBytes(const std::string& text, vp::FileEncoding encoding);
// How many characters of `text` `encoding` cannot hold (written as '?').
std::size_t LostCharacters(const std::string& text, vp::FileEncoding encoding);
// Writes that file as `path`, replacing a file of that name whole or not at
// all. Returns why it cannot ("" when written): a folder, another user's
// link, a read-only file, one of several names; throws vp::IoError when the
// writing fails.
std::string SaveLiveText(const std::string& path, const std::string& text, vp::FileEncoding encoding);

// Words a writer may use instead of a family's words beyond the learners'
// level: a headword of a list above `known` gives words of lists 1 to
// `known`, the most frequent first. No table of them comes with the lists
// yet; the pane offers them where a source is set.
using EasierWords = std::function<std::vector<std::string>(const std::string& headword, int known)>;

struct LiveProfile {
  // Why a run of the text would be refused, in the log's words; no profile then.
  std::vector<std::string> problems;
  // What a run would go on without: the stop list, a Word Perfect text.
  std::vector<std::string> notes;
  RunTotals totals;  // the summary table of the results file
  std::int64_t typesNotInLists = 0;
  std::shared_ptr<const ProfileData> profile;  // of the one text
  vp::CharClassTable classes{};  // the run's, for showing the text coloured
  // At the learners' level (profile->knownLists > 0): the words to teach,
  // and for each of its families the easier words offered.
  std::optional<TeachPlan> plan;
  std::vector<std::vector<std::string>> easier;
  bool ok() const { return problems.empty() && profile != nullptr; }
};

class LiveProfiler {
 public:
  LiveProfiler();
  ~LiveProfiler();

  // Takes what a run of `request` would read: its lists are read again only
  // when the request reads other files than before or one changed on disk.
  // Returns whether they were read.
  bool Follow(const RunRequest& request);
  bool ready() const { return lists_ != nullptr; }

  // The profile of `text` (UTF-8, lines ended by LF) as a run of the file
  // LiveFileBytes makes of it gives it; `name` is what the profile calls it.
  LiveProfile Profile(const std::string& text, const std::string& name = "") const;

  void SetEasierWords(EasierWords source) { easier_ = std::move(source); }

 private:
  std::shared_ptr<const LiveLists> lists_;
  RunSettings settings_;  // of the last request followed
  EasierWords easier_;
};

}  // namespace durad
