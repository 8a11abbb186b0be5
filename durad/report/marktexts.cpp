/*
 * Writes copies of the input texts in which words carry the number of the word list they belong
 * to, put in front of the word. MarkTexts picks the files that may be marked, reads each in pieces
 * and passes them in order to MarkPiece, with one MarkState that links the pieces of a line.
 * MarkPiece finds words in an upper-cased copy, looks them up in the run's word store and takes
 * the text between them from the original. The store must therefore be filled before marking
 * starts.
 */
#include "durad/report/marktexts.h"

#include <algorithm>

#include "common/files.h"
#include "common/replacement.h"
#include "common/text.h"
#include "common/unicode.h"
#include "common/textio.h"
#include "durad/report/reportrun.h"
#include "durad/scan/nextword.h"
#include "durad/scan/piececut.h"
#include "durad/store/forest.h"

namespace durad {
namespace {

std::string Mark(std::int32_t list) {
  if (list == 1) return {};
  if (list == NoListNumber) return "{!}";
  return "{" + std::to_string(list) + "}";
}

bool HasMarkedExtension(const std::string& name) {
  // Only the file-name part is searched, so a dot in a folder's name is not taken for an
  // extension.
  const std::string base = vp::NamePart(name);
  const auto dot = base.rfind('.');
  return dot != std::string::npos && base.substr(dot) == ".mrk";
}

// The list a form of the text is marked with when the word rules read it: the
// highest of its words' (a word of no list the highest of all). False for a
// form that reads as no word.
bool MarkOfForm(const ReportRun& run, const vp::WordReader& rules, const std::string& form, std::int32_t& list) {
  // A plain form is looked up as it stands. Any other is split by the rules and the highest list
  // wins: parts from lists 2 and 5 give 5.
  if (rules.Plain(form)) {
    list = listnumber(run.words, WordRootFor(run.words, form), form);
    return true;
  }
  vp::ReadWords words;
  rules.Read(form, words);
  list = 0;
  for (std::size_t i = 0; i < words.size(); ++i) {
    list = std::max(list, listnumber(run.words, WordRootFor(run.words, words[i]), words[i]));
  }
  return words.size() > 0;
}

}  // namespace

std::string MarkedName(const std::string& input) { return vp::ChangeExtension(input, ".mrk"); }

std::string MarkLine(const ReportRun& run, const std::string& line) {
  // A whole line is a single piece that both starts and ends it, so a fresh state is enough.
  MarkState state;
  return MarkPiece(run, line, true, true, state);
}

std::string MarkPiece(const ReportRun& run, std::string_view piece, bool lineStart, bool lineEnd, MarkState& state) {
  // The first byte is tested before trimming, so a line with a blank before '#' is marked like any
  // other. An empty line takes the comment path and comes back empty.
  if (lineStart) state = {piece.empty() || piece[0] == '#', true, {}};
  if (state.comment) return std::string(piece);
  // A line is trimmed at its two ends, not where it was cut: blanks at a cut
  // wait to see whether the line goes on.
  std::size_t b = 0, e = piece.size();
  while (state.leading && b < e && static_cast<unsigned char>(piece[b]) <= 32) ++b;
  while (e > b && static_cast<unsigned char>(piece[e - 1]) <= 32) --e;
  // Blanks at the start of a line are dropped. Later in the line `b` is still 0, so the whole
  // piece joins the waiting blanks, unless the line ends here.
  if (b == e) {
    if (!state.leading && !lineEnd) state.blanks.append(piece.substr(b));
    return {};
  }
  state.leading = false;
  // Blanks held back from earlier pieces go out now that text follows: "one  " and then "two" give
  // both blanks before "two".
  std::string out = std::move(state.blanks);
  state.blanks = lineEnd ? std::string() : std::string(piece.substr(e));
  const std::string t(piece.substr(b, e - b));
  // Upper-casing may change a character's length: the text between the words
  // is taken from where their characters came from.
  std::vector<std::uint32_t> origins;
  const vp::WordReader* rules = run.rules.get();
  const std::string u = rules ? rules->UpperWithOrigins(t, origins) : vp::UpperWithOrigins(t, origins);
  const bool ignoreAngle = run.settings.ignoreAngle;
  std::string word;
  std::size_t pos = 1, from = 0;
  while (NextWord(u, pos, word, rules ? rules->scanClasses() : run.classes, ignoreAngle)) {
    std::int32_t list = 0;
    // `from` stays where it was, so the skipped form is copied with the text before the next word,
    // in its original case.
    if (rules && !MarkOfForm(run, *rules, word, list)) continue;  // a number: text between words
    // `pos` counts from 1 and stands just past the word: for a three-letter word at the start it
    // is 4, so the word runs from origins[0] to origins[3].
    const std::size_t start = origins[pos - 1 - word.size()];
    out.append(t, from, start - from);
    out += Mark(rules ? list : listnumber(run.words, WordRootFor(run.words, word), word));
    // The word comes from the upper-cased copy, so it stands in capitals in the marked text.
    out += word;
    from = origins[pos - 1];
  }
  // The rest after the last word, or the whole trimmed text when no word was found.
  out.append(t, from, std::string::npos);
  return out;
}

void MarkTexts(ReportRun& run, const std::vector<std::string>& files, const AskFn& ask, vp::ReplacementSet& replace,
               std::size_t pieceSize) {
  logline(run.log, "", "", 0);
  for (const std::string& name : files) {
    if (HasMarkedExtension(name)) {
      logline(run.log, "File " + vp::DisplayName(name) + " is a marked text, skipping", "ERROR", 0);
      run.leftOut = true;
      continue;
    }
    const std::string marked = MarkedName(name);
    std::string refusal;
    if (!vp::IsFile(name)) refusal = " is not a file that can be read twice, not marked";
    // The target is checked against every input: with a.txt and a.mrk both given, marking a.txt
    // would overwrite a.mrk.
    for (const std::string& other : files) {
      if (vp::SamePath(marked, other)) refusal = " would replace the input " + vp::DisplayName(other) + ", not marked";
    }
    if (!refusal.empty()) {
      logline(run.log, "File " + vp::DisplayName(name) + refusal, "ERROR", 0);
      run.leftOut = true;
      continue;
    }
    // The question is asked only when the target exists and the settings do not already allow
    // overwriting.
    if (vp::Exists(marked) && !run.settings.overwriteMarked &&
        !ask("File " + vp::DisplayName(marked) + " exists. Overwrite?")) {
      run.leftOut = true;
      continue;
    }
    vp::LineReader input(name, run.settings.textEncoding);
    logline(run.log, "Marking file: " + vp::DisplayName(name), "", 0);
    logline(run.log, "    as " + vp::DisplayName(marked), "", 0);
    // The marked copy is written the way its text was read.
    const auto read = run.texts.encodings.find(name);
    auto file = std::make_unique<vp::ReplacementFile>();
    vp::ReplacementFile& out = *file;
    // A text with no recorded encoding is written as Windows-1252.
    out.Begin(marked, read == run.texts.encodings.end() ? vp::FileEncoding::Windows1252 : read->second);
    out.Line();
    out.Line("Unmarked words are in Basewrd1.txt");
    for (int n = 2; n <= run.place.listCount; ++n) {
      out.Line("Words marked with <" + std::to_string(n) + "> are in Basewrd" + std::to_string(n) + ".txt");
    }
    out.Line("Words marked with <!> are not in any of the lists");
    out.Line();
    input.setPieceSize(pieceSize);
    const RawClasses raw(run.classes);
    // The function holds `raw` by reference, so `raw` must live as long as the reading loop.
    const vp::LineReader::PieceCut cut = [&](std::string_view text) { return SafeCut(text, raw, run.settings.ignoreAngle); };
    vp::LineReader::Piece piece;
    // Declared outside the loop so that the pieces of a line share it; MarkPiece resets it at each
    // line start.
    MarkState state;
    while (input.NextPiece(piece, cut)) {
      out.Write(MarkPiece(run, std::string_view(piece.data, piece.size), piece.lineStart, piece.lineEnd, state));
      // Only the last piece ends the line, so a line read in three pieces is still one line in the
      // copy.
      if (piece.lineEnd) out.Line();
    }
    // The copy is finished before `replace` takes ownership of it; `file` is empty afterwards.
    out.Finish();
    replace.Add(std::move(file));
  }
}

}  // namespace durad
