// words-cli --batch: a run of its own for each text.
#include <iostream>
#include <map>

#include "common/files.h"
#include "common/textio.h"
#include "words/cli_corpus.h"
#include "words/counting.h"

namespace words::cli {
namespace {

// The file name of `path` without its extension.
std::string Stem(const std::string& path) { return vp::ChangeExtension(vp::NamePart(path), ""); }

}  // namespace

// Refuses whatever it can before the first text is counted: 2 for a wrong use of -o or --table, 1
// for no texts, clashing names, an unusable folder or a refused overwrite. After that a run that
// fails doesn't stop the ones behind it.
int RunBatch(vp::AnswerPolicy policy, const ConsoleOptions& options, const CorpusOptions& corpus,
             const std::string& save, const std::vector<std::string>& texts) {
  std::string folder;
  if (!save.empty()) {
    // A name ending in a slash may be a folder still to be made; without the slash it has to exist
    // already, since it could as well be meant as a file.
    if (save.back() != '/' && !vp::IsDirectory(save)) {
      std::cerr << "words-cli: with --batch, -o names the folder the results go into, each named after its text: -o "
                << save << "/ (" << save << " is not a folder)\n";
      return 2;
    }
    folder = vp::WithTrailingSlash(save);
  }
  // The table's name is joined to the end of each text's own, so it can't carry a folder.
  if (!corpus.table.empty() && !vp::DirPart(corpus.table).empty()) {
    std::cerr << "words-cli: with --batch, --table names each text's table, beside its results: --table "
              << vp::NamePart(corpus.table) << "\n";
    return 2;
  }
  if (texts.empty()) {
    std::cerr << "No file selected, use the open option to select a file\n";
    return 1;
  }
  struct Job {
    std::string text, results, table;
  };
  std::vector<Job> jobs;
  std::map<std::string, std::string> byResults;  // what each name is written for
  for (const std::string& text : texts) {
    // With -o out/ and --table T.csv, texts/story.txt gives out/story_result.txt and
    // out/story_T.csv; without -o both go into texts/.
    Job job{text, (folder.empty() ? vp::DirPart(text) : folder) + ResultsNameFromChoice(vp::NamePart(text), options.csv), ""};
    if (!corpus.table.empty()) job.table = vp::DirPart(job.results) + Stem(text) + "_" + corpus.table;
    // Keyed by the resolved path, so that two spellings of one file meet. With -o out/,
    // a/story.txt and b/story.txt both come to out/story_result.txt, and the second would replace
    // the first.
    const std::string key = vp::ResolvedPath(job.results);
    if (const auto seen = byResults.find(key); seen != byResults.end()) {
      std::cerr << "words-cli: " << vp::DisplayName(seen->second) << " and " << vp::DisplayName(text) << " would both write "
                << vp::DisplayName(job.results) << "; put them in one run, or give them names of their own\n";
      return 1;
    }
    byResults[key] = text;
    jobs.push_back(job);
  }
  if (!folder.empty()) {
    try {
      // Made before the loop below asks FolderProblem about it, and only once the names are known
      // not to clash.
      vp::MakeFolders(folder);
    } catch (const vp::IoError& e) {
      std::cerr << "words-cli: " << vp::DisplayName(e.what()) << "\n";
      return 1;
    }
  }
  ConsoleView questions(policy, options);
  // Every question before any text is read; and every folder looked at.
  for (const Job& job : jobs) {
    const std::string dir = vp::DirPart(job.results).empty() ? "." : vp::DirPart(job.results);
    if (const std::string problem = vp::FolderProblem(dir); !problem.empty()) {
      questions.Finish();
      std::cerr << "words-cli: cannot write the results of " << vp::DisplayName(job.text) << ": folder "
                << vp::DisplayName(dir) << " " << problem << "\n";
      return 1;
    }
    // One refusal ends the whole batch, with no text counted yet.
    if (vp::Exists(job.results) && !questions.AskOverwrite("File " + vp::DisplayName(job.results) + " exists. Overwrite?")) {
      questions.Finish();
      return 1;
    }
  }
  questions.Finish();
  CorpusOptions shared = corpus;  // the reference, once counted, goes on to the next runs
  int done = 0;
  for (const Job& job : jobs) {
    WordsState state;
    state.StartDirectory = vp::CurrentDirWithSlash();
    state.ChosenFiles = {job.text};
    state.ResultsFileName = job.results;
    state.corpus = shared;
    state.corpus.table = job.table;
    ConsoleView view(policy, options);  // each run's progress from a memo of its own
    if (ProcessFiles(state, view)) ++done;
    view.Finish();
    // The state is new for each text, so the counted reference has to be carried over by hand.
    shared.counted = state.corpus.counted;
  }
  // Of three texts, three done give 0, one or two give 3, and none gives 1.
  if (done == static_cast<int>(jobs.size())) return 0;
  return done > 0 ? 3 : 1;
}

}  // namespace words::cli
