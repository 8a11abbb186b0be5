// Where each word of a text stands, for showing it in its context: the text
// read as the input pass reads it (its lines, comments and long-line pieces,
// classes, upper case and word rules), so that a word is found here exactly
// as often as a run counts it. One thread; the text is read once, in order.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/charclass.h"
#include "common/textio.h"
#include "common/wordrules.h"

namespace durad {

struct WordSitesOptions {
  vp::ReadEncoding encoding = vp::ReadEncoding::Auto;
  bool ignoreAngle = false;
  const vp::WordReader* rules = nullptr;  // the run's word rules, when it reads by them
  std::size_t pieceSize = vp::LineReader::kPieceSize;  // smaller only in tests
};

// A word as the run counts it, and where it was read: the bytes of the form
// it came from in its piece's text (a form the rules read as two words gives
// both the same place).
struct WordSite {
  std::string word;  // upper case, at most 30 characters
  std::size_t from = 0, to = 0;
};

// A piece of a line as read (a line, or a part of a long one), with its words.
struct SitedPiece {
  long long line = 0;      // 1 for the text's first line
  bool lineStart = true;   // the piece begins its line
  bool comment = false;    // of a comment line ('#' first), which is not read
  std::string_view text;   // as read, in UTF-8 (with the rules' own capitals put in, when they have some)
  const std::vector<WordSite>* words = nullptr;
};

struct WordSitesResult {
  bool wordPerfect = false;  // a Word Perfect document, not read (as a run skips it)
  bool endedEarly = false;   // a line beginning with byte 26 ended it
  vp::FileEncoding encoding = vp::FileEncoding::Windows1252;
};

// Reads `filename` and hands each piece to `take`, in order: every piece,
// the comment lines and blank ones too. Throws vp::IoError when the text
// cannot be read.
WordSitesResult ReadWordSites(const std::string& filename, const vp::CharClassTable& classes,
                              const WordSitesOptions& options, const std::function<void(const SitedPiece&)>& take);

}  // namespace durad
