/*
 * Turns a string into white glyph images through SDL_ttf. RasterizeText resolves the font name to
 * a file, takes an open font from a cache, renders the text to an SDL surface and copies that into
 * an Image. With an outline it renders a second time with an outlined font and lines both results
 * up. The name table, the started library and the open fonts are function-local statics that stay
 * for the whole run.
 */
#include "platform/render/TextRaster.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <tuple>

namespace rh {

namespace {

std::map<std::string, std::string>& FontFiles() {
  static std::map<std::string, std::string> files;
  return files;
}

std::string FirstExisting(std::initializer_list<const char*> paths) {
  std::error_code ec;
  for (const char* p : paths)
    if (std::filesystem::exists(p, ec)) return p;
  return "";
}

bool InitTtf(std::string& error) {
  // The start is tried once; its result is kept, so after a failure each later call fails too.
  static bool ok = TTF_WasInit() || TTF_Init() == 0;
  if (!ok) error = std::string("cannot start the text renderer: ") + TTF_GetError();
  return ok;
}

// Open fonts by (file, size, outline); a handful of sizes are used, so they stay open.
TTF_Font* OpenFont(const std::string& path, int size, int outline, TextAlignment align, std::string& error) {
  struct Close {
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
  };
  static std::map<std::tuple<std::string, int, int>, std::unique_ptr<TTF_Font, Close>> open;
  const auto key = std::make_tuple(path, size, outline);
  // This inserts an empty slot for a new key. If the font can't be opened the slot is erased
  // again, so a later call retries.
  auto& slot = open[key];
  if (!slot) {
    slot.reset(TTF_OpenFont(path.c_str(), size));
    if (!slot) {
      error = "cannot open font " + path + ": " + TTF_GetError();
      open.erase(key);
      return nullptr;
    }
    // The outline is a setting of the font object, which is why it belongs to the key: plain and
    // outlined glyphs of one size need two open fonts.
    TTF_SetFontOutline(slot.get(), outline);
    TTF_SetFontHinting(slot.get(), TTF_HINTING_LIGHT);
  }
  TTF_Font* f = slot.get();
  // Alignment is not part of the key, so it is set on every call; a cached font may still carry
  // that of the previous text.
  TTF_SetFontWrappedAlign(f, align == TextAlignment::Left    ? TTF_WRAPPED_ALIGN_LEFT
                             : align == TextAlignment::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                             : TTF_WRAPPED_ALIGN_CENTER);
  return f;
}

// Copies a rendered surface into an RGBA image at (dx, dy).
void Blit(SDL_Surface* s, Image& into, int dx, int dy) {
  // RGBA32 means the bytes R, G, B, A in memory on either byte order, so rows can be copied as
  // they are. Pixels are overwritten, not blended.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return;
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    const int ty = y + dy;
    if (ty < 0 || ty >= into.height) continue;
    // Rows are stepped by pitch because a surface may pad them beyond width times 4.
    const uint8_t* row = static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch);
    // Clips the columns to the target: with dx = -3 the copy starts at source column 3 and lands
    // in column 0.
    const int x0 = std::max(0, -dx), x1 = std::min(rgba->w, into.width - dx);
    if (x1 > x0) std::memcpy(into.pixel(x0 + dx, ty), row + size_t(x0) * 4, size_t(x1 - x0) * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
}

// The plain call does not break lines, so text with '\n' takes the wrapped one; a wrap width of 0
// breaks at newlines only. The caller frees the surface.
SDL_Surface* Render(TTF_Font* f, const std::string& text) {
  const SDL_Color white{255, 255, 255, 255};
  return text.find('\n') == std::string::npos ? TTF_RenderUTF8_Blended(f, text.c_str(), white)
                                              : TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, 0);
}

}  // namespace

void Fonts::Register(const std::string& name, const std::string& path) { FontFiles()[name] = path; }

std::string Fonts::PathOf(const std::string& name) {
  // A registered path comes before the environment variable and the system fonts. It is returned
  // without checking that the file exists, so a bad one shows up when the font is opened.
  auto it = FontFiles().find(name.empty() ? "default" : name);
  if (it != FontFiles().end()) return it->second;
  if (name.empty() || name == "default") {
    if (const char* env = std::getenv("ROLLHOME_FONT"); env && *env) return env;
    return FirstExisting({"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                          "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"});
  }
  if (name == "regular") return FirstExisting({"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"});
  return "";
}

bool RasterizeText(const std::string& text, const TextStyle& style, Image& fill, Image& outline, std::string& error) {
  fill = Image();
  outline = Image();
  if (text.empty()) return true;
  if (!InitTtf(error)) return false;
  const std::string path = Fonts::PathOf(style.font);
  if (path.empty()) {
    error = "no font file for '" + style.font + "'";
    return false;
  }
  // The limits apply here, whatever the caller asks: a pixelSize of 1000 renders at 512.
  const int size = std::clamp(style.pixelSize, 2, 512);
  const int out = std::clamp(style.outlinePixels, 0, 64);
  TTF_Font* font = OpenFont(path, size, 0, style.alignment, error);
  if (!font) return false;
  SDL_Surface* glyphs = Render(font, text);
  if (!glyphs) {
    error = std::string("cannot render text: ") + TTF_GetError();
    return false;
  }
  if (out == 0) {
    fill = Image(glyphs->w, glyphs->h);
    Blit(glyphs, fill, 0, 0);
    SDL_FreeSurface(glyphs);
    return true;
  }
  TTF_Font* outlined = OpenFont(path, size, out, style.alignment, error);
  SDL_Surface* ring = outlined ? Render(outlined, text) : nullptr;
  // If the outlined font did not open, OpenFont has already set the error; only a failed render
  // needs a message here. The glyph surface is still owned and must be freed.
  if (!ring) {
    SDL_FreeSurface(glyphs);
    if (error.empty()) error = std::string("cannot render text outline: ") + TTF_GetError();
    return false;
  }
  // The outlined glyphs are larger by the outline on every side.
  fill = Image(ring->w, ring->h);
  outline = Image(ring->w, ring->h);
  Blit(ring, outline, 0, 0);
  // Shifted by the outline width so the glyphs sit inside their ring: with out = 3 their pixel (0,
  // 0) lands at (3, 3).
  Blit(glyphs, fill, out, out);
  SDL_FreeSurface(ring);
  SDL_FreeSurface(glyphs);
  return true;
}

}  // namespace rh
