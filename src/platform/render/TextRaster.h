#pragma once
// Text to pixels with SDL2_ttf: UTF-8, several lines (split at '\n'), white glyphs so the
// renderer can tint them, an optional outline image of the same size.
#include <string>

#include "platform/render/Image.h"
#include "platform/scene/Registry.h"

namespace rh {

enum class TextAlignment { Left, Center, Right };
enum class TextVerticalAlignment { Top, Middle, Bottom };

template <>
struct EnumNames<TextAlignment> {
  static const std::vector<std::pair<const char*, TextAlignment>>& Get() {
    static const std::vector<std::pair<const char*, TextAlignment>> names = {
        {"Left", TextAlignment::Left}, {"Center", TextAlignment::Center}, {"Right", TextAlignment::Right}};
    return names;
  }
};
template <>
struct EnumNames<TextVerticalAlignment> {
  static const std::vector<std::pair<const char*, TextVerticalAlignment>>& Get() {
    static const std::vector<std::pair<const char*, TextVerticalAlignment>> names = {
        {"Top", TextVerticalAlignment::Top}, {"Middle", TextVerticalAlignment::Middle},
        {"Bottom", TextVerticalAlignment::Bottom}};
    return names;
  }
};

// Font files by name. "default" (bold sans) and "regular" are found among the system's
// DejaVu fonts (fonts-dejavu-core) unless registered otherwise; ROLLHOME_FONT overrides
// "default".
class Fonts {
 public:
  static void Register(const std::string& name, const std::string& path);
  // The file of a font name; "" when unknown or missing.
  static std::string PathOf(const std::string& name);
};

struct TextStyle {
  std::string font = "default";
  int pixelSize = 32;       // em size in pixels
  int outlinePixels = 0;
  TextAlignment alignment = TextAlignment::Center;  // of the lines among themselves
};

// Renders `text`. `fill` gets the glyphs; when the style has an outline, `outline` gets the
// outline, and both images have the same size with the glyphs in place over it. Empty text
// gives empty images and true.
bool RasterizeText(const std::string& text, const TextStyle& style, Image& fill, Image& outline, std::string& error);

}  // namespace rh
