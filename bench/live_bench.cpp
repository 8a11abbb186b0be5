// The text pane's update: the profile of a typed text against the default
// lists (12 lists, word rules, a dictionary), the words to teach and the
// marks of its words, for texts of 1,000 to 20,000 words; and reading the lists,
// which the pane does once.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "common/textio.h"
#include "durad/run/livemarks.h"
#include "durad/run/liveprofile.h"

namespace {

const std::string kSource = SOURCE_DIR;

durad::RunRequest Request() {
  durad::RunRequest r;
  r.settings.showsProfile = true;
  r.settings.knownLists = 3;
  durad::SettleSettings(r.settings);
  r.listsFolder = kSource + "/lists/";
  r.listCount = 12;
  return r;
}

// The first `words` words of a State of the Union address, in its lines.
std::string Typed(std::size_t words) {
  std::string text;
  std::size_t n = 0;
  for (const std::string& line : vp::ReadAllLines(kSource + "/examples/texts/sotu_1905_theodore_roosevelt.txt")) {
    std::istringstream in(line);
    for (std::string w; n < words && in >> w; ++n) text += w + ' ';
    text += '\n';
    if (n == words) break;
  }
  return text;
}

void BM_ReadLists(benchmark::State& state) {
  for (auto _ : state) {
    durad::LiveProfiler live;
    live.Follow(Request());
    benchmark::DoNotOptimize(live.ready());
  }
}
BENCHMARK(BM_ReadLists)->Unit(benchmark::kMillisecond);

// Whether the lists changed: asked at every pause.
void BM_FollowUnchanged(benchmark::State& state) {
  durad::LiveProfiler live;
  const durad::RunRequest request = Request();
  live.Follow(request);
  for (auto _ : state) benchmark::DoNotOptimize(live.Follow(request));
}
BENCHMARK(BM_FollowUnchanged)->Unit(benchmark::kMicrosecond);

void BM_Profile(benchmark::State& state) {
  durad::LiveProfiler live;
  live.Follow(Request());
  const std::string text = Typed(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(live.Profile(text));
}
BENCHMARK(BM_Profile)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

// All the pane works out at a pause but drawing it: the lists looked at, the
// profile with its words to teach, and the marks of every word of the text.
void BM_Update(benchmark::State& state) {
  durad::LiveProfiler live;
  const durad::RunRequest request = Request();
  live.Follow(request);
  const std::string text = Typed(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    live.Follow(request);
    const durad::LiveProfile p = live.Profile(text);
    std::size_t marked = 0;
    for (std::size_t at = 0; at < text.size();) {
      std::size_t end = text.find('\n', at);
      if (end == std::string::npos) end = text.size();
      marked += durad::MarkLine(*p.profile, 0, std::string_view(text).substr(at, end - at), p.classes).size();
      at = end + 1;
    }
    benchmark::DoNotOptimize(marked);
  }
}
BENCHMARK(BM_Update)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
