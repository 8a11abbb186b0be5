// The command line's stand-in for durad's main window.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "common/console.h"
#include "durad/run/options.h"

namespace durad {

// Answers from memory what a run asks of a main window: option boxes, input files, encodings,
// threads and learner settings. The caller fills these through the setters and AddInputFile before
// the run reads them back through the overrides. Log lines are kept in memo_ and printed as they
// arrive, while questions and messages go through questions_ under the answer policy.
class ConsoleWindow : public MainWindowOptions {
 public:
  explicit ConsoleWindow(vp::AnswerPolicy policy);

  // A box with no entry in options_ reads as unchecked.
  bool OptionState(Option box) const override;
  void SetOptionState(Option box, bool checked) override { options_[box] = checked; }
  std::vector<std::string> InputFiles() const override { return files_; }
  // An index past the end is ignored; after a deletion the later files move down by one.
  void DeleteInputFile(std::size_t index) override;
  void ShowResultsName(const std::string&) override {}
  int AddProgressLine(const std::string& text) override;
  int ProgressLineCount() const override { return static_cast<int>(memo_.size()); }
  // The index is not checked: it must be from 0 to ProgressLineCount() - 1.
  std::string ProgressLine(int index) const override { return memo_[static_cast<std::size_t>(index)]; }
  // When the last line only grows, as from "Reading" to "Reading 50", just " 50" is printed; any
  // other change prints the whole text as a new line.
  void ReplaceProgressLine(int index, const std::string& text) override;
  bool Ask(const std::string& text) override { return questions_.Ask(text); }
  void Tell(const std::string& text) override { questions_.Tell(text); }
  // Holds for one line: the next AddProgressLine clears it, whatever that line says.
  void NextLineRecordsTold() override { recordFollows_ = true; }
  // Asks nobody: returns the name given beforehand to SetChosenFile, empty if there was none.
  std::string ChooseFile(const std::string&, const std::string&) override { return chosenFile_; }
  vp::ReadEncoding TextEncoding() const override { return textEncoding_; }
  vp::ReadEncoding ListEncoding() const override { return listEncoding_; }
  vp::OutputEncoding ResultsEncoding() const override { return resultsEncoding_; }
  int Threads() const override { return threads_; }
  void SetThreads(int threads) { threads_ = threads; }
  std::string BatchResultsFolder() const override { return batchFolder_; }
  void SetBatchResultsFolder(const std::string& folder) { batchFolder_ = folder; }
  int KnownLists() const override { return knownLists_; }
  bool NamesKnown() const override { return namesKnown_; }
  void SetLearners(int knownLists, bool namesKnown) {
    knownLists_ = knownLists;
    namesKnown_ = namesKnown;
  }

  void AddInputFile(const std::string& name) { files_.push_back(name); }
  void SetChosenFile(const std::string& name) { chosenFile_ = name; }
  void SetEncodings(vp::ReadEncoding text, vp::ReadEncoding lists, vp::OutputEncoding results) {
    textEncoding_ = text;
    listEncoding_ = lists;
    resultsEncoding_ = results;
  }
  void FinishOutput() { printer_.Finish(); }
  bool cancelled() const { return questions_.cancelled(); }

 private:
  // The next progress line records the message just told on standard error:
  // its ERROR line need not say it again there.
  bool recordFollows_ = false;
  std::map<Option, bool> options_;
  std::vector<std::string> files_;
  // A line's position here is the index AddProgressLine returned, so lines are replaced in place
  // and not removed.
  std::vector<std::string> memo_;
  std::string chosenFile_;
  std::string batchFolder_;
  vp::ReadEncoding textEncoding_ = vp::ReadEncoding::Auto;
  vp::ReadEncoding listEncoding_ = vp::ReadEncoding::Auto;
  int threads_ = vp::DefaultThreads();
  int knownLists_ = 0;
  bool namesKnown_ = true;
  vp::OutputEncoding resultsEncoding_ = vp::OutputEncoding::Auto;
  vp::ConsoleQuestions questions_;
  vp::ProgressPrinter printer_;
};

}  // namespace durad
