#include "platform/render/SdlBackend.h"

#include <SDL.h>

#include <cstddef>
#include <cstring>

namespace rh {

static_assert(sizeof(Vertex) == sizeof(SDL_Vertex), "Vertex must match SDL_Vertex");
static_assert(offsetof(Vertex, r) == offsetof(SDL_Vertex, color), "Vertex must match SDL_Vertex");
static_assert(offsetof(Vertex, u) == offsetof(SDL_Vertex, tex_coord), "Vertex must match SDL_Vertex");

namespace {
uint8_t To8(float f) { return uint8_t(std::lround(Clamp01(f) * 255.0f)); }
}  // namespace

SdlRendererBackend::~SdlRendererBackend() { ReleaseAll(); }

void SdlRendererBackend::Attach(SDL_Renderer* renderer, bool smoothScaling) {
  ReleaseAll();
  renderer_ = renderer;
  smooth_ = smoothScaling;
  if (renderer_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRendererBackend::ReleaseAll() {
  for (Slot& s : slots_)
    if (s.texture) SDL_DestroyTexture(s.texture);
  slots_.clear();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
}

int SdlRendererBackend::width() const {
  int w = 0, h = 0;
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
  return w;
}

int SdlRendererBackend::height() const {
  int w = 0, h = 0;
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
  return h;
}

size_t SdlRendererBackend::textureCount() const {
  size_t n = 0;
  for (const Slot& s : slots_) n += s.texture != nullptr;
  return n;
}

void SdlRendererBackend::BeginFrame() {
  for (Slot& s : slots_) {
    if (s.texture && s.owner.expired()) {
      SDL_DestroyTexture(s.texture);
      s = Slot{};
    }
  }
}

SDL_Texture* SdlRendererBackend::Resolve(const TextureData& t) {
  const uint32_t serial = t.serial();
  if (serial >= slots_.size()) slots_.resize(serial + 1);
  Slot& s = slots_[serial];
  // A reused serial: the old texture is gone, this is a new one.
  if (s.texture && (s.raw != &t || s.owner.expired())) {
    SDL_DestroyTexture(s.texture);
    s = Slot{};
  }
  if (!s.texture) {
    const Image& img = t.image();
    if (img.empty()) return nullptr;
    SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, img.width,
                                         img.height);
    if (!tex) return nullptr;
    SDL_UpdateTexture(tex, nullptr, img.rgba.data(), img.width * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    // Linear filtering is free on a GPU; the software rasteriser is much faster without it.
    SDL_SetTextureScaleMode(tex, smooth_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    s.texture = tex;
    s.raw = &t;
    s.owner = t.weak_from_this();
  }
  return s.texture;
}

void SdlRendererBackend::Clear(const Color& c) {
  SDL_SetRenderDrawColor(renderer_, To8(c.r), To8(c.g), To8(c.b), To8(c.a));
  SDL_RenderClear(renderer_);
}

void SdlRendererBackend::DrawTriangles(const TextureData* texture, const Vertex* vertices, int vertexCount,
                                       const int* indices, int indexCount) {
  if (!renderer_ || vertexCount <= 0) return;
  SDL_Texture* tex = texture ? Resolve(*texture) : nullptr;
  SDL_RenderGeometry(renderer_, tex, reinterpret_cast<const SDL_Vertex*>(vertices), vertexCount, indices,
                     indexCount);
}

void SdlRendererBackend::SetClipRect(const Rect* pixels) {
  if (!pixels) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  SDL_Rect r{int(std::floor(pixels->x)), int(std::floor(pixels->y)), int(std::ceil(pixels->width)),
             int(std::ceil(pixels->height))};
  SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRendererBackend::Present() {
  if (renderer_) SDL_RenderPresent(renderer_);
}

bool SdlRendererBackend::ReadPixels(Image& out) {
  if (!renderer_) return false;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  if (w <= 0 || h <= 0) return false;
  out = Image(w, h);
  return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), w * 4) == 0;
}

std::unique_ptr<SdlBackend> SdlBackend::Create(SDL_Window* window, std::string& error) {
  SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!r) {
    error = std::string("cannot create a renderer: ") + SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<SdlBackend> b(new SdlBackend());
  b->Attach(r, true);
  return b;
}

SdlBackend::~SdlBackend() { ReleaseAll(); }

std::unique_ptr<SoftwareBackend> SoftwareBackend::Create(int width, int height, std::string& error) {
  std::unique_ptr<SoftwareBackend> b(new SoftwareBackend());
  if (!b->Resize(width, height, error)) return nullptr;
  return b;
}

bool SoftwareBackend::Resize(int width, int height, std::string& error) {
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
    error = "bad output size " + std::to_string(width) + "x" + std::to_string(height);
    return false;
  }
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) {
    error = std::string("cannot make a surface: ") + SDL_GetError();
    return false;
  }
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
  if (!r) {
    error = std::string("cannot make a software renderer: ") + SDL_GetError();
    SDL_FreeSurface(s);
    return false;
  }
  ReleaseAll();
  if (surface_) SDL_FreeSurface(surface_);
  surface_ = s;
  Attach(r, false);
  return true;
}

SoftwareBackend::~SoftwareBackend() {
  ReleaseAll();
  if (surface_) SDL_FreeSurface(surface_);
}

std::vector<uint8_t> ReadFramePng(RenderBackend& backend) {
  Image img;
  if (!backend.ReadPixels(img)) return {};
  return EncodePng(img);
}

}  // namespace rh
