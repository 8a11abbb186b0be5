// A concordance of texts read as a run against a lists folder reads them: the
// folder's character classes and word rules, the run's encodings. For the
// command line and the window alike: a request in, the lines out.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "common/encoding.h"
#include "common/loglines.h"
#include "durad/report/concordance.h"

namespace durad {

struct ConcordanceReading {
  std::string listsFolder;  // ending in '/'; "" the current folder
  vp::ReadEncoding textEncoding = vp::ReadEncoding::Auto;
  vp::ReadEncoding listEncoding = vp::ReadEncoding::Auto;
  bool wordRules = true;  // the folder's wordrules.txt, where it has one
  bool ignoreAngle = false;
};

struct ConcordanceRequest {
  ConcordanceReading how;
  std::string word;    // a word or a pattern (walk*), as typed
  std::string family;  // instead of `word`: every word of this word's family
  int listCount = 0;   // the lists a family is looked for in; 0: all the folder holds
  std::vector<std::string> texts;
  std::size_t width = 40;
};

struct ConcordanceFound {
  std::vector<ConcordanceLine> lines;  // in text order
  std::vector<std::string> leftOut;    // the texts not read, and why ("a.txt not found")
  std::size_t textsRead = 0;
  // Nothing was looked for: the rules file cannot be read (told in the log),
  // or the family cannot be found (`problem` says why).
  bool refused = false;
  bool rulesUnreadable = false;
  std::string problem;
  std::string family;  // the family looked for, as told beside the lines
  // Something was passed over and told in the log: a line of the rules file,
  // an entry of a list the family was looked for in.
  bool leftOutInLog = false;
  std::string failure;  // a text could not be read: the system's message; the lines found are dropped
};

// The lines of the request's word, pattern or family in its texts. The log
// takes what a run's log would: the rules file's problems. Throws vp::IoError
// when the lists folder cannot be read.
ConcordanceFound FindConcordance(const ConcordanceRequest& request, vp::LogLines& log);

}  // namespace durad
