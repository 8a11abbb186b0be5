// The word scanner: cuts words of at most 30 characters out of a line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "common/charclass.h"

namespace durad {

// Finds the next word of `line` from `pos` (1-based, in and out). A word begins
// with a class-2 character and runs over non-zero classes, 30 characters at most.
// With `ignoreAngle`, spans from '<' to '>' between words are skipped.
// Returns false, with `word` empty, when the line holds no further word.
bool NextWord(std::string_view line, std::size_t& pos, std::string& word, const vp::CharClassTable& classes,
              bool ignoreAngle);

// The same scan, giving the word as a view into `line`.
bool NextWordView(std::string_view line, std::size_t& pos, std::string_view& word, const vp::CharClassTable& classes,
                  bool ignoreAngle);

}  // namespace durad
