// The stop-list loader: every line it read is a stop word afterwards.
#include <string>

#include "common/textio.h"
#include "durad/scan/stoplist.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/targets.h"

int vpfuzz::FuzzStopList(const std::uint8_t* data, std::size_t size) {
  const InputFile file(data, size);
  durad::StopWords stop;
  durad::LoadStopList(file.path(), stop);
  const auto lines = vp::ReadAllLines(file.path());
  FUZZ_CHECK(stop.size() <= lines.size());
  for (const std::string& line : lines) FUZZ_CHECK(stop.Contains(line));
  return 0;
}

FUZZ_TARGET(vpfuzz::FuzzStopList)
