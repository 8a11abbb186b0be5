// Conversions between the programs' 8-bit text and what the windows show.
#pragma once

#include <QString>
#include <string>

namespace vp {

// Text of the files and words: Windows-1252.
QString FromWindows1252(const std::string& bytes);
// A progress line or message of the run logic: Windows-1252, file names included.
QString FromProgressText(const std::string& bytes);
// File names go to and come from the system's encoding.
std::string ToFileName(const QString& name);
QString FromFileName(const std::string& name);
// Text typed into a window, as the 8-bit text the logic reads (a character
// Windows-1252 lacks becomes '?').
std::string ToProgressText(const QString& text);
// A message for a box: the program's line breaks (CR) become new lines.
QString MessageText(const std::string& bytes);

}  // namespace vp
