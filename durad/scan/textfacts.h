// What the text pass learned of each text of a run, kept for the report: how
// it was read, its beginning, its lexical diversity and its capitals. Keyed by
// the text's name as the run was given it.
#pragma once

#include <future>
#include <map>
#include <optional>
#include <string>

#include "common/diversity.h"
#include "common/encoding.h"
#include "durad/scan/capitals.h"
#include "durad/scan/texthead.h"

namespace durad {

struct TextFacts {
  // How each text was read, for writing its marked copy the same way.
  std::map<std::string, vp::FileEncoding> encodings;
  // The beginning of each text, when the run shows texts coloured.
  std::map<std::string, TextHead> heads;
  // The lexical diversity of each text, when the run keeps a profile,
  // measured on a thread of its own while the run goes on.
  std::map<std::string, std::shared_future<std::optional<vp::Diversity>>> diversity;
  // The words each text writes with a capital, when the run keeps a profile.
  std::map<std::string, std::shared_future<TextCapitals>> capitals;

  void clear() {
    encodings.clear();
    heads.clear();
    diversity.clear();
    capitals.clear();
  }
};

}  // namespace durad
