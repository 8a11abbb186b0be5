/*
 * Turns the lines of a baseword list into headword and member entries, and puts new counts into
 * such lines. The first characters of a line decide its kind, and the readers share one cursor
 * that they move past what they have consumed. A family is read by one successful nextheadword and
 * then nextmember until it gives false, which leaves the cursor on the next headword or at the
 * end. Rewriting a count repeats the word search of readentry, so both agree on where the word
 * ends.
 */
#include "durad/basewords/entry.h"

#include <algorithm>

#include "common/encoding.h"
#include "common/text.h"
#include "common/unicode.h"
#include "durad/store/wordnode.h"

namespace durad {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Makes the length of a digit string a measure of its size for ReadCount: "007" gives "7", while
// "000" and an empty string give "0".
std::string WithoutLeadingZeros(const std::string& digits) {
  const auto first = digits.find_first_not_of('0');
  return first == std::string::npos ? "0" : digits.substr(first);
}

// Reads the count from the text after the word; reports and returns 0 when bad.
std::int32_t ReadCount(EntryProblems& problems, const std::string& word, const std::string& rest) {
  std::size_t first = 0;
  while (first < rest.size() && !IsDigit(rest[first])) ++first;
  // Text without a digit is an entry without a count: 0, and no report.
  if (first == rest.size()) return 0;
  std::size_t last = rest.size() - 1;
  while (!IsDigit(rest[last])) --last;
  // Takes all from the first digit to the last, so that a broken number is noticed: "12 a 5" has
  // only two leading digits out of six characters and is reported, while " 12 note" is cut to "12"
  // and accepted.
  const std::string text = rest.substr(first, last - first + 1);
  std::size_t leading = 0;
  while (leading < text.size() && IsDigit(text[leading])) ++leading;
  const std::string digits = WithoutLeadingZeros(text.substr(0, leading));
  const bool allDigits = leading == text.size();
  // Ten-digit strings of equal length compare as their numbers do, so the range is checked before
  // stol converts: "2147483647" passes, "2147483648" does not.
  const bool fits = digits.size() < 10 || (digits.size() == 10 && digits <= "2147483647");
  if (allDigits && fits) return static_cast<std::int32_t>(std::stol(digits));
  problems.Report("Entry: " + word + "has bad count value: " + digits + " resetting to zero", "ERROR ", 1);
  return 0;
}

// The first word of `line`: from its first class-2 character over the
// characters of a class other than 0. False when it has none.
bool WordIn(const vp::CharClassTable& classes, std::string_view line, std::size_t& begin, std::size_t& end) {
  const char* const text = line.data();
  const char* const stop = text + line.size();
  int length = 1;
  std::size_t pos = 0;
  while (pos < line.size() && classes.At(text + pos, stop, length) != 2) pos += static_cast<std::size_t>(length);
  // begin and end stay untouched here; CountPlace relies on that for its starting values.
  if (pos == line.size()) return false;
  begin = pos;
  while (pos < line.size() && classes.At(text + pos, stop, length) != 0) pos += static_cast<std::size_t>(length);
  end = pos;
  return true;
}

// Callers pass the cursor after it has moved past the line, which makes the index a line number
// counted from 1.
void ReportSkipped(EntryProblems& problems, const std::string& shown, const std::string& why, std::size_t lineNumber) {
  problems.Report(shown, kSkippedLabel, 1);
  problems.Report(why + std::to_string(lineNumber), "ERROR ", 0);
}

}  // namespace

bool IsCommentLine(const std::string& line) {
  return (!line.empty() && line[0] == '#') || (line.size() >= 2 && line[1] == '#');
}

LineKind ClassifyLine(const std::string& line) {
  if (line.empty()) return LineKind::Blank;
  // Must come before the member test, or a tab followed by '#' would be taken for a member.
  if (IsCommentLine(line)) return LineKind::Comment;
  if (line[0] == '\t' || line[0] == ' ' || line[0] == '*') return LineKind::Member;
  return LineKind::Headword;
}

bool readentry(const ListSyntax& syntax, const std::string& line, BasewordEntry& entry) {
  // Clears what an earlier call left, since callers reuse one entry for many lines.
  entry = BasewordEntry{};
  entry.member = !line.empty() && (line[0] == '\t' || line[0] == ' ' || line[0] == '*');
  std::size_t begin = 0, end = 0;
  if (!WordIn(syntax.classes, line, begin, end)) return false;
  entry.word = std::string(WordHead(std::string_view(line).substr(begin, end - begin)));
  // The count is looked for after the whole word, not after the part WordHead kept, so the rest of
  // a long word is not searched for digits.
  entry.count = ReadCount(syntax.problems, entry.word, line.substr(end));
  return true;
}

bool nextheadword(const ListSyntax& syntax, const std::vector<std::string>& lines, std::size_t& cursor,
                  BasewordEntry& entry) {
  while (cursor < lines.size()) {
    const std::string& line = lines[cursor++];
    switch (ClassifyLine(line)) {
      case LineKind::Blank:
      case LineKind::Comment:
        break;
      case LineKind::Member:
        ReportSkipped(syntax.problems, line, "Member word in basewrd file has no associated headword! Skipping line: ", cursor);
        break;
      case LineKind::Headword: {
        const std::string upper = vp::Upper(line);
        if (readentry(syntax, upper, entry)) return true;
        ReportSkipped(syntax.problems, upper, "Invalid Headword in basewrd file! Skipping line: ", cursor);
        break;
      }
    }
  }
  return false;
}

bool nextmember(const ListSyntax& syntax, const std::vector<std::string>& lines, std::size_t& cursor,
                BasewordEntry& entry) {
  while (cursor < lines.size()) {
    const std::string& line = lines[cursor++];
    switch (ClassifyLine(line)) {
      case LineKind::Blank:
      case LineKind::Comment:
        break;
      case LineKind::Headword:
        // Gives the headword back, so that the next nextheadword reads it; otherwise its family
        // would be lost.
        --cursor;
        return false;
      case LineKind::Member: {
        const std::string upper = vp::Upper(line);
        if (readentry(syntax, upper, entry)) return true;
        ReportSkipped(syntax.problems, upper, "Invalid type in basewrd file! Skipping line: ", cursor);
        break;
      }
    }
  }
  return false;
}

// Passes over the members of a refused headword without reports. The cursor must already be past
// that headword, or it does not move.
void skipfamily(const std::vector<std::string>& lines, std::size_t& cursor) {
  while (cursor < lines.size() && ClassifyLine(lines[cursor]) != LineKind::Headword) ++cursor;
}

namespace {

// Where in `line` (an entry's) the count's digits are, [first, last); both are
// the end of the word when it has none.
void CountPlace(const ListSyntax& syntax, const std::string& line, std::size_t& first, std::size_t& last) {
  // The word as readentry finds it, in the upper case it reads.
  std::vector<std::uint32_t> origins;
  const std::string upper = vp::UpperWithOrigins(line, origins);
  std::size_t begin = 0, end = upper.size();
  WordIn(syntax.classes, upper, begin, end);
  // Upper-casing can change the number of bytes in a letter, so the end found in the upper-case
  // text is mapped back to the line as written.
  end = origins[end];
  first = line.find_first_of("0123456789", end);
  if (first == std::string::npos) {
    // An empty range tells WithCount to insert; a count that was found has at least one digit.
    first = last = end;
    return;
  }
  // When the digits run to the end of the line the search gives npos, which min turns into the
  // line's length.
  last = std::min(line.find_first_not_of("0123456789", first), line.size());
}

// With count 7, "able 12 note" becomes "able 7 note", and "able note", where the place is the end
// of the word, becomes "able 7 note" by insertion.
std::string Replaced(const std::string& text, std::size_t first, std::size_t last, bool insert, long long count) {
  if (insert) return text.substr(0, first) + " " + std::to_string(count) + text.substr(first);
  return text.substr(0, first) + std::to_string(count) + text.substr(last);
}

}  // namespace

std::string WithCount(const ListSyntax& syntax, const std::string& line, long long count) {
  std::size_t first = 0, last = 0;
  CountPlace(syntax, line, first, last);
  return Replaced(line, first, last, first == last, count);
}

std::string WithCount(const ListSyntax& syntax, const std::string& line, const std::string& raw, long long count) {
  std::size_t first = 0, last = 0;
  CountPlace(syntax, line, first, last);
  // The places are counted in characters: the line as read is NFC, the raw
  // line as the file has it.
  const std::size_t firstChar = vp::CharCount(std::string_view(line).substr(0, first));
  const std::size_t lastChar = vp::CharCount(std::string_view(line).substr(0, last));
  // Byte offsets of `line` do not fit `raw`: an accented e takes two bytes in NFC but three as a
  // letter with a combining mark.
  return Replaced(raw, vp::ByteOffsetOfCharacter(raw, firstChar), vp::ByteOffsetOfCharacter(raw, lastChar),
                  first == last, count);
}

std::string HeadwordLine(const std::string& word, long long count) { return word + " " + std::to_string(count); }
std::string MemberLine(const std::string& word, long long count) { return "\t" + word + " " + std::to_string(count); }

}  // namespace durad
