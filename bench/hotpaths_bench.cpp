// The hot paths: scanner, store access, tree insertion, sorting, words' tree.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "durad/report/sort.h"
#include "durad/run/context.h"
#include "durad/run/run.h"
#include "common/wordrules.h"
#include "durad/scan/nextword.h"
#include "durad/scan/textpass.h"
#include "durad/store/forest.h"
#include "words/wordtypes.h"

namespace {

// Stands in for the window a RunContext needs: messages and progress lines are dropped, and every
// question is answered no, so a benchmark neither draws nor waits for anyone.
class NullWindow : public durad::RunView {
 public:
  int AddProgressLine(const std::string&) override { return 0; }
  int ProgressLineCount() const override { return 1; }
  std::string ProgressLine(int) const override { return {}; }
  void ReplaceProgressLine(int, const std::string&) override {}
  bool Ask(const std::string&) override { return false; }
  void Tell(const std::string&) override {}
};

// Words of realistic lengths in a Zipf-like order of frequency.
std::vector<std::string> Vocabulary(std::size_t n) {
  // The fixed seed gives the same words on every run, so timings can be compared. Words have 2 to
  // 10 letters and may repeat: there are only 676 of two letters.
  std::mt19937 rng(1);
  std::vector<std::string> words;
  words.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    std::string w;
    const int len = 2 + static_cast<int>(rng() % 9);
    for (int k = 0; k < len; ++k) w.push_back(static_cast<char>('A' + rng() % 26));
    words.push_back(w);
  }
  return words;
}

// Moves the whole process into a temporary folder for its lifetime, so files opened by relative
// name land there. Declare it before whatever uses such files: it is then destroyed after them.
struct ScratchDir {
  std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "vp_bench";
  ScratchDir() {
    std::filesystem::create_directories(dir);
    std::filesystem::current_path(dir);
  }
  ~ScratchDir() {
    // Leaves the folder before deleting it, so the process is never left in a working directory
    // that is gone.
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(dir);
  }
};

void BM_NextWord(benchmark::State& state) {
  const auto classes = vp::DefaultCharClasses(vp::DefaultClasses::Durad);
  const std::string line = "THE QUICK BROWN FOX, JUMPED OVER THE LAZY DOG'S WELL-KNOWN 1999 FENCE.";
  std::string word;
  for (auto _ : state) {
    // Starts over in every iteration; a position kept from the last one would leave nothing to
    // scan.
    std::size_t pos = 1;
    while (durad::NextWord(line, pos, word, classes, false)) benchmark::DoNotOptimize(word);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * line.size()));
}
BENCHMARK(BM_NextWord);

void BM_AddToWordList(benchmark::State& state) {
  ScratchDir scratch;
  NullWindow window;
  const auto vocab = Vocabulary(static_cast<std::size_t>(state.range(0)));
  std::mt19937 rng(2);
  for (auto _ : state) {
    // Making and opening the store is kept out of the measured time.
    state.PauseTiming();
    durad::RunContext run(window);
    run.words.store.OpenStore();
    run.state.fileNumber = 1;
    state.ResumeTiming();
    for (int i = 0; i < 200000; ++i) {
      // Frequent words often, rare words rarely.
      const std::size_t r = rng() % vocab.size();
      // Squaring favours low indexes: of 20,000 words, r = 10,000 picks 5,000, so half the draws
      // fall in the first quarter. The largest r, 19,999, picks 19,998, still within the
      // vocabulary.
      const std::string& w = vocab[(r * r) / vocab.size()];
      run.words.store.depth = 0;
      durad::addtowrdlist(run.words, durad::WordRootFor(run.words, w), w, run.words.forests.wordGrew, 1);
    }
    state.PauseTiming();
    run.words.store.CloseStore();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 200000);
}
BENCHMARK(BM_AddToWordList)->Arg(20000)->Unit(benchmark::kMillisecond);

// Sorting 300,000 nodes by frequency: the last 120,001 live in tree.dvp.
void BM_SortByFreq(benchmark::State& state) {
  ScratchDir scratch;
  NullWindow window;
  const auto n = static_cast<std::int32_t>(state.range(0));
  std::mt19937 rng(3);
  for (auto _ : state) {
    state.PauseTiming();
    durad::RunContext run(window);
    run.words.store.OpenStore();
    for (std::int32_t i = 1; i <= n; ++i) {
      durad::WordNode node = durad::BlankNode();
      node.setWord("W" + std::to_string(rng()));
      // Gives 2 to 100,001, heavily skewed: any divisor above 50,000 yields 2, so about half the
      // nodes tie and the sort meets many equal frequencies.
      node.freq = static_cast<std::int32_t>(1 + 100000 / (1 + rng() % 100000));
      node.list = durad::NoListNumber;
      run.words.store.nodecount = i;
      run.words.store.WriteNode(i, node);
    }
    durad::ReportRun report = run.reportRun();
    state.ResumeTiming();
    durad::SortStore(report);
    state.PauseTiming();
    // Set, not summed, and read from a store made in this iteration.
    state.counters["disk_reads"] = static_cast<double>(run.words.store.accesses.DiskReads);
    run.words.store.CloseStore();
    state.ResumeTiming();
  }
}
// One iteration is fixed, so the library does not repeat this long run to reach its minimum time.
BENCHMARK(BM_SortByFreq)->Arg(300000)->Unit(benchmark::kSecond)->Iterations(1);

void BM_WordsTreeInsert(benchmark::State& state) {
  const auto vocab = Vocabulary(50000);
  std::mt19937 rng(4);
  for (auto _ : state) {
    // Starts empty each time. With 50,000 words to draw from, at least 950,000 of the million
    // insertions repeat an earlier word.
    words::WordTypes tree;
    for (int i = 0; i < 1000000; ++i) {
      const std::size_t r = rng() % vocab.size();
      tree.Insert(vocab[(r * r) / vocab.size()]);
    }
    benchmark::DoNotOptimize(tree.TotalTypes());
  }
  state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(BM_WordsTreeInsert)->Unit(benchmark::kMillisecond);

// The words of real English (the bundled addresses, repeated to 8 MB) read by
// the input pass on one thread, without word rules (0) and with the default
// lists' rules (1): what the rules cost the reading.
void BM_ReadTextByRules(benchmark::State& state) {
  ScratchDir scratch;
  std::string text;
  // The working directory has already changed, so SOURCE_DIR must be an absolute path.
  for (const auto& entry : std::filesystem::directory_iterator(std::string(SOURCE_DIR) + "/examples/texts")) {
    std::ifstream in(entry.path(), std::ios::binary);
    text.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Adds whole copies until 8 MB is reached: a text of 3 MB ends at 9 MB. Without the check for an
  // empty text the loop would never end.
  std::string repeated;
  while (!text.empty() && repeated.size() < (8u << 20)) repeated += text;
  // The temporary stream closes at the end of this statement, so the file is complete before a
  // pass opens it.
  std::ofstream("t.txt", std::ios::binary) << repeated;
  std::vector<vp::RulesProblem> problems;
  // Built for both arguments, so both read with the same character classes and differ only in the
  // rules pointer. It must outlive the passes, which are given its address.
  const vp::WordReader reader(vp::LoadWordRulesFile(std::string(SOURCE_DIR) + "/lists/wordrules.txt", problems),
                              vp::DefaultCharClasses(vp::DefaultClasses::Durad), durad::kMaxWord);
  const bool ruled = state.range(0) == 1;
  long long words = 0;
  for (auto _ : state) {
    // Opening and closing the store is timed here, but alike for both arguments.
    durad::WordStore store;
    store.store.OpenStore();
    durad::TextPassOptions options;
    options.rules = ruled ? &reader : nullptr;
    durad::TextPass pass("t.txt", reader.listClasses(), options);
    words += pass.Count(store, [](long long) {}).words;
    store.store.CloseStore();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * repeated.size()));
  // Every iteration reads the same file, so the average is the word count of one pass.
  state.counters["words"] = static_cast<double>(words) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ReadTextByRules)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
