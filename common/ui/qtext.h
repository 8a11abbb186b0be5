// Conversions between the programs' text (UTF-8) and what the windows show.
#pragma once

#include <QString>
#include <string>

namespace vp {

// Text of the files and words.
QString FromText(const std::string& text);
// A progress line or message of the run logic, file names included.
QString FromProgressText(const std::string& text);
// File names go to and come from the system's encoding.
std::string ToFileName(const QString& name);
QString FromFileName(const std::string& name);
// Text typed into a window, as the text the logic reads.
std::string ToProgressText(const QString& text);
// A message for a box: the program's line breaks (CR) become new lines.
QString MessageText(const std::string& bytes);

}  // namespace vp
