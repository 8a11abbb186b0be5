// What a words run needs of its front end: the window, the command line or a fake.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "common/encoding.h"
#include "common/pipeline.h"

namespace words {

enum class Buttons { Ok, Cancel, OkCancel };

// A finished run as a window shows it.
struct RunSummary {
  long long tokens = 0;
  long long types = 0;
  std::vector<std::pair<std::string, std::int32_t>> top;  // most frequent first; equal counts by word
  // The coverage curve: the share of the tokens (%) the `rank` most frequent types make.
  std::vector<double> rank, coverage;
  std::string resultsFile;
  std::string htmlFile;  // "" when none was written
};

class RunView {
 public:
  virtual ~RunView() = default;

  virtual int ProgressLineCount() const = 0;
  virtual void ClearProgress() = 0;
  virtual void AddProgressLine(const std::string& text) = 0;
  virtual void SetStatusText(const std::string& text) = 0;
  virtual void ShowResultsName(const std::string& text) = 0;
  // A message box with a confirmation mark; true when OK was pressed.
  virtual bool Ask(const std::string& message, Buttons buttons) = 0;

  virtual bool Alphabetically() const = 0;
  virtual bool ByFrequency() const = 0;
  virtual bool CsvFormat() const = 0;

  virtual std::size_t HeapInUse() const = 0;

  // How the texts are read, and how the results file is written.
  virtual vp::ReadEncoding TextEncoding() const { return vp::ReadEncoding::Auto; }
  // How frequency.txt is read.
  virtual vp::ReadEncoding ClassFileEncoding() const { return vp::ReadEncoding::Auto; }
  // A word rules file (wordrules.txt, docs/wordrules.md) the texts are read by; "": none.
  virtual std::string RulesFile() const { return {}; }
  virtual vp::OutputEncoding ResultsEncoding() const { return vp::OutputEncoding::Auto; }
  // Also write NAME_result.html.
  virtual bool HtmlReport() const { return false; }
  // A run's progress: input file `file` of `files` (from 1), `fraction` of it read.
  virtual void ShowProgress(int file, int files, double fraction) {
    (void)file;
    (void)files;
    (void)fraction;
  }
  // A run ended with its results written: a view that shows summaries gets one.
  virtual bool ShowsSummary() const { return false; }
  // How many of the most frequent types its summary holds (every one: SIZE_MAX).
  virtual std::size_t SummaryTypes() const { return 100; }
  virtual void ShowSummary(const RunSummary& summary) { (void)summary; }
  // How many threads read the texts.
  virtual int Threads() const { return vp::DefaultThreads(); }
  // Asked every 1,000 words: true stops the run, which then writes nothing.
  virtual bool CancelRequested() { return false; }
  // The input file `index` (from 0, of the chosen files) could not be read, for `reason`.
  virtual void MarkUnreadable(std::size_t index, const std::string& reason) {
    (void)index;
    (void)reason;
  }
};

}  // namespace words
