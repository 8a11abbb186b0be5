/*
 * Counts the words of texts apart from the main counting pass: as totals and types, one by one in
 * order, or cut into equal parts. The two counting functions hand EachChunkOfTexts a step that
 * scans a chunk on a worker and a step that takes the results in order. Workers write only to
 * their own table or chunk, and the totals are joined afterwards or in the ordered step.
 */
#include "words/corpuscount.h"

#include <algorithm>

#include "common/pipeline.h"
#include "words/chunkpipeline.h"
#include "words/wordstream.h"

namespace words {

void CountTexts(const std::vector<std::string>& files, const Reading& reading, vp::ReadEncoding how,
                int threads, CorpusCounts& into) {
  // One table for each worker, so adding a word needs no lock; at least one even when threads is 0
  // or less.
  std::vector<CountTable> counted(static_cast<std::size_t>(std::max(1, threads)));
  std::vector<char> unicode(files.size(), 0);  // set by the thread that reads, looked at once it is done
  struct Tokens {
    long long n = 0;
  };
  EachChunkOfTexts<Tokens>(
      files, reading, how, threads,
      [&](int worker, TextsChunk<Tokens>& c) {
        CountTable& table = counted[static_cast<std::size_t>(worker)];
        long long tokens = 0;
        reading.Scan(c.text, [&](std::string_view word, std::size_t, std::size_t) {
          table.Add(word, CountTable::HashOf(word));
          ++tokens;
        });
        c.extra.n = tokens;
      },
      [&](TextsChunk<Tokens>& c) { into.tokens += c.extra.n; },
      [&](std::size_t text, const WordStream& stream) { unicode[text] = stream.decoder().unicode(); });
  for (CountTable& table : counted) into.types.Add(std::move(table));
  // Only ever sets the flag, so several calls can add to the same CorpusCounts.
  for (bool u : unicode) into.unicodeRead |= u;
}

void EachWordInOrder(const std::vector<std::string>& files, const Reading& reading, vp::ReadEncoding how,
                     const std::function<void(std::size_t text, std::string_view word)>& take) {
  // Reused from chunk to chunk: a caller that keeps a word after take returns must copy it.
  TextChunk chunk;
  for (std::size_t t = 0; t < files.size(); ++t) {
    WordStream stream(files[t], how);
    while (stream.NextChunk(reading.bytes(), chunk)) {
      reading.Scan(chunk, [&](std::string_view word, std::size_t, std::size_t) { take(t, word); });
    }
  }
}

// `tokens` must be the number of words this same reading finds: with more words than that, partOf
// would give part numbers past the last.
void CountParts(const std::vector<std::string>& files, const Reading& reading, vp::ReadEncoding how,
                int parts, long long tokens, UnitCounts& into, int threads) {
  // Also keeps the division in partOf from dividing by zero.
  if (parts <= 0 || tokens <= 0) return;
  // Part p holds the words from floor(p * tokens / parts) on.
  auto partOf = [&](long long token) { return ((token + 1) * parts - 1) / tokens; };
  // First the words of each chunk, so that each knows the number of its first word.
  std::vector<long long> first;
  struct Count {
    long long n = 0;
  };
  long long all = 0;
  EachChunkOfTexts<Count>(
      files, reading, how, threads,
      [&](int, TextsChunk<Count>& c) {
        long long n = 0;
        reading.Scan(c.text, [&](std::string_view, std::size_t, std::size_t) { ++n; });
        c.extra.n = n;
      },
      [&](TextsChunk<Count>& c) {
        // The second pass looks this up by the chunk's sequence number, so both passes must cut
        // the texts into the same chunks.
        first.push_back(all);
        all += c.extra.n;
      });
  // Then each chunk's words by part, and the parts in order on this thread.
  struct Segment {
    long long part;
    CountTable table;
  };
  struct Segments {
    std::vector<Segment> list;
  };
  long long open = 0;  // the part counted now
  auto endPart = [&] {
    const long long p = open++;
    // The size is the distance between two part borders: 10 words in 3 parts have borders 0, 3, 6
    // and 10, so sizes 3, 3 and 4. partOf agrees: word 2 gives 8 / 10 = 0, word 3 gives 11 / 10 =
    // 1.
    into.EndUnit("part" + std::to_string(p + 1), (p + 1) * tokens / parts - p * tokens / parts);
  };
  EachChunkOfTexts<Segments>(
      files, reading, how, threads,
      [&](int, TextsChunk<Segments>& c) {
        c.extra.list.clear();
        long long token = first[c.sequence];
        reading.Scan(c.text, [&](std::string_view word, std::size_t, std::size_t) {
          const long long p = partOf(token++);
          // Part numbers only rise within a chunk, so comparing with the last segment is enough. A
          // chunk across a border gets a segment on each side.
          if (c.extra.list.empty() || c.extra.list.back().part != p) c.extra.list.push_back({p, CountTable()});
          c.extra.list.back().table.Add(word, CountTable::HashOf(word));
        });
      },
      [&](TextsChunk<Segments>& c) {
        // A part may span many chunks; it stays open, and its counts add up, until a segment of a
        // later part arrives.
        for (Segment& s : c.extra.list) {
          while (open < s.part) endPart();
          s.table.ForEach([&](const CountTable::Entry& e) { into.Add(e.key(), e.hash, e.count); });
        }
        c.extra.list.clear();
      });
  while (open < parts) endPart();
}

}  // namespace words
