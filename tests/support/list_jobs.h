// Changes of five small lists, for the tests that stop a change midway: a
// profile that updates them, a move of families from one to another, a
// headword list made from one, lists made from a corpus over them and the
// undo of the last change. Each runs in the current folder with a scripted
// window, on the lists of the run's startDir.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "durad/basewords/makelists.h"
#include "durad/basewords/tools.h"
#include "durad/run/context.h"
#include "durad/run/run.h"
#include "tests/support/fake_view.h"
#include "tests/support/testutil.h"

namespace testutil {

// The lists before the change, and a text that uses a word of each.
inline const std::map<std::string, std::string> kFiveLists = {
    {"BASEWRD1.txt", "THE 1\r\n"}, {"BASEWRD2.txt", "CAT 2\r\n"}, {"BASEWRD3.txt", "SAT 0\r\n"},
    {"BASEWRD4.txt", "ON 5\r\n"},  {"BASEWRD5.txt", "MAT 0\r\n"},
};
inline void FillFiveLists(const std::string& dir) {
  for (const auto& [name, bytes] : kFiveLists) WriteFile(dir + "/" + name, bytes);
  WriteFile(dir + "/t.txt", "the cat sat on the mat\n");
}

using ListJob = void (*)(durad::RunContext&, FakeView&);

// A profile of `inputs` against the five lists of the run's folder, with `settings`.
inline durad::RunResult ProfileFiveLists(const durad::RunContext& run, FakeView& window, durad::RunSettings settings,
                                         std::vector<std::string> inputs = {"t.txt"}) {
  durad::RunRequest request;
  durad::SettleSettings(settings);
  request.settings = settings;
  request.inputs = std::move(inputs);
  request.listsFolder = run.state.startDir;
  request.listCount = 5;
  request.resultsFile = "out_durad.txt";
  return durad::RunProfile(request, window);
}

// A profile that adds its counts to the five lists.
inline void UpdateFiveLists(durad::RunContext& run, FakeView& window) {
  durad::RunSettings s;
  s.updateBasewords = true;
  ProfileFiveLists(run, window, s);
}

// The same, with the HTML report and the CSV tables beside the results.
inline void UpdateFiveListsWithReports(durad::RunContext& run, FakeView& window) {
  durad::RunSettings s;
  s.updateBasewords = s.htmlReport = s.csvTable = true;
  ProfileFiveLists(run, window, s);
}

// The families of list 4 used more than never go to list 5.
inline void MoveFamilies(durad::RunContext& run, FakeView& window) {
  window.answers = {true};
  durad::MoveCopyRequest request;
  request.from = "BASEWRD4";
  request.to = "BASEWRD5";
  request.test = durad::CountTest::Greater;
  durad::MoveCopyBasewords(run.lists(), request, run.confirm());
}

// A headword list of list 1: one new file, no list changed.
inline void Headwords(durad::RunContext& run, FakeView&) { durad::MakeHeadwordList(run.lists(), "BASEWRD1", "headwords"); }

// The texts of UpdateWithMarkedTexts, for the folder it runs in.
inline void FillTwoTexts(const std::string& dir) {
  WriteFile(dir + "/t.txt", "the cat sat\n");
  WriteFile(dir + "/u.txt", "the mat on the mat\n");
}

// A profile of two texts that adds its counts to the five lists, with every
// report and the marked texts, each replacing its earlier copy.
inline void UpdateWithMarkedTexts(durad::RunContext& run, FakeView& window) {
  durad::RunSettings s;
  s.updateBasewords = s.htmlReport = s.csvTable = s.markTexts = s.overwriteMarked = true;
  window.answers = {true, true, true, true};
  ProfileFiveLists(run, window, s, {"t.txt", "u.txt"});
}

// The corpus MakeTwoLists reads, in the folder it runs in.
inline void FillCorpus(const std::string& dir) { WriteFile(dir + "/corpus.txt", "the cat sat on the mat and the dog sat too\n"); }

// Two lists of two families each and their README made from the corpus,
// over whatever set the folder held: lists 3 and up of that set go.
inline void MakeTwoLists(durad::RunContext& run, FakeView&) {
  durad::MakeListsRequest request;
  request.from = {"corpus.txt"};  // as the README names it: the same in every folder
  request.size = 2;
  request.bands = 2;
  request.to = run.state.startDir;
  request.date = "2027-01-01";
  request.confirm = [](const std::string&) { return true; };
  durad::MakeListsFromCorpus(request, run.classes, [](const std::string&) {});
}

// The last change of the lists undone, the question answered yes. Throws
// when there was none to undo.
inline void UndoLastChange(durad::RunContext& run, FakeView&) {
  if (!durad::UndoLastListChange(run.lists(), [](const std::string&) { return true; })) {
    throw std::runtime_error("nothing was undone");
  }
}

}  // namespace testutil
