// A scripted stand-in for durad's main window: options, file list, memo and
// answers are set by the test, and everything shown is recorded.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "durad/run/options.h"

namespace testutil {

// Keeps the window's state in public containers that a test fills beforehand and reads afterwards.
// Nothing is drawn and no call waits for a person. Ask takes its replies from the front of one
// queue, so they must be queued in the order the questions come. File and line indices are used
// unchecked and must be in range.
class FakeWindow : public durad::MainWindowOptions {
 public:
  FakeWindow() {
    using durad::Option;
    // These seven options start on; one not listed here has no entry in the map and reads as off.
    for (Option o : {Option::Basewrd1_on, Option::Basewrd2_on, Option::Basewrd3_on, Option::Forms,
                     Option::Writenumbers, Option::others, Option::sortbyalpha}) {
      options[o] = true;
    }
  }

  bool OptionState(durad::Option box) const override {
    // Looked up with find, since operator[] would add an entry and cannot be used in a const
    // method.
    const auto it = options.find(box);
    return it != options.end() && it->second;
  }
  void SetOptionState(durad::Option box, bool checked) override { options[box] = checked; }
  std::vector<std::string> InputFiles() const override { return files; }
  // Later files move down by one: with index 1 of three removed, the old index 2 becomes 1.
  void DeleteInputFile(std::size_t index) override { files.erase(files.begin() + static_cast<long>(index)); }
  void ShowResultsName(const std::string& name) override { shownResults = name; }
  int AddProgressLine(const std::string& text) override {
    memo.push_back(text);
    // The index of the line just added, 0 for the first, as ReplaceProgressLine takes it.
    return static_cast<int>(memo.size()) - 1;
  }
  int ProgressLineCount() const override { return static_cast<int>(memo.size()); }
  std::string ProgressLine(int i) const override { return memo[static_cast<std::size_t>(i)]; }
  void ReplaceProgressLine(int i, const std::string& text) override { memo[static_cast<std::size_t>(i)] = text; }
  bool Ask(const std::string& text) override {
    questions.push_back(text);
    if (answers.empty()) return false;
    const bool a = answers.front();
    answers.pop_front();
    return a;
  }
  void Tell(const std::string& text) override { messages.push_back(text); }
  std::string ChooseFile(const std::string&, const std::string&) override { return chosenFile; }
  int KnownLists() const override { return knownLists; }

  std::map<durad::Option, bool> options;
  std::vector<std::string> files;
  std::vector<std::string> memo;
  std::vector<std::string> questions;
  std::vector<std::string> messages;
  std::deque<bool> answers;  // OK = true; Cancel once they run out
  std::string shownResults;
  std::string chosenFile;
  int knownLists = 0;  // "Learners know lists 1 to"
};

}  // namespace testutil
