#pragma once
// Breaks text into lines no wider than a number of pixels, at spaces, keeping the author's
// own line breaks. A word longer than a line stays whole on a line of its own.
#include <string>

#include "platform/render/TextRaster.h"

namespace rh {

// Width in pixels of one line drawn in `style` (0 for an empty line, -1 on failure).
int MeasureLine(const std::string& line, const TextStyle& style);
// `text` with '\n' put in so each line fits `maxWidth` pixels.
std::string WrapText(const std::string& text, const TextStyle& style, int maxWidth);

}  // namespace rh
