#include "durad/scan/capitals.h"

#include <algorithm>
#include <vector>

#include "common/unicode.h"

namespace durad {

bool IsCapitalLetter(std::uint32_t cp) {
  if (cp < 0x80) return cp >= 'A' && cp <= 'Z';
  // Letters without case (Arabic, Hebrew, CJK) are no capitals: a text in
  // them has no names by capitals.
  static const std::vector<bool> capitals = [] {
    std::vector<bool> is(0x10000, false);
    for (std::uint32_t c = 0x80; c < 0x10000; ++c) {
      const std::uint32_t upper = vp::UpperOf(c);
      if (upper != c && upper < 0x10000) is[upper] = true;
    }
    return is;
  }();
  return cp < 0x10000 && capitals[cp];
}

bool EndsSentence(std::string_view between) {
  for (std::size_t i = 0; i < between.size(); ++i) {
    switch (between[i]) {
      case '.': case '!': case '?': case ':': case '"':
        return true;
      case '\xC2':  // ¡ ¿ «
        if (i + 1 < between.size() && (between[i + 1] == '\xA1' || between[i + 1] == '\xBF' || between[i + 1] == '\xAB')) return true;
        break;
      case '\xE2':  // “ „ …
        if (i + 2 < between.size() && between[i + 1] == '\x80' &&
            (between[i + 2] == '\x9C' || between[i + 2] == '\x9E' || between[i + 2] == '\xA6')) {
          return true;
        }
        break;
      default:
        break;
    }
  }
  return false;
}

void CapitalsNoter::Begin() {
  seen_.assign(1024, {});
  used_ = 0;
  sentenceStart_ = true;
}

void CapitalsNoter::Add(std::uint64_t hash, bool telling) {
  if (2 * (used_ + 1) > seen_.size()) {  // at most half full; none yet after Take
    std::vector<CapitalsEntry> old(std::max<std::size_t>(1024, seen_.size() * 2), CapitalsEntry{});
    old.swap(seen_);
    used_ = 0;
    for (const CapitalsEntry& e : old) {
      if (e.capitals.written == 0) continue;
      std::size_t i = e.hash & (seen_.size() - 1);
      while (seen_[i].capitals.written != 0) i = (i + 1) & (seen_.size() - 1);
      seen_[i] = e;
      ++used_;
    }
  }
  const std::size_t mask = seen_.size() - 1;
  CapitalsEntry* const slots = seen_.data();
  std::size_t i = hash & mask;
  while (slots[i].capitals.written != 0 && slots[i].hash != hash) i = (i + 1) & mask;
  CapitalsEntry& e = slots[i];
  if (e.capitals.written == 0) {
    e.hash = hash;
    ++used_;
  }
  ++e.capitals.written;
  e.capitals.telling += telling ? 1 : 0;
}

bool CapitalsNoter::InHeading() {
  // Upper-casing changed nothing: the piece has no lower-case letter. Asked
  // only of a capital that may tell, which most lines never have.
  if (heading_ == Heading::Unknown) heading_ = original_ == upper_ ? Heading::Yes : Heading::No;
  return heading_ == Heading::Yes;
}

void CapitalsNoter::Capital(std::size_t offset, std::size_t after, bool firstWord, std::uint64_t hash) {
  const auto c = static_cast<unsigned char>(original_[offset]);
  if (c >= 0x80) {  // an ASCII byte comes here only as a capital, A to Z
    int size = 0;
    if (!IsCapitalLetter(vp::DecodeUtf8At(original_.data() + offset, original_.data() + original_.size(), size))) return;
  }
  const bool start = (firstWord && sentenceStart_) || EndsSentence(original_.substr(after, offset - after));
  Add(hash, !start && !InHeading());
}

void CapitalsNoter::End(std::size_t after, bool empty) {
  // The next piece begins a sentence when this one ends one, or when it had
  // no word at all: a line such as "%" or "* * *" parts what it stands between.
  sentenceStart_ = empty || EndsSentence(original_.substr(std::min(after, original_.size())));
}

CapitalsPiece CapitalsNoter::Take() {
  CapitalsPiece out;
  out.reserve(used_);
  for (const CapitalsEntry& e : seen_) {
    if (e.capitals.written != 0) out.push_back(e);
  }
  seen_.clear();
  used_ = 0;
  return out;
}

TextCapitals JoinedCapitals(std::vector<CapitalsPiece> pieces) {
  TextCapitals all;
  std::size_t most = 0;
  for (const CapitalsPiece& piece : pieces) most = std::max(most, piece.size());
  all.reserve(most * 2);
  for (const CapitalsPiece& piece : pieces) {
    for (const CapitalsEntry& e : piece) {
      Capitals& c = all[e.hash];
      c.written += e.capitals.written;
      c.telling += e.capitals.telling;
    }
  }
  return all;
}

}  // namespace durad
