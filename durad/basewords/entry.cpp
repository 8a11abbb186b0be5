#include "durad/basewords/entry.h"

#include <algorithm>

#include "common/encoding.h"
#include "common/text.h"
#include "common/textio.h"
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

// What a reader reads: lines of kind `wanted`. A line of the other kind is
// reported with `stray` and passed over when `stray` is given (a member with no
// headword); otherwise it ends the walk and is left for the next reader.
struct ReadKind {
  LineKind wanted;
  const char* invalid;  // for a line of the wanted kind that holds no word
  const char* stray;
};

// The next entry of `kind` from `cursor`, over blank and comment lines and the
// lines skipped with their message. False at the end of what `kind` may read.
bool NextOfKind(const ListSyntax& syntax, const std::vector<std::string>& lines, std::size_t& cursor,
                BasewordEntry& entry, const ReadKind& kind) {
  while (cursor < lines.size()) {
    const std::string& line = lines[cursor++];
    const LineKind lineKind = ClassifyLine(line);
    if (lineKind == LineKind::Blank || lineKind == LineKind::Comment) continue;
    if (lineKind != kind.wanted) {
      if (kind.stray == nullptr) {
        --cursor;
        return false;
      }
      ReportSkipped(syntax.problems, line, kind.stray, cursor);
      continue;
    }
    const std::string upper = UpperEntryLine(syntax, line);
    if (readentry(syntax, upper, entry)) return true;
    ReportSkipped(syntax.problems, upper, kind.invalid, cursor);
  }
  return false;
}

}  // namespace

std::string UpperEntryLine(const ListSyntax& syntax, const std::string& line) {
  return syntax.rules ? syntax.rules->UpperLine(line) : vp::Upper(line);
}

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
  entry = BasewordEntry{};
  entry.member = !line.empty() && (line[0] == '\t' || line[0] == ' ' || line[0] == '*');
  std::size_t begin = 0, end = 0;
  if (!WordIn(syntax.classes, line, begin, end)) return false;
  entry.word = std::string(WordHead(std::string_view(line).substr(begin, end - begin)));
  if (syntax.rules && syntax.rules->Folds(entry.word)) entry.word = std::string(WordHead(syntax.rules->Folded(entry.word)));
  entry.count = ReadCount(syntax.problems, entry.word, line.substr(end));
  return true;
}

bool nextheadword(const ListSyntax& syntax, const std::vector<std::string>& lines, std::size_t& cursor,
                  BasewordEntry& entry) {
  static constexpr ReadKind kHeadwords{LineKind::Headword, "Invalid Headword in basewrd file! Skipping line: ",
                                       "Member word in basewrd file has no associated headword! Skipping line: "};
  return NextOfKind(syntax, lines, cursor, entry, kHeadwords);
}

bool nextmember(const ListSyntax& syntax, const std::vector<std::string>& lines, std::size_t& cursor,
                BasewordEntry& entry) {
  static constexpr ReadKind kMembers{LineKind::Member, "Invalid type in basewrd file! Skipping line: ", nullptr};
  return NextOfKind(syntax, lines, cursor, entry, kMembers);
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

bool AllDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return IsDigit(c); });
}

// NFC works on pieces of text cut where it may cut (before a character of
// NfcBoundaryBefore), each alone: a piece of the text as written becomes one
// piece of its reading. Where each begins in both; the last marks the ends.
struct NfcPiece {
  std::size_t written, read;
};

std::vector<NfcPiece> NfcPieces(const std::string& text, std::string& reading) {
  std::vector<NfcPiece> pieces;
  std::size_t start = 0;
  const auto take = [&](std::size_t end) {
    std::string piece = text.substr(start, end - start);
    vp::NormalizeNfc(piece);
    pieces.push_back({start, reading.size()});
    reading += piece;
    start = end;
  };
  int length = 1;
  for (std::size_t pos = 0; pos < text.size(); pos += static_cast<std::size_t>(length)) {
    const std::uint32_t cp = vp::DecodeUtf8At(text.data() + pos, text.data() + text.size(), length);
    if (pos > start && vp::NfcBoundaryBefore(cp)) take(pos);
  }
  if (start < text.size()) take(text.size());
  pieces.push_back({text.size(), reading.size()});
  return pieces;
}

// Where the count that goes at [first, last) of `line` goes in `text`, the
// line as written, of which `line` is the NFC: [from, to). A count's digits
// are ASCII, which NFC neither makes nor takes, and each begins a piece, so
// they are found in the piece they begin; a count put after the word goes
// where the piece that ends the word ends, never inside a letter and its
// marks. False when NFC of `text` is not `line`.
bool PlaceInWritten(const std::string& line, const std::string& text, std::size_t first, std::size_t last,
                    std::size_t& from, std::size_t& to) {
  if (text == line) {
    from = first;
    to = last;
    return true;
  }
  std::string reading;
  const std::vector<NfcPiece> pieces = NfcPieces(text, reading);
  if (reading != line) return false;
  const auto at = std::lower_bound(pieces.begin(), pieces.end(), first,
                                   [](const NfcPiece& piece, std::size_t offset) { return piece.read < offset; });
  if (first != last && at->read != first) return false;
  from = at->written;
  to = from + (last - first);
  return to <= text.size() && AllDigits(std::string_view(text).substr(from, last - first));
}

std::string CountText(bool insert, long long count) { return (insert ? " " : "") + std::to_string(count); }

}  // namespace

std::string WithCount(const ListSyntax& syntax, const std::string& line, long long count) {
  return WithCount(syntax, line, line, vp::FileEncoding::Utf8, count);
}

std::string WithCount(const ListSyntax& syntax, const std::string& line, std::string_view raw,
                      vp::FileEncoding encoding, long long count) {
  std::size_t first = 0, last = 0;
  CountPlace(syntax, line, first, last);
  const bool wide = encoding == vp::FileEncoding::Utf16Le || encoding == vp::FileEncoding::Utf16Be;
  if (!wide && raw == line) {  // the bytes are the reading: its places are theirs
    return std::string(raw.substr(0, first)) + CountText(first == last, count) + std::string(raw.substr(last));
  }
  std::vector<std::uint32_t> origins;
  const std::string text = vp::RawLineText(raw, encoding, &origins);
  std::size_t from = 0, to = 0;
  bool insert = first == last;
  if (!PlaceInWritten(line, text, first, last, from, to)) {
    // Bytes that read otherwise than the line (a forced encoding's blanks,
    // for one): the word and count of the text as written decide.
    CountPlace(syntax, text, from, to);
    insert = from == to;
  }
  std::string out(raw.substr(0, origins[from]));
  vp::EncodeFromUtf8(CountText(insert, count), encoding, out);
  out.append(raw.substr(origins[to]));
  return out;
}

std::string HeadwordLine(const std::string& word, long long count) { return word + " " + std::to_string(count); }
std::string MemberLine(const std::string& word, long long count) { return "\t" + word + " " + std::to_string(count); }

}  // namespace durad
