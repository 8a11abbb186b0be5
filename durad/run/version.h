// The version of durad, shown by the window and the command line.
#pragma once

namespace durad {

constexpr const char* kVersion = "1.32";

}  // namespace durad
