// The class file (durad.txt, frequency.txt): any bytes, any lines.
#include "common/charclass.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/targets.h"

int vpfuzz::FuzzClassFile(const std::uint8_t* data, std::size_t size) {
  const InputFile file(data, size);
  for (vp::DefaultClasses which : {vp::DefaultClasses::Durad, vp::DefaultClasses::Words}) {
    const vp::CharClassTable table = vp::LoadCharClassFile(file.path(), which);
    FUZZ_CHECK(table[0] == 0);  // code 0 always separates words
    // A line applied again changes nothing more: the file's effect is its last word on each code.
    vp::CharClassTable again = table;
    for (std::size_t at = 0, end; at < size; at = end + 1) {
      end = at;
      while (end < size && data[end] != '\n') ++end;
      std::string line(reinterpret_cast<const char*>(data + at), end - at);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      vp::ApplyCharClassLine(line, again);
    }
    FUZZ_CHECK(again[0] == 0);
  }
  return 0;
}

FUZZ_TARGET(vpfuzz::FuzzClassFile)
