/*
 * Turns what the user chose or typed into the run's results file name and list count.
 */
#include "durad/run/windowrules.h"

#include "common/files.h"
#include "durad/run/context.h"

namespace durad {

std::string ResultsNameFromChoice(const std::string& chosen) {
  const std::string name = vp::ChangeExtension(chosen, ".txt");
  // Choosing essay.doc gives essay_durad.txt; choosing that name again leaves it as it is.
  if (name.find("_durad.") != std::string::npos) return name;
  return vp::ReplaceDotsInName(name, "_durad.");
}

bool SetResultsFile(RunContext& run, const std::string& chosen) {
  const std::string name = ResultsNameFromChoice(chosen);
  if (vp::Exists(name) && !run.ui.Ask("File " + vp::DisplayName(name) + " exists. Overwrite?")) return false;
  run.state.resultsFileName = name;
  run.ui.ShowResultsName(name);
  return true;
}

std::string SetListCount(RunContext& run, const std::string& text) {
  // Empty text or a first character such as '-' is ignored without a message, while "4x" returns
  // one.
  if (text.empty() || text[0] < '0' || text[0] > '9') return {};
  for (char c : text) {
    if (c < '0' || c > '9') return "'" + text + "' is not a valid integer value";
  }
  // Nine digits fit an int, so stoi cannot overflow.
  run.state.listCount = std::stoi(text.substr(0, 9));
  return {};
}

}  // namespace durad
