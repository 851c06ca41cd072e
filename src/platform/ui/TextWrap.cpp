/*
 * Breaks text at spaces by measuring lines as they would really be rasterized. WrapText splits at
 * existing line breaks, keeps paragraphs that fit and fills the others word by word, asking
 * MeasureLine about each candidate line. MeasureLine remembers widths in a static map shared by
 * its callers.
 */
#include "platform/ui/TextWrap.h"

#include <map>
#include <tuple>

#include "platform/render/Image.h"

namespace rh {

int MeasureLine(const std::string& line, const TextStyle& style) {
  if (line.empty()) return 0;
  // Labels are measured again whenever they change; keep recent widths.
  using Key = std::tuple<std::string, int, std::string>;
  static std::map<Key, int> known;
  const Key key{style.font, style.pixelSize, line};
  if (auto it = known.find(key); it != known.end()) return it->second;
  TextStyle plain = style;
  // The outline is left out of both the measurement and the key, so styles that differ only in
  // outline share a width.
  plain.outlinePixels = 0;
  Image fill, outline;
  std::string error;
  // Failures are not remembered. WrapText sees -1 as fitting, since its limit is positive, and
  // leaves such text unbroken.
  if (!RasterizeText(line, plain, fill, outline, error)) return -1;
  if (known.size() > 4096) known.clear();
  known[key] = fill.width;
  return fill.width;
}

std::string WrapText(const std::string& text, const TextStyle& style, int maxWidth) {
  if (maxWidth <= 0) return text;
  std::string out;
  size_t start = 0;
  // With <=, text that ends in '\n' gets one more round with an empty paragraph before the loop
  // breaks.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string para = text.substr(start, end - start);
    if (MeasureLine(para, style) <= maxWidth) {
      out += para;
    } else {
      // Greedy: add words while the line still fits.
      std::string line;
      size_t i = 0;
      while (i < para.size()) {
        size_t j = para.find(' ', i);
        if (j == std::string::npos) j = para.size();
        const std::string word = para.substr(i, j - i);
        const std::string candidate = line.empty() ? word : line + " " + word;
        if (!line.empty() && MeasureLine(candidate, style) > maxWidth) {
          out += line + "\n";
          line = word;
        } else {
          line = candidate;
        }
        i = j + 1;
      }
      out += line;
    }
    if (end == text.size()) break;
    out += "\n";
    start = end + 1;
  }
  return out;
}

}  // namespace rh
