#include "durad/report/concordance.h"

#include <algorithm>
#include <cstdint>

#include "common/unicode.h"

namespace durad {
namespace {

std::u32string CodePoints(std::string_view text) {
  std::u32string out;
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p < end) {
    int length;
    out.push_back(vp::DecodeUtf8At(p, end, length));
    p += length;
  }
  return out;
}

// `text` against a pattern in which * stands for any run of characters and ? for one.
bool Glob(std::u32string_view pattern, std::u32string_view text) {
  std::size_t p = 0, t = 0, star = std::u32string_view::npos, resume = 0;
  while (t < text.size()) {
    if (p < pattern.size() && (pattern[p] == U'?' || (pattern[p] != U'*' && pattern[p] == text[t]))) {
      ++p;
      ++t;
    } else if (p < pattern.size() && pattern[p] == U'*') {
      star = p++;
      resume = t;
    } else if (star != std::u32string_view::npos) {
      p = star + 1;
      t = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == U'*') ++p;
  return p == pattern.size();
}

std::size_t CharLength(unsigned char lead) {
  return lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
}

bool IsBlank(unsigned char c) { return c <= 32; }

// The last `chars` characters of `text`.
std::string_view LastChars(std::string_view text, std::size_t chars) {
  std::size_t at = text.size();
  for (std::size_t n = 0; n < chars && at > 0; ++n) {
    do --at;
    while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80);
  }
  return text.substr(at);
}

}  // namespace

ConcordanceQuery ConcordanceQuery::OfWord(const std::string& wordOrPattern) {
  ConcordanceQuery q;
  if (wordOrPattern.find_first_of("*?") != std::string::npos) {
    q.pattern_ = CodePoints(wordOrPattern);
  } else {
    q.word_ = wordOrPattern;
  }
  return q;
}

ConcordanceQuery ConcordanceQuery::OfTest(std::function<bool(std::string_view word)> test) {
  ConcordanceQuery q;
  q.test_ = std::move(test);
  return q;
}

bool ConcordanceQuery::Matches(std::string_view word) const {
  if (test_) return test_(word);
  if (pattern_.empty()) return word == word_;
  return Glob(pattern_, CodePoints(word));
}

void ConcordanceBuilder::BeginText(std::size_t text) {
  text_ = text;
  firstPiece_ = true;
  blank_ = true;
  left_.clear();
  leftChars_ = 0;
  open_.clear();
}

void ConcordanceBuilder::EndText() { open_.clear(); }

void ConcordanceBuilder::Char(std::string_view c) {
  std::size_t kept = 0;
  for (const Open& o : open_) {
    ConcordanceLine& line = lines_[o.line];
    Open next = o;
    if (next.chars == 0 && c == " ") {
      open_[kept++] = next;  // the blank next to the key is not shown
      continue;
    }
    line.right += c;
    if (++next.chars < width_) open_[kept++] = next;
  }
  open_.resize(kept);
  left_ += c;
  ++leftChars_;
  TrimLeft();
}

void ConcordanceBuilder::Feed(std::string_view shown) {
  std::size_t i = 0;
  // Of a long stretch with no line waiting for its right context, only the
  // end the left context shows is looked at.
  if (open_.empty() && shown.size() > 8 * (width_ + 2)) {
    std::size_t jump = shown.size(), chars = 0;
    bool blankAfter = false;
    while (jump > 0 && chars < width_ + 2) {
      do --jump;
      while (jump > 0 && (static_cast<unsigned char>(shown[jump]) & 0xC0) == 0x80);
      const bool blank = IsBlank(static_cast<unsigned char>(shown[jump]));
      if (!blank || !blankAfter) ++chars;  // a run of blanks shows as one
      blankAfter = blank;
    }
    if (jump > 0) {  // what is passed over lies beyond the context the rest leaves
      blank_ = IsBlank(static_cast<unsigned char>(shown[jump - 1]));
      i = jump;
    }
  }
  while (i < shown.size()) {
    const auto c = static_cast<unsigned char>(shown[i]);
    if (IsBlank(c)) {
      if (!blank_) Char(" ");
      blank_ = true;
      ++i;
      continue;
    }
    if (open_.empty()) {  // only the left context takes it: a run of characters at once
      std::size_t end = i, chars = 0;
      for (; end < shown.size() && !IsBlank(static_cast<unsigned char>(shown[end])); ++end) {
        chars += (static_cast<unsigned char>(shown[end]) & 0xC0) != 0x80;
      }
      left_.append(shown, i, end - i);
      leftChars_ += chars;
      TrimLeft();
      blank_ = false;
      i = end;
      continue;
    }
    const std::size_t length = std::min(CharLength(c), shown.size() - i);
    Char(shown.substr(i, length));
    blank_ = false;
    i += length;
  }
}

void ConcordanceBuilder::TrimLeft() {
  // Enough is kept for a left context and the blank before a key.
  if (leftChars_ > 2 * width_ + 16) {
    left_ = std::string(LastChars(left_, width_ + 1));
    leftChars_ = width_ + 1;
  }
}

void ConcordanceBuilder::Take(const SitedPiece& piece) {
  if (piece.comment) return;  // not the text's: a heading, a source
  if (!firstPiece_ && piece.lineStart) Feed(" ");  // a line end reads as a blank
  firstPiece_ = false;
  const std::string_view text = piece.text;
  const std::vector<WordSite>& sites = *piece.words;
  std::size_t at = 0;
  std::vector<std::size_t> made;
  for (std::size_t s = 0; s < sites.size();) {
    const std::size_t from = sites[s].from, to = sites[s].to;
    // Forms follow one another; one that began inside the last would show from its end.
    const std::size_t begin = std::max(from, at), end = std::max(to, begin);
    Feed(text.substr(at, begin - at));
    // The words a form reads as share its place.
    made.clear();
    for (; s < sites.size() && sites[s].from == from && sites[s].to == to; ++s) {
      if (!query_.Matches(sites[s].word)) continue;
      ConcordanceLine line;
      line.text = text_;
      line.line = piece.line;
      line.place = lines_.size();
      std::string_view left = left_;
      if (!left.empty() && left.back() == ' ') left.remove_suffix(1);
      line.left = std::string(LastChars(left, width_));
      line.word = sites[s].word;
      made.push_back(lines_.size());
      lines_.push_back(std::move(line));
    }
    Feed(text.substr(begin, end - begin));  // the key is the right context of the lines before it
    for (const std::size_t m : made) {
      std::string& key = lines_[m].key;
      // The key as it reads, its blanks (there are none in a word) as one.
      const std::string_view form = text.substr(begin, end - begin);
      for (const char c : form) key += IsBlank(static_cast<unsigned char>(c)) ? ' ' : c;
      if (width_ > 0) open_.push_back({m});
    }
    at = end;
  }
  Feed(text.substr(at));
}

void SortConcordance(std::vector<ConcordanceLine>& lines, ConcordanceOrder order) {
  if (order == ConcordanceOrder::Text) {
    std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.place < b.place; });
    return;
  }
  // Sort keys worked out once: the words of a side, upper case; the left side's nearest first.
  std::vector<std::vector<std::string>> keys(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const ConcordanceLine& l = lines[i];
    std::vector<std::string>& key = keys[l.place];  // the places are 0 to the count of lines
    const std::string side = vp::Upper(order == ConcordanceOrder::Left ? l.left : l.right);
    for (std::size_t at = 0; at < side.size();) {
      std::size_t end = side.find(' ', at);
      if (end == std::string::npos) end = side.size();
      if (end > at) key.push_back(side.substr(at, end - at));
      at = end + 1;
    }
    if (order == ConcordanceOrder::Left) std::reverse(key.begin(), key.end());
  }
  const auto words = [](const std::vector<std::string>& a, const std::vector<std::string>& b) {
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
      const int c = vp::CompareText(a[i], b[i]);
      if (c != 0) return c;
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
  };
  std::sort(lines.begin(), lines.end(), [&](const ConcordanceLine& a, const ConcordanceLine& b) {
    if (order == ConcordanceOrder::Right) {
      const int w = vp::CompareText(a.word, b.word);
      if (w != 0) return w < 0;
    }
    const int c = words(keys[a.place], keys[b.place]);
    if (c != 0) return c < 0;
    if (order == ConcordanceOrder::Left) {
      const int w = vp::CompareText(a.word, b.word);
      if (w != 0) return w < 0;
    }
    return a.place < b.place;
  });
}

std::string ConcordanceText(const std::vector<ConcordanceLine>& lines, const std::vector<std::string>& texts,
                            std::size_t width) {
  std::vector<std::string> places;
  std::size_t widest = 0;
  for (const ConcordanceLine& l : lines) {
    places.push_back(texts[l.text] + ":" + std::to_string(l.line));
    widest = std::max(widest, vp::CharCount(places.back()));
  }
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const ConcordanceLine& l = lines[i];
    out += places[i];
    out.append(widest - vp::CharCount(places[i]) + 2, ' ');
    out.append(width - std::min(width, vp::CharCount(l.left)), ' ');
    out += l.left + "  " + l.key + "  " + l.right;
    while (!out.empty() && out.back() == ' ') out.pop_back();
    out += '\n';
  }
  return out;
}

std::string ConcordanceTable(const std::vector<ConcordanceLine>& lines, const std::vector<std::string>& texts) {
  const auto field = [](std::string s) {
    for (char& c : s) {
      if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    }
    return s;
  };
  std::string out = "text\tline\tleft\tkey\tword\tright\n";
  for (const ConcordanceLine& l : lines) {
    out += field(texts[l.text]) + "\t" + std::to_string(l.line) + "\t" + l.left + "\t" + l.key + "\t" + l.word + "\t" +
           l.right + "\n";
  }
  return out;
}

}  // namespace durad
