#include "durad/scan/wordsites.h"

#include <cstdint>

#include "common/unicode.h"
#include "durad/scan/nextword.h"
#include "durad/scan/piececut.h"
#include "durad/scan/uppercut.h"

namespace durad {

// The steps follow TextPass::Count (durad/scan/textpass.cpp) on one thread:
// the same trimming at the two ends of a line, the same comment lines, the
// same upper case and scan (the quick cutter first, the plain scan for a piece
// it does not take), and a test holds the counts of the two readings equal.
WordSitesResult ReadWordSites(const std::string& filename, const vp::CharClassTable& runClasses,
                              const WordSitesOptions& options, const std::function<void(const SitedPiece&)>& take) {
  const vp::WordReader* const rules = options.rules;
  const vp::CharClassTable& classes = rules ? rules->scanClasses() : runClasses;
  const ScanClasses scan(classes);
  const RawClasses raw(classes);
  const UpperCut quick(classes);
  vp::LineReader reader(filename, options.encoding);
  reader.setPieceSize(options.pieceSize);
  const vp::LineReader::PieceCut cut = [&](std::string_view text) { return SafeCut(text, raw, options.ignoreAngle); };
  WordSitesResult result;
  vp::LineReader::Piece piece;
  bool first = true;
  long long lines = 0;
  bool comment = false, leading = true;
  std::vector<WordSite> sites;
  std::vector<std::uint32_t> origins;
  vp::ReadWords read;
  std::string mapped, upper;
  while (reader.NextPiece(piece, cut)) {
    std::string_view text(piece.data, piece.size);
    if (first) {
      first = false;
      // Byte 255 reads as ÿ.
      if (text.substr(0, 3) == "\xC3\xBFW") {
        result.wordPerfect = true;
        break;
      }
    }
    if (piece.lineStart) {
      ++lines;
      leading = true;
      comment = false;
    }
    sites.clear();
    std::size_t b = 0, e = text.size();
    const auto* data = reinterpret_cast<const unsigned char*>(text.data());
    bool counted = !comment;
    if (counted && leading) {
      while (b < e && data[b] <= 32) ++b;
      if (b < e) {
        leading = false;
        comment = data[b] == '#';
      }
      counted = b < e && !comment;
    }
    if (counted && piece.lineEnd) {
      while (e > b && data[e - 1] <= 32) --e;
    }
    if (counted && b < e && rules && rules->ChangesBeforeUpper()) {
      // A language's own capitals are put in before the piece is upper-cased; the piece shows them.
      const std::string before = rules->BeforeUpper(text.substr(b, e - b));
      if (before != text.substr(b, e - b)) {
        mapped.assign(text.substr(0, b));
        mapped += before;
        mapped += text.substr(e);
        e = b + before.size();
        text = mapped;
      }
    }
    if (counted && b < e) {
      // The form at [from, to) of the text, `form` as the scanner cut it.
      const auto addSite = [&](std::string_view form, std::size_t from, std::size_t to) {
        if (!rules || rules->Plain(form)) {
          sites.push_back({std::string(form), from, to});
          return;
        }
        read.clear();
        rules->Read(form, read);
        for (std::size_t i = 0; i < read.size(); ++i) sites.push_back({std::string(read[i]), from, to});
      };
      // Most text upper-cases to as many bytes, in one pass that cuts the words too.
      upper.assign(text.substr(b, e - b));
      const bool quickly = UpperAndCutWords(upper.data(), upper.size(), quick, options.ignoreAngle,
                                            [&](std::size_t offset, std::size_t length) {
                                              addSite(std::string_view(upper).substr(offset, length), b + offset,
                                                      b + offset + length);
                                            });
      if (!quickly) {
        sites.clear();
        upper = vp::UpperWithOrigins(text.substr(b, e - b), origins);
        std::string_view form;
        for (std::size_t pos = 1; NextWordView(upper, pos, form, scan, options.ignoreAngle);) {
          const auto at = static_cast<std::size_t>(form.data() - upper.data());
          addSite(form, b + origins[at], b + origins[at + form.size()]);
        }
      }
    }
    take({lines, piece.lineStart, comment, text, &sites});
  }
  result.endedEarly = reader.endedEarly();
  result.encoding = reader.decoder().encoding();
  return result;
}

}  // namespace durad
