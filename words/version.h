// The version of words, shown by the window and the command line.
#pragma once

namespace words {

constexpr const char* kVersion = "1.34";

}  // namespace words
