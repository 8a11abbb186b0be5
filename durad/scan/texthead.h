// The beginning of a text as the run read it, kept for showing the text
// coloured without reading it again (it may have been a pipe).
#pragma once

#include <string>

namespace durad {

struct TextHead {
  std::string text;  // decoded, lines ended by LF
  bool cut = false;  // the text goes on
};

}  // namespace durad
