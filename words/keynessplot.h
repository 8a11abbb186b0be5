// The keyness plot of the HTML report: the keywords of largest G2 that the
// target uses more (to the right) and less (to the left) than the
// reference, each a bar as long as its Log Ratio, as SVG.
#pragma once

#include <cstddef>
#include <string>

#include "words/keyness.h"

namespace words {

// At most `each` bars a side.
std::string KeynessPlot(const Keywords& keywords, std::size_t each = 25);

}  // namespace words
