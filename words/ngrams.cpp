#include "words/ngrams.h"

#include <atomic>
#include <climits>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include "common/largepages.h"
#include "common/pipeline.h"
#include "words/ngramtable.h"
#include "words/wordstream.h"

namespace words {
namespace {

// What a chunk's n-grams need of the chunks around it. The chunk's own
// n-grams are those within it; those that begin in the chunk before and end
// in this one are made from the words the line held before it (the carry)
// and the first words of the chunk.
struct Edges {
  std::vector<std::string> first;  // the first max - 1 words of the chunk's first piece of a line
  bool firstWhole = true;  // the first piece has no more words than those
  bool broken = false;     // a line ends in the chunk
  std::vector<std::string> last;  // the last max - 1 words of its last piece
  long long tokens = 0;
};

// Calls word(w) for each word of `chunk` and lineEnd() at each line end.
template <typename W, typename L>
void WordsAndLineEnds(const Reading& reading, TextChunk& chunk, const W& word, const L& lineEnd) {
  const unsigned char* data = nullptr;
  std::size_t n = 0;
  const unsigned char* brk = nullptr;
  bool first = true;
  auto past = [&](const unsigned char* at) {
    while (brk && brk < at) {
      lineEnd();
      const auto rest = static_cast<std::size_t>(data + n - brk - 1);
      brk = static_cast<const unsigned char*>(std::memchr(brk + 1, '\n', rest));
    }
  };
  // The line ends are looked for in the chunk as the scan leaves it (its CRs out).
  auto start = [&] {
    first = false;
    data = reinterpret_cast<const unsigned char*>(chunk.text.data());
    n = chunk.text.size();
    brk = n > 0 ? static_cast<const unsigned char*>(std::memchr(data, '\n', n)) : nullptr;
  };
  reading.Scan(chunk, [&](std::string_view w, std::size_t begin, std::size_t) {
    if (first) start();
    past(data + begin);
    word(w);
  });
  if (first) start();
  past(data + n);
}

// The n-grams within `chunk`, to each(key), and its edges.
template <typename F>
void ChunkNgrams(const Reading& reading, TextChunk& chunk, NgramWindow& window, int max, Edges& edges, const F& each) {
  edges = Edges{};
  window.Break();
  const auto room = static_cast<std::size_t>(max - 1);
  bool inFirst = true;
  WordsAndLineEnds(
      reading, chunk,
      [&](std::string_view w) {
        ++edges.tokens;
        if (inFirst) {
          if (edges.first.size() < room) {
            edges.first.emplace_back(w);
          } else {
            edges.firstWhole = false;
          }
        }
        window.Word(w, each);
      },
      [&] {
        inFirst = false;
        edges.broken = true;
        window.Break();
      });
  edges.last = window.Held();
}

// The n-grams that begin in the carry and end in the chunk's first words, to
// each(key, j), j the number of the first word they end at; then the carry
// the next chunk takes.
template <typename F>
void Stitch(std::vector<std::string>& carry, const Edges& edges, NgramWindow& window, int max, const F& each) {
  if (!carry.empty() && !edges.first.empty()) {
    window.Break();
    for (const std::string& w : carry) window.Word(w, [](std::string_view) {}, INT_MAX);
    for (std::size_t j = 0; j < edges.first.size(); ++j) {
      window.Word(edges.first[j], [&](std::string_view key) { each(key, j); }, static_cast<int>(j) + 2);
    }
  }
  if (edges.broken || !edges.firstWhole) {
    carry = edges.last;
    return;
  }
  carry.insert(carry.end(), edges.first.begin(), edges.first.end());
  const auto room = static_cast<std::size_t>(max - 1);
  if (carry.size() > room) carry.erase(carry.begin(), carry.end() - static_cast<std::ptrdiff_t>(room));
}

int Workers(int threads) { return threads <= 1 ? 0 : threads - 1; }

// Runs job(i) for i in [0, n) on up to `threads` threads.
template <typename F>
void InParallel(std::size_t n, int threads, const F& job) {
  std::atomic<std::size_t> next{0};
  auto worker = [&] {
    for (std::size_t i; (i = next.fetch_add(1)) < n;) job(i);
  };
  std::vector<std::thread> pool;
  for (int t = 1; t < threads && static_cast<std::size_t>(t) < n; ++t) pool.emplace_back(worker);
  worker();
  for (std::thread& t : pool) t.join();
}

// A chunk's n-grams counted by the kept n-gram's number, in one run of a
// unit (a text, or a part).
struct Segment {
  long long unit = 0;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> counts;
};

struct Chunk {
  TextChunk text;
  std::size_t file = 0;
  long long firstToken = 0;  // the number of its first word among all the texts' words
  Edges edges;
  std::vector<Segment> segments;  // the second pass's counts, by unit in order
  std::vector<std::pair<long long, std::string>> others;  // n-grams that share a kept one's first hash, by unit
};

// One pipeline over the chunks of all the texts, text after text: `work`
// gets each chunk on a thread of its own, and the chunks come back in order
// on this thread, where those of each text are stitched: boundary(key, c, j)
// for each n-gram across the edge before chunk c, ending at its j-th word;
// then take(c). firstTokens, when given, numbers each chunk's first word (as
// an earlier pass over the same texts counted them).
template <typename Work, typename Boundary, typename Take>
void EachChunk(const std::vector<std::string>& files, const Reading& reading, const NgramOptions& o,
               const std::vector<long long>* firstTokens, const Work& work, const Boundary& boundary, const Take& take) {
  const int workers = Workers(o.threads);
  std::vector<NgramWindow> windows(static_cast<std::size_t>(std::max(1, workers)), NgramWindow(o.min, o.max));
  NgramWindow stitching(o.min, o.max);
  std::unique_ptr<WordStream> stream;
  std::size_t next = 0, sequence = 0;
  std::size_t file = 0;
  std::vector<std::string> carry;
  vp::OrderedPipeline<Chunk>::Run(
      workers,
      [&](Chunk& c) {
        for (;;) {
          if (!stream) {
            if (next == files.size()) return false;
            stream = std::make_unique<WordStream>(files[next++], o.how, o.chunkBytes);
          }
          if (stream->NextChunk(reading.bytes(), c.text)) break;
          stream.reset();
        }
        c.file = next - 1;
        c.firstToken = firstTokens ? (*firstTokens)[sequence] : 0;
        ++sequence;
        return true;
      },
      [&](int w, Chunk& c) { work(w, windows[static_cast<std::size_t>(w)], c); },
      [&](Chunk& c) {
        if (c.file != file) carry.clear();  // a text's first chunk
        file = c.file;
        Stitch(carry, c.edges, stitching, o.max, [&](std::string_view key, std::size_t j) { boundary(key, c, j); });
        take(c);
      });
}

// The tables are cut by the top bits of the hash into shards, each counted
// into, and looked up, on its own.
constexpr std::size_t kShards = 64;
// What the second pass holds for a kept n-gram: its slot (half full), its
// counts in the two open units, a thread's count, and its row of the table
// with a count for each text it occurs in.
constexpr std::size_t kKeptBytes = 320;
std::size_t ShardOf(std::uint64_t hash) { return static_cast<std::size_t>(hash >> 58); }

// What the first pass keeps: the hashes of each shard, the most an n-gram
// that is not among them can have been met, and the number of each chunk's
// first word.
struct Kept {
  std::vector<std::vector<std::uint64_t>> hashes = std::vector<std::vector<std::uint64_t>>(kShards);
  long long missingAtMost = 0;
  std::vector<long long> firstTokens;
};

// The first pass's tables: a shard each, shared by the counting threads,
// which hand it the hashes of its n-grams a batch at a time.
class ShardedCounts {
 public:
  explicit ShardedCounts(std::size_t memory) {
    for (std::size_t s = 0; s < kShards; ++s) shards_.emplace_back(std::make_unique<Shard>(memory / kShards));
  }
  // A thread's hashes not yet handed over, by shard.
  struct Batches {
    std::vector<std::uint64_t> pending[kShards];
  };
  void Count(std::string_view key, Batches& mine) {
    const std::uint64_t h = NgramHash(key);
    std::vector<std::uint64_t>& batch = mine.pending[ShardOf(h)];
    batch.push_back(h);
    if (batch.size() >= kBatch) Hand(ShardOf(h), batch);
  }
  void HandAll(Batches& mine) {
    for (std::size_t s = 0; s < kShards; ++s) Hand(s, mine.pending[s]);
  }
  HashCounts& shard(std::size_t s) { return shards_[s]->counts; }

 private:
  static constexpr std::size_t kBatch = 1024;
  struct Shard {
    explicit Shard(std::size_t budget) : counts(budget) {}
    std::mutex lock;
    HashCounts counts;
  };
  void Hand(std::size_t s, std::vector<std::uint64_t>& batch) {
    if (batch.empty()) return;
    Shard& shard = *shards_[s];
    {
      const std::lock_guard<std::mutex> lock(shard.lock);
      for (std::uint64_t h : batch) shard.counts.Add(h);
    }
    batch.clear();
  }
  std::vector<std::unique_ptr<Shard>> shards_;
};

// The first pass: every n-gram by its hash, in tables of bounded memory; kept,
// those that may reach the least frequency.
Kept FirstPass(const std::vector<std::string>& files, const Reading& reading, const NgramOptions& o) {
  // Three quarters of the memory for the tables; a table that grows past its
  // share drops its rare n-grams.
  ShardedCounts counted(o.memory / 4 * 3);
  std::vector<ShardedCounts::Batches> batches(static_cast<std::size_t>(std::max(1, Workers(o.threads))) + 1);
  Kept kept;
  long long tokens = 0;
  EachChunk(
      files, reading, o, nullptr,
      [&](int w, NgramWindow& window, Chunk& c) {
        ShardedCounts::Batches& mine = batches[static_cast<std::size_t>(w)];
        ChunkNgrams(reading, c.text, window, o.max, c.edges, [&](std::string_view key) { counted.Count(key, mine); });
      },
      [&](std::string_view key, Chunk&, std::size_t) { counted.Count(key, batches.back()); },
      [&](Chunk& c) {
        kept.firstTokens.push_back(tokens);
        tokens += c.edges.tokens;
      });
  for (ShardedCounts::Batches& mine : batches) counted.HandAll(mine);
  std::vector<long long> errors(kShards, 0);
  std::vector<std::vector<std::uint32_t>> counts(kShards);
  InParallel(kShards, o.threads, [&](std::size_t s) {
    HashCounts& table = counted.shard(s);
    errors[s] = table.error();
    table.ForEach([&](std::uint64_t hash, std::uint64_t n) {
      if (static_cast<long long>(n) + errors[s] >= o.minFreq) {
        kept.hashes[s].push_back(hash);
        counts[s].push_back(static_cast<std::uint32_t>(std::min<std::uint64_t>(n, ~std::uint32_t{0})));
      }
    });
    table = HashCounts(0);
  });
  kept.missingAtMost = *std::max_element(errors.begin(), errors.end());
  // The second pass holds about kKeptBytes a kept n-gram: beyond what its
  // memory holds, only the more frequent are kept. The count where the room
  // ends, by a histogram of the counts (the few beyond 2^16 sorted apart).
  std::size_t total = 0;
  for (const auto& c : counts) total += c.size();
  const std::size_t room = std::max<std::size_t>(o.memory / kKeptBytes, 1);
  if (total > room) {
    std::vector<std::size_t> histogram(1 << 16, 0);
    std::vector<std::uint32_t> large;
    for (const auto& c : counts) {
      for (std::uint32_t n : c) {
        if (n < histogram.size()) {
          ++histogram[n];
        } else {
          large.push_back(n);
        }
      }
    }
    std::sort(large.begin(), large.end(), std::greater<>());
    // The count `at` of the room's last n-gram, and how many above it.
    std::uint32_t at = 0;
    std::size_t above = 0;
    if (large.size() >= room) {
      at = large[room - 1];
      above = static_cast<std::size_t>(std::count_if(large.begin(), large.end(), [at](std::uint32_t n) { return n > at; }));
    } else {
      above = large.size();
      for (std::size_t n = histogram.size() - 1; n > 0; --n) {
        if (above + histogram[n] >= room) {
          at = static_cast<std::uint32_t>(n);
          break;
        }
        above += histogram[n];
      }
    }
    // Those above it, and of those at it as many as fit.
    std::size_t ties = room - above;
    for (std::size_t sh = 0; sh < kShards; ++sh) {
      std::size_t k = 0;
      for (std::size_t i = 0; i < counts[sh].size(); ++i) {
        const bool keep = counts[sh][i] > at || (counts[sh][i] == at && ties > 0 && ties--);
        if (keep) kept.hashes[sh][k++] = kept.hashes[sh][i];
      }
      kept.hashes[sh].resize(k);
    }
    kept.missingAtMost += static_cast<long long>(at);
  }
  return kept;
}

// The kept n-grams, each in a slot found by its first hash and told apart
// from others of that hash by its second; read by every thread at once.
class Kepts {
 public:
  Kepts(const Kept& kept, int threads) : shards_(kShards) {
    std::vector<std::size_t> first(kShards + 1, 0);
    for (std::size_t s = 0; s < kShards; ++s) first[s + 1] = first[s] + kept.hashes[s].size();
    byNumber_.resize(first.back());
    InParallel(kShards, threads, [&](std::size_t s) {
      Shard& shard = shards_[s];
      std::size_t size = 64;
      while (size < kept.hashes[s].size() * 2) size *= 2;  // half full at most
      shard.mask = size - 1;
      shard.slots = SlotArray(size);
      std::uint32_t number = static_cast<std::uint32_t>(first[s]);
      for (std::uint64_t h : kept.hashes[s]) {
        std::size_t i = h & shard.mask;
        while (shard.slots[i].hash != 0) i = (i + 1) & shard.mask;
        shard.slots[i].hash = h;
        shard.slots[i].number = number;
        byNumber_[number++] = &shard.slots[i];
      }
    });
  }

  std::size_t size() const { return byNumber_.size(); }
  static constexpr long long kNotKept = -1, kOther = -2;

  // The number of `key`: kNotKept, or kOther for an n-gram that shares the
  // first hash of a kept one (counted apart). The first thread to meet a
  // kept n-gram stores its words in `keys`; they are read once every thread is done.
  long long Find(std::string_view key, KeyStore& keys) {
    std::uint64_t h = NgramHash(key);
    Shard& shard = shards_[ShardOf(h)];
    if (h == 0) h = 1;
    std::size_t i = h & shard.mask;
    for (;; i = (i + 1) & shard.mask) {
      if (shard.slots[i].hash == h) break;
      if (shard.slots[i].hash == 0) return kNotKept;
    }
    Slot& slot = shard.slots[i];
    std::uint64_t second = SecondNgramHash(key);
    if (second == 0) second = 1;
    std::uint64_t held = slot.second.load(std::memory_order_relaxed);
    if (held == 0 && slot.second.compare_exchange_strong(held, second, std::memory_order_relaxed)) {
      slot.length = static_cast<std::uint32_t>(key.size());
      slot.key.store(keys.Store(key), std::memory_order_release);
      held = second;
    }
    return held == second ? slot.number : kOther;
  }
  // The words of a kept n-gram that has been met. Its first finder may still
  // be storing them (in a later chunk than the one that asks): then a moment.
  std::string_view Key(std::uint32_t number) const {
    const Slot& slot = *byNumber_[number];
    const char* key;
    while (!(key = slot.key.load(std::memory_order_acquire))) std::this_thread::yield();
    return {key, slot.length};
  }
  std::uint32_t& Type(std::uint32_t number) { return byNumber_[number]->type; }

 private:
  struct Slot {
    std::uint64_t hash = 0;
    std::atomic<std::uint64_t> second{0};
    std::atomic<const char*> key{nullptr};
    std::uint32_t length = 0;
    std::uint32_t number = 0;
    std::uint32_t type = ~std::uint32_t{0};
  };
  // Slots in large pages: they are met at random, and a small page's table
  // entry would cost a second access.
  class SlotArray {
   public:
    SlotArray() = default;
    explicit SlotArray(std::size_t n) : n_(n), p_(static_cast<Slot*>(vp::AllocateLarge(n * sizeof(Slot)))) {
      for (std::size_t i = 0; i < n; ++i) new (p_ + i) Slot();
    }
    SlotArray(SlotArray&& o) noexcept : n_(std::exchange(o.n_, 0)), p_(std::exchange(o.p_, nullptr)) {}
    SlotArray& operator=(SlotArray&& o) noexcept {
      std::swap(n_, o.n_);
      std::swap(p_, o.p_);
      return *this;
    }
    ~SlotArray() {
      if (p_) vp::FreeLarge(p_, n_ * sizeof(Slot));
    }
    Slot& operator[](std::size_t i) { return p_[i]; }

   private:
    std::size_t n_ = 0;
    Slot* p_ = nullptr;
  };
  struct Shard {
    SlotArray slots;
    std::size_t mask = 0;
  };
  std::vector<Shard> shards_;
  std::vector<Slot*> byNumber_;
};

// A counting thread's own: the counts of the chunk it works on, by kept
// number, and the words of the kept n-grams it met first.
class ChunkCounts {
 public:
  void Add(std::uint32_t number) {
    if ((used_ + 1) * 2 > slots_.size()) Grow();
    const std::uint32_t key = number + 1;  // 0 marks an empty slot
    for (std::size_t i = Mix(number) & (slots_.size() - 1);; i = (i + 1) & (slots_.size() - 1)) {
      Slot& s = slots_[i];
      if (s.key == key) {
        ++s.count;
        return;
      }
      if (s.key == 0) {
        s = Slot{key, 1};
        ++used_;
        return;
      }
    }
  }
  // The counts so far, as a segment of `unit`, and none any more.
  void Take(long long unit, std::vector<Segment>& into) {
    if (used_ == 0) return;
    Segment& segment = into.emplace_back();
    segment.unit = unit;
    segment.counts.reserve(used_);
    for (Slot& s : slots_) {
      if (s.key == 0) continue;
      segment.counts.emplace_back(s.key - 1, s.count);
      s = Slot{0, 0};
    }
    used_ = 0;
  }
  KeyStore keys;

 private:
  struct Slot {
    std::uint32_t key, count;
  };
  static std::size_t Mix(std::uint32_t n) { return static_cast<std::size_t>(n * 0x9E3779B1u); }
  void Grow() {
    std::vector<Slot> slots(std::max<std::size_t>(slots_.size() * 2, 1 << 12), Slot{0, 0});
    for (const Slot& s : slots_) {
      if (s.key == 0) continue;
      std::size_t i = Mix(s.key - 1) & (slots.size() - 1);
      while (slots[i].key != 0) i = (i + 1) & (slots.size() - 1);
      slots[i] = s;
    }
    slots_.swap(slots);
  }
  std::vector<Slot> slots_;
  std::size_t used_ = 0;
};

// The counts of the units on this thread: two units are open at a time, for
// the n-grams across a chunk's edge may end in the unit after the chunk's first.
class UnitSums {
 public:
  UnitSums(Kepts& kept, UnitCounts& units, std::vector<std::string> names, std::vector<long long> sizes)
      : kept_(kept), units_(units), names_(std::move(names)), sizes_(std::move(sizes)) {
    for (auto& c : counts_) c.assign(kept.size(), 0);
  }
  void Add(long long unit, std::uint32_t number, long long n) {
    while (unit > open_ + 1) Close();
    const std::size_t at = static_cast<std::size_t>(unit % 2);
    if (counts_[at][number] == 0) touched_[at].push_back(number);
    counts_[at][number] += static_cast<std::int32_t>(n);
  }
  void AddOther(long long unit, std::string key) {
    while (unit > open_ + 1) Close();
    ++others_[unit % 2][std::move(key)];
  }
  void AddTokens(long long unit, long long n) {
    while (unit > open_ + 1) Close();
    tokens_[static_cast<std::size_t>(unit % 2)] += n;
  }
  // Closes every unit left.
  void Finish() {
    while (open_ < static_cast<long long>(names_.size())) Close();
  }

 private:
  // The older open unit into `units`.
  void Close() {
    const std::size_t at = static_cast<std::size_t>(open_ % 2);
    for (std::uint32_t number : touched_[at]) {
      std::uint32_t& type = kept_.Type(number);
      if (type == ~std::uint32_t{0}) {
        const std::string_view key = kept_.Key(number);
        type = units_.NewType(key, NgramHash(key));
      }
      units_.AddTo(type, counts_[at][number]);
      counts_[at][number] = 0;
    }
    touched_[at].clear();
    for (const auto& [key, n] : others_[at]) units_.Add(key, n);
    others_[at].clear();
    const auto u = static_cast<std::size_t>(open_);
    units_.EndUnit(names_[u], sizes_.empty() ? tokens_[at] : sizes_[u]);
    tokens_[at] = 0;
    ++open_;
  }

  Kepts& kept_;
  UnitCounts& units_;
  std::vector<std::string> names_;
  std::vector<long long> sizes_;  // of the parts; the texts' are counted
  long long open_ = 0;  // the older open unit; open_ + 1 is the other
  std::vector<std::int32_t> counts_[2];
  std::vector<std::uint32_t> touched_[2];
  std::map<std::string, long long> others_[2];
  long long tokens_[2] = {0, 0};
};

// The second pass: the kept n-grams counted exactly, per text or per part.
void SecondPass(const std::vector<std::string>& files, const std::vector<std::string>& names, const Reading& reading,
                const NgramOptions& o, const Kept& first, Kepts& kept, UnitCounts& units) {
  const bool byPart = o.parts > 0;
  const long long parts = o.parts, total = o.tokens;
  // Part p holds the words from floor(p * total / parts) on; an n-gram is in the part of its last word.
  auto partOf = [&](long long token) { return ((token + 1) * parts - 1) / total; };
  std::vector<std::string> unitNames = names;
  std::vector<long long> sizes;
  if (byPart) {
    unitNames.clear();
    for (long long p = 0; p < parts; ++p) {
      unitNames.push_back("part" + std::to_string(p + 1));
      sizes.push_back((p + 1) * total / parts - p * total / parts);
    }
  }
  UnitSums sums(kept, units, unitNames, sizes);
  std::vector<ChunkCounts> own(static_cast<std::size_t>(std::max(1, Workers(o.threads))) + 1);
  EachChunk(
      files, reading, o, &first.firstTokens,
      [&](int w, NgramWindow& window, Chunk& c) {
        ChunkCounts& mine = own[static_cast<std::size_t>(w)];
        c.segments.clear();
        c.others.clear();
        long long unit = byPart ? partOf(c.firstToken) : static_cast<long long>(c.file);
        ChunkNgrams(reading, c.text, window, o.max, c.edges, [&](std::string_view key) {
          if (byPart) {
            // The word the n-gram ends at is the chunk's last counted so far.
            const long long p = partOf(c.firstToken + c.edges.tokens - 1);
            if (p != unit) {
              mine.Take(unit, c.segments);
              unit = p;
            }
          }
          const long long number = kept.Find(key, mine.keys);
          if (number >= 0) {
            mine.Add(static_cast<std::uint32_t>(number));
          } else if (number == Kepts::kOther) {
            c.others.emplace_back(unit, std::string(key));
          }
        });
        mine.Take(unit, c.segments);
      },
      [&](std::string_view key, Chunk& c, std::size_t j) {
        const long long number = kept.Find(key, own.back().keys);
        const long long unit = byPart ? partOf(c.firstToken + static_cast<long long>(j)) : static_cast<long long>(c.file);
        if (number >= 0) sums.Add(unit, static_cast<std::uint32_t>(number), 1);
        if (number == Kepts::kOther) sums.AddOther(unit, std::string(key));
      },
      [&](Chunk& c) {
        if (!byPart) sums.AddTokens(static_cast<long long>(c.file), c.edges.tokens);
        // The chunk's own counts come after those across its edge, which end at its first words.
        for (const Segment& s : c.segments) {
          for (const auto& [number, n] : s.counts) sums.Add(s.unit, number, n);
        }
        for (auto& [unit, key] : c.others) sums.AddOther(unit, std::move(key));
      });
  sums.Finish();
}

}  // namespace

void CountNgrams(const std::vector<std::string>& files, const std::vector<std::string>& names,
                 const Reading& reading, const NgramOptions& options, NgramCounts& out) {
  const Kept first = FirstPass(files, reading, options);
  out.missingAtMost = first.missingAtMost;
  Kepts kept(first, options.threads);  // what the first pass kept, counted again exactly
  out.kept = kept.size();
  SecondPass(files, names, reading, options, first, kept, out.units);
}

}  // namespace words
