// A words run: counts the word types of the chosen files and writes the results.
#pragma once

#include <chrono>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "common/diversity.h"
#include "words/corpusoptions.h"
#include "words/keyness.h"
#include "words/ngrams.h"
#include "words/runview.h"
#include "words/unitcounts.h"
#include "words/wordtypes.h"

namespace words {

// The program state the window owns; it outlives runs.
struct WordsState {
  std::string StartDirectory;
  std::vector<std::string> ChosenFiles;
  std::string ResultsFileName;
  CorpusOptions corpus;  // the tables and analyses asked for beyond the word list
};

// Everything one run counts.
struct RunData {
  std::chrono::system_clock::time_point startTime;
  long long TotalTokens = 0;
  WordTypes types;
  FrequencyOrder byFrequency;
  bool unicodeRead = false;  // some text was read as Unicode
  // The lexical diversity of each text, for the HTML report; measured on a
  // thread of its own while the next text is read.
  struct TextDiversity {
    std::string name;
    long long tokens = 0;
    std::shared_future<std::optional<vp::Diversity>> measured;
  };
  std::vector<TextDiversity> diversity;
  // For the tidy table and the report's dispersion: the counts per text, or per equal part.
  std::optional<UnitCounts> units;
  std::optional<NgramCounts> ngrams;
  std::optional<Keywords> keywords;
  std::shared_ptr<const Reference> reference;
};

// One whole run; true when it ran to its end (the results file written). The
// view is then shown the run's summary.
bool ProcessFiles(WordsState& state, RunView& view);

// What a view shows of a run: the most frequent types and the coverage curve.
RunSummary Summarise(RunData& run, std::size_t topTypes = 100);

// The results file name made by the Save rule: "_result." and the format's extension.
std::string ResultsNameFromChoice(const std::string& chosen, bool csv);
// The extension rule of a run and of the CSV switch.
std::string WithResultsExtension(const std::string& name, bool csv);

// "dd/mm/yy hh:mm:ss " and "hh:mm:ss:zzz ".
std::string DateTimeText(std::chrono::system_clock::time_point t);
std::string ElapsedText(std::chrono::milliseconds elapsed);

}  // namespace words
