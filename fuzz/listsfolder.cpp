// The lists folder's own files beside the lists: lists.txt (which lists hold
// names and marginal words, the dictionary, the easier words' file) and the
// easier words' table, as any bytes.
#include <string>

#include "durad/report/listsinfo.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/targets.h"

int vpfuzz::FuzzListsFolder(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const durad::ListsInfo info = durad::ParseListsInfo(bytes, "lists.txt");
  for (const int n : info.names) FUZZ_CHECK(n >= 1 && n <= 64);
  for (const int n : info.marginal) FUZZ_CHECK(n >= 1 && n <= 64);
  for (const std::string& p : info.problems) FUZZ_CHECK(p.rfind("lists.txt line ", 0) == 0);
  for (const std::string& d : info.dictionaries) FUZZ_CHECK(!d.empty() && d.find_first_of(" \t\r\n") == std::string::npos);

  const durad::EasierTable easier = durad::ParseEasier(bytes);
  for (const auto& [head, words] : easier.words) {
    FUZZ_CHECK(!head.empty() && !words.empty());
    for (std::size_t i = 0; i < words.size(); ++i) {
      FUZZ_CHECK(words[i].list >= 1 && words[i].list <= 64);
      FUZZ_CHECK(i == 0 || words[i - 1].list <= words[i].list);  // lower lists first
    }
    for (const int known : {0, 1, 3, 64}) {
      const auto offered = easier.For(head, known);
      FUZZ_CHECK(offered.size() <= 3);
      if (known == 64) FUZZ_CHECK(offered.size() == std::min<std::size_t>(3, words.size()));
    }
  }
  return 0;
}

FUZZ_TARGET(vpfuzz::FuzzListsFolder)
