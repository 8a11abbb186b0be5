// The text pane's whole update at a pause, drawing included (offscreen): the
// profile, the figures, the table of words to teach and the coloured text,
// for typed texts of 1,000 to 20,000 words against the default lists.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <sstream>

#include "common/textio.h"
#include "durad/ui/live_text.h"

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

QString Typed(std::size_t words) {
  std::string text;
  std::size_t n = 0;
  for (const std::string& line : vp::ReadAllLines(kSource + "/examples/texts/sotu_1905_theodore_roosevelt.txt")) {
    std::istringstream in(line);
    for (std::string w; n < words && in >> w; ++n) text += w + ' ';
    text += '\n';
    if (n == words) break;
  }
  return QString::fromStdString(text);
}

void BM_PaneUpdate(benchmark::State& state) {
  durad::LiveText pane(Request, std::make_shared<durad::LiveProfiler>(), nullptr);
  pane.resize(1600, 900);
  pane.show();
  pane.Editor->setPlainText(Typed(static_cast<std::size_t>(state.range(0))));
  pane.Update();  // the lists are read at the first
  for (auto _ : state) {
    pane.Update();
    QCoreApplication::processEvents();  // and drawn
  }
}
BENCHMARK(BM_PaneUpdate)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
