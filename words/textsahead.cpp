/*
 * Counts small texts in groups, on several threads, and hands the counts out one text at a time.
 * The constructor marks which files are small; Take counts a group when the text asked for has no
 * counts yet, and otherwise returns what is there. The threads share one Reader, which they only
 * read, and each text has its own TextCount, so the counting takes no lock.
 */
#include "words/textsahead.h"

#include <sys/stat.h>

#include <atomic>
#include <thread>

#include "common/files.h"
#include "common/textio.h"
#include "words/rulesscan.h"
#include "words/wordstream.h"

namespace words {

// How the texts are cut, shared by the counting threads (read only).
struct TextsAhead::Reader {
  // Members are built in the order declared below: rules from the copy in classes, then bytes from
  // rules. Reordering them would use one before it exists.
  Reader(const vp::CharClassTable& table, const vp::WordRules* wordRules, vp::ReadEncoding encoding)
      : classes(table), rules(wordRules ? std::optional<vp::WordReader>(std::in_place, *wordRules, classes, kMaxKey)
                                        : std::nullopt),
        bytes(rules ? rules->scanClasses() : classes), how(encoding) {}
  vp::CharClassTable classes;
  std::optional<vp::WordReader> rules;
  WordBytes bytes;
  vp::ReadEncoding how;

  void Count(const std::string& name, bool measure, TextCount& out) const {
    // An IoError is kept as text, since one that left a thread's function would end the program.
    // Words counted before it stay in `out`.
    try {
      WordStream stream(name, how);
      TextChunk chunk;
      while (stream.NextChunk(bytes, chunk)) {
        const auto count = [&](std::string_view word) __attribute__((always_inline)) {
          const std::uint64_t hash = CountTable::HashOf(word);
          out.table.Add(word, hash);
          if (measure) out.types.push_back(vp::TokenType(hash));
          ++out.tokens;
        };
        if (rules) {
          ScanChunkByRules(bytes, *rules, chunk, count);
        } else {
          ScanChunk(bytes, chunk, count);
        }
      }
      out.unicode = stream.decoder().unicode();
      out.endedEarly = stream.endedEarly();
      out.utf16WithoutMark = stream.decoder().utf16WithoutMark();
      out.encoding = stream.decoder().encoding();
      out.unmappable = stream.decoder().unmappable();
    } catch (const vp::IoError& e) {
      out.error = e.what();
    }
  }
};

TextsAhead::TextsAhead(std::vector<std::string> files, const vp::CharClassTable& classes, const vp::WordRules* rules,
                       vp::ReadEncoding how, bool measure, int threads)
    : files_(std::move(files)), reader_(std::make_unique<Reader>(classes, rules, how)), measure_(measure),
      threads_(threads), counted_(files_.size()), small_(files_.size()) {
  for (std::size_t i = 0; i < files_.size(); ++i) {
    struct stat st {};
    small_[i] = ::stat(files_[i].c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
                static_cast<std::size_t>(st.st_size) <= kMostBytes;
  }
}

// Defined here because unique_ptr needs the whole of Reader to delete it, and the header only
// declares it.
TextsAhead::~TextsAhead() = default;

TextCount* TextsAhead::Take(std::size_t index) {
  if (index >= files_.size() || !small_[index]) return nullptr;
  if (!counted_[index]) {
    // This text and the small ones after it, up to two for each thread, at once.
    std::vector<std::size_t> group;
    // A large text ends the group: with 4 threads and small texts 3 to 7 before a large 8, Take(3)
    // counts those five. Texts must be taken in ascending order, as emplace would discard counts
    // already made for a later one.
    for (std::size_t i = index; i < files_.size() && small_[i] && group.size() < 2 * static_cast<std::size_t>(threads_); ++i) {
      group.push_back(i);
      counted_[i].emplace();
    }
    std::atomic<std::size_t> next{0};
    auto work = [&] {
      for (std::size_t k; (k = next.fetch_add(1)) < group.size();) reader_->Count(files_[group[k]], measure_, *counted_[group[k]]);
    };
    std::vector<std::thread> pool;
    // The calling thread works too, so t starts at 1: two texts need one thread more.
    for (int t = 1; t < threads_ && static_cast<std::size_t>(t) < group.size(); ++t) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
  }
  return &*counted_[index];
}

}  // namespace words
