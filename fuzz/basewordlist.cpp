// The baseword list: its line reader and family walker over any lines, and the
// written form of an entry, which reads back as itself.
#include <string>
#include <vector>

#include "common/charclass.h"
#include "common/text.h"
#include "common/unicode.h"
#include "common/textio.h"
#include "durad/basewords/entry.h"
#include "durad/basewords/tools.h"
#include "durad/store/wordnode.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/targets.h"

namespace {

// Counts a reported problem and returns, so a malformed line is no failure and the walk goes on.
class CountedProblems : public durad::EntryProblems {
 public:
  void Report(const std::string&, const std::string&, int) override { ++count; }
  long long count = 0;
};

// Checks the limits of an entry, then writes it and reads it back. The writer is picked by
// e.member, since the line's form must bring that flag back too.
void CheckEntry(const durad::ListSyntax& syntax, const durad::BasewordEntry& e) {
  FUZZ_CHECK(!e.word.empty() && vp::CharCount(e.word) <= durad::kMaxWord);
  FUZZ_CHECK(e.count >= 0);
  // Upper-casing again must change nothing: the reader has already done it.
  FUZZ_CHECK(vp::Upper(e.word) == e.word);
  durad::BasewordEntry again;
  const std::string line = e.member ? durad::MemberLine(e.word, e.count) : durad::HeadwordLine(e.word, e.count);
  FUZZ_CHECK(durad::readentry(syntax, line, again));
  FUZZ_CHECK(again.word == e.word && again.count == e.count && again.member == e.member);
}

}  // namespace

int vpfuzz::FuzzBasewordList(const std::uint8_t* data, std::size_t size) {
  const InputFile file(data, size);
  const std::vector<std::string> lines = vp::ReadAllLines(file.path());
  const vp::CharClassTable classes = vp::DefaultCharClasses(vp::DefaultClasses::Durad);
  CountedProblems problems;
  const durad::ListSyntax syntax{classes, problems};
  std::size_t cursor = 0, last = 0;
  durad::BasewordEntry head, member;
  // One cursor serves both loops: a headword is read, then its members until nextmember declines,
  // and the next headword is sought from there.
  while (durad::nextheadword(syntax, lines, cursor, head)) {
    // Each headword must use up at least one line past the family before it, which also bounds the
    // number of rounds by the number of lines.
    FUZZ_CHECK(cursor > last && cursor <= lines.size());
    CheckEntry(syntax, head);
    while (durad::nextmember(syntax, lines, cursor, member)) {
      FUZZ_CHECK(member.member);
      CheckEntry(syntax, member);
    }
    last = cursor;
  }
  // The walk may end only when no line is left over.
  FUZZ_CHECK(cursor == lines.size());
  for (const std::string& line : lines) {
    bool isMember = false;
    const std::string word = durad::readheadwordline(line, isMember);
    FUZZ_CHECK(vp::CharCount(word) <= durad::kMaxWord);
  }
  return 0;
}

FUZZ_TARGET(vpfuzz::FuzzBasewordList)
