#include "words/concordance.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
#include <thread>

#include "common/unicode.h"
#include "words/wordstream.h"

namespace words {
namespace {

constexpr std::size_t kSortWords = 5;    // words each side that the lines sort by
constexpr std::size_t kSortBytes = 256;  // text before a key that holds them

// Where the character that ends before `at` begins.
std::size_t CharBefore(std::string_view text, std::size_t at) {
  do --at;
  while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80);
  return at;
}

// The last `chars` characters of `text`, and the first.
std::string LastChars(std::string_view text, int chars) {
  std::size_t at = text.size();
  for (int k = 0; k < chars && at > 0; ++k) at = CharBefore(text, at);
  return std::string(text.substr(at));
}
std::string FirstChars(std::string_view text, int chars, int& taken) {
  std::size_t at = 0;
  int k = 0;
  for (; k < chars && at < text.size(); ++k) {
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  }
  taken = k;
  return std::string(text.substr(0, at));
}

// Text as a concordance shows it: line ends, tabs and other control
// characters as blanks.
std::string Shown(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  }
  return out;
}

// The characters of `text` (UTF-8) as code points.
std::vector<std::uint32_t> CodePoints(std::string_view text) {
  std::vector<std::uint32_t> cps;
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end) {
    int length = 1;
    cps.push_back(vp::DecodeUtf8At(p, end, length));
    p += length;
  }
  return cps;
}

int CompareWords(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    if (const int c = vp::CompareText(a[i], b[i])) return c;
  }
  return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

}  // namespace

std::string ConcordKey(std::string_view pattern) {
  std::string key = vp::Upper(std::string(pattern));
  if (key.find_first_of("*?") == std::string::npos && vp::CharCount(key) > kMaxKey) {
    key = key.substr(0, vp::ByteOffsetOfCharacter(key, kMaxKey));
  }
  return key;
}

bool MatchesKey(std::string_view word, std::string_view key) {
  const std::size_t wild = key.find_first_of("*?");
  if (wild == std::string_view::npos) return word == key;
  if (wild + 1 == key.size() && key[wild] == '*') return word.substr(0, wild) == key.substr(0, wild);  // walk*
  // Glob matching by characters, going back to the last * on a mismatch.
  const std::vector<std::uint32_t> w = CodePoints(word), k = CodePoints(key);
  std::size_t i = 0, j = 0, star = std::string::npos, mark = 0;
  while (i < w.size()) {
    if (j < k.size() && (k[j] == '?' || k[j] == w[i])) {
      ++i;
      ++j;
    } else if (j < k.size() && k[j] == '*') {
      star = j++;
      mark = i;
    } else if (star != std::string::npos) {
      j = star + 1;
      i = ++mark;
    } else {
      return false;
    }
  }
  while (j < k.size() && k[j] == '*') ++j;
  return j == k.size();
}

namespace {

// The occurrences of `key` in text `t`, in order.
// The last kSortWords words of `text` (what the reading makes of it), the
// nearest first; the first word is left out when the text may begin inside it.
std::vector<std::string> WordsBefore(std::string_view text, bool whole, const Reading& reading, TextChunk& scratch) {
  scratch.text.resize(text.size());
  if (!text.empty()) std::memcpy(scratch.text.data(), text.data(), text.size());
  scratch.glued = false;
  std::vector<std::string> words;
  std::size_t firstEnd = 0;
  reading.Scan(scratch, [&](std::string_view w, std::size_t b, std::size_t e) {
    if (words.empty() && !whole && b == 0) firstEnd = e;  // cut by the window
    if (firstEnd != 0 && b < firstEnd) return;
    words.emplace_back(w);
  });
  if (words.size() > kSortWords) words.erase(words.begin(), words.end() - static_cast<std::ptrdiff_t>(kSortWords));
  std::reverse(words.begin(), words.end());
  return words;
}

std::vector<ConcordLine> TextConcordance(const std::string& file, std::size_t t, const Reading& reading,
                                         const ConcordOptions& options, const std::string& key, TextChunk& chunk,
                                         TextChunk& scratch) {
  const int width = std::max(0, options.context);
  // Bytes that hold `width` characters, and the words the lines sort by.
  const std::size_t room = std::max<std::size_t>(static_cast<std::size_t>(width) * 4 + 4, kSortBytes);
  std::vector<ConcordLine> lines;
  WordStream stream(file, options.how, options.chunkBytes);
  std::string tail;  // the text before this chunk, its last `room` bytes
  bool tailWhole = true;  // the tail is all the text before this chunk
  std::vector<std::size_t> wantWords, wantText;  // lines whose right side is still short
  std::vector<int> wantChars;
  long long line = 1;
  while (stream.NextChunk(reading.bytes(), chunk)) {
    std::vector<std::size_t> shortBefore;  // lines of earlier chunks whose right side this one goes on with
    std::vector<int> shortBy;
    shortBefore.swap(wantText);
    shortBy.swap(wantChars);
    std::size_t counted = 0;  // line ends counted up to here
    std::string_view text;
    reading.Scan(chunk, [&](std::string_view word, std::size_t begin, std::size_t end) {
      if (options.sortWords && !wantWords.empty()) {
        for (std::size_t k = 0; k < wantWords.size();) {
          ConcordLine& l = lines[wantWords[k]];
          l.after.emplace_back(word);
          if (l.after.size() >= kSortWords) {
            wantWords.erase(wantWords.begin() + static_cast<std::ptrdiff_t>(k));
          } else {
            ++k;
          }
        }
      }
      if (MatchesKey(word, key)) {
        text = std::string_view(chunk.text.data(), chunk.text.size());
        line += std::count(text.begin() + static_cast<std::ptrdiff_t>(counted), text.begin() + static_cast<std::ptrdiff_t>(begin), '\n');
        counted = begin;
        ConcordLine l;
        l.text = t;
        l.line = line;
        l.order = lines.size();
        const std::size_t from = begin > room ? begin - room : 0;
        std::string before(from == 0 ? tail : std::string());
        before.append(text.substr(from, begin - from));
        l.left = Shown(LastChars(before, width));
        if (options.sortWords) l.before = WordsBefore(before, from == 0 && tailWhole, reading, scratch);
        l.key = Shown(text.substr(begin, end - begin));
        int taken = 0;
        l.right = Shown(FirstChars(text.substr(end, std::min(room, text.size() - end)), width, taken));
        lines.push_back(std::move(l));
        if (taken < width) {
          wantText.push_back(lines.size() - 1);
          wantChars.push_back(width - taken);
        }
        if (options.sortWords) wantWords.push_back(lines.size() - 1);
      }
    });
    text = std::string_view(chunk.text.data(), chunk.text.size());
    line += std::count(text.begin() + static_cast<std::ptrdiff_t>(counted), text.end(), '\n');
    for (std::size_t k = 0; k < shortBefore.size(); ++k) {
      int taken = 0;
      lines[shortBefore[k]].right += Shown(FirstChars(text.substr(0, std::min(room, text.size())), shortBy[k], taken));
      if (taken < shortBy[k]) {
        wantText.push_back(shortBefore[k]);
        wantChars.push_back(shortBy[k] - taken);
      }
    }
    std::string kept = text.size() >= room ? std::string() : tail;  // a short chunk: the tail goes on
    kept.append(text.substr(text.size() > room ? text.size() - room : 0));
    tailWhole = tailWhole && kept.size() <= room && text.size() < room;
    tail = kept.size() > room ? kept.substr(kept.size() - room) : kept;
  }
  return lines;
}

}  // namespace

std::vector<ConcordLine> Concordance(const std::vector<std::string>& files, const Reading& reading,
                                     const ConcordOptions& options) {
  const std::string key = ConcordKey(options.pattern);
  // The texts on threads of their own; their lines in text order.
  std::vector<std::vector<ConcordLine>> byText(files.size());
  std::vector<std::exception_ptr> errors(files.size());
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    TextChunk chunk, scratch;  // the thread's own, for every text it reads
    for (std::size_t t; (t = next.fetch_add(1)) < files.size();) {
      try {
        byText[t] = TextConcordance(files[t], t, reading, options, key, chunk, scratch);
      } catch (...) {
        errors[t] = std::current_exception();
      }
    }
  };
  std::vector<std::thread> pool;
  for (int i = 1; i < options.threads && static_cast<std::size_t>(i) < files.size(); ++i) pool.emplace_back(work);
  work();
  for (std::thread& th : pool) th.join();
  std::vector<ConcordLine> lines;
  for (std::size_t t = 0; t < files.size(); ++t) {
    if (errors[t]) std::rethrow_exception(errors[t]);
    for (ConcordLine& l : byText[t]) {
      l.order = lines.size();
      lines.push_back(std::move(l));
    }
  }
  SortConcordance(lines, options.order);
  return lines;
}

void SortConcordance(std::vector<ConcordLine>& lines, ConcordOrder order) {
  // Text order first, so that equal lines keep it.
  std::stable_sort(lines.begin(), lines.end(), [](const ConcordLine& a, const ConcordLine& b) {
    return a.text != b.text ? a.text < b.text : a.order < b.order;
  });
  if (order == ConcordOrder::Text) return;
  const bool left = order == ConcordOrder::Left;
  std::stable_sort(lines.begin(), lines.end(), [left](const ConcordLine& a, const ConcordLine& b) {
    return CompareWords(left ? a.before : a.after, left ? b.before : b.after) < 0;
  });
}

std::size_t ConcordPlaceWidth(const std::vector<ConcordLine>& lines, const std::vector<std::string>& names) {
  std::size_t widest = 0;
  for (const ConcordLine& l : lines) {
    widest = std::max(widest, vp::CharCount(names[l.text]) + 1 + std::to_string(l.line).size());
  }
  return widest;
}

std::string ConcordRow(const ConcordLine& l, const std::vector<std::string>& names, int context, std::size_t widest) {
  // The key set apart by two blanks, in the same column on every line.
  const std::string place = names[l.text] + ":" + std::to_string(l.line);
  std::string_view left = l.left, right = l.right;
  while (!left.empty() && left.back() == ' ') left.remove_suffix(1);
  while (!right.empty() && right.front() == ' ') right.remove_prefix(1);
  const std::size_t leftChars = vp::CharCount(left);
  const auto width = static_cast<std::size_t>(std::max(0, context));
  std::string row = place + std::string(widest - std::min(widest, vp::CharCount(place)) + 2, ' ');
  row += std::string(leftChars < width ? width - leftChars : 0, ' ');
  row += left;
  row += "  ";
  row += l.key;
  row += "  ";
  row += right;
  while (!row.empty() && row.back() == ' ') row.pop_back();
  return row;
}

std::vector<std::string> ConcordText(const std::vector<ConcordLine>& lines, const std::vector<std::string>& names,
                                     int context) {
  const std::size_t widest = ConcordPlaceWidth(lines, names);
  std::vector<std::string> out;
  out.reserve(lines.size());
  for (const ConcordLine& l : lines) out.push_back(ConcordRow(l, names, context, widest));
  return out;
}

}  // namespace words
