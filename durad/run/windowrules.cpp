/*
 * Turns a chosen name into a results file name and reads the typed list count.
 */
#include "durad/run/windowrules.h"

#include "common/files.h"
#include "common/encoding.h"
#include "durad/run/runview.h"

namespace durad {

std::string ResultsNameFromChoice(const std::string& chosen) {
  const std::string name = vp::ChangeExtension(chosen, ".txt");
  if (name.find("_durad.") != std::string::npos) return name;
  // With both steps, "my.notes.doc" becomes "my.notes.txt", then "my_durad.notes_durad.txt".
  return vp::ReplaceDotsInName(name, "_durad.");
}

std::string ChooseResultsFile(RunView& view, const std::string& chosen) {
  const std::string name = ResultsNameFromChoice(chosen);
  if (vp::Exists(name) && !view.Ask("File " + vp::DisplayName(name) + " exists. Overwrite?")) return {};
  view.ShowResultsName(name);
  return name;
}

std::string ParseListCount(const std::string& text, int& count) {
  // Text not starting with a digit is passed over without an error, while "12a" gets one.
  if (text.empty() || text[0] < '0' || text[0] > '9') return {};
  for (char c : text) {
    if (c < '0' || c > '9') return "'" + text + "' is not a valid integer value";
  }
  // Nine digits fit an int, so stoi cannot overflow: "12345678901" gives 123456789.
  count = std::stoi(text.substr(0, 9));
  return {};
}

}  // namespace durad
