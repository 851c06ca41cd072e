/*
 * Puts triangle batches on screen or into memory in two ways. The SDL_Renderer path uploads a
 * texture on its first draw, caches it in a slot indexed by serial, and drops slots at the start
 * of a frame once their owner has died or a new scene has left them unused. The memory path only
 * records clears and triangles; Finish later draws them in bands of rows on the worker threads,
 * and Present, BeginFrame and ReadPixels all go through it. Queued triangles point straight at
 * texture pixels, so the queue holds references to those textures until it is drawn or dropped.
 */
#include "platform/render/SdlBackend.h"

#include "platform/render/RasterBand.h"

#include <SDL.h>

#include <cstddef>
#include <cstring>
#include <thread>

namespace rh {

// DrawTriangles casts a Vertex array straight to SDL_Vertex, so a layout that drifts apart must
// stop the build.
static_assert(sizeof(Vertex) == sizeof(SDL_Vertex), "Vertex must match SDL_Vertex");
static_assert(offsetof(Vertex, r) == offsetof(SDL_Vertex, color), "Vertex must match SDL_Vertex");
static_assert(offsetof(Vertex, u) == offsetof(SDL_Vertex, tex_coord), "Vertex must match SDL_Vertex");

namespace {
constexpr int kBandRows = 32;
// Frames after a scene switch before the pages it has not used are let go: the new scene has
// drawn what it shows by then (and the old one has faded out).
constexpr int kSceneSettleFrames = 30;

// Rounds to the nearest step instead of cutting off: 0.5 gives 127.5, stored as 128.
uint8_t To8(float f) { return uint8_t(std::lround(Clamp01(f) * 255.0f)); }
}  // namespace

SdlRendererBackend::~SdlRendererBackend() { ReleaseAll(); }

// Cached textures belong to the renderer that made them, so they go before a new one is taken on.
void SdlRendererBackend::Attach(SDL_Renderer* renderer) {
  ReleaseAll();
  renderer_ = renderer;
  if (renderer_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// Textures go first: SDL_DestroyRenderer frees the textures of its renderer, and destroying them
// afterwards would use dead pointers. A second call finds no slots and a null renderer, and does
// nothing.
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
    // The slot is emptied but not erased, because its position is the serial.
    if (s.texture && s.owner.expired()) {
      SDL_DestroyTexture(s.texture);
      s = Slot{};
    }
  }
  const uint32_t epoch = Textures::sceneEpoch();
  if (epoch != sceneEpoch_) {
    sceneEpoch_ = epoch;
    framesInScene_ = 0;
  }
  // Equality makes the sweep run once per scene. The frame that notices the switch counts as 1, so
  // the sweep comes at the start of the 30th, after 29 frames have had the chance to mark their
  // pages.
  if (++framesInScene_ == kSceneSettleFrames) LetGoOfUnusedPages();
}

void SdlRendererBackend::LetGoOfUnusedPages() {
  // Only what can be decoded again: atlas pages. Text and pictures made at run time stay.
  for (Slot& s : slots_) {
    if (!s.texture) continue;
    Texture t = s.owner.lock();
    if (!t || !t->reloadable() || t->usedInCurrentScene()) continue;
    SDL_DestroyTexture(s.texture);
    // If the page is drawn after all, Resolve finds the slot empty and uploads it again.
    s = Slot{};
  }
}

SDL_Texture* SdlRendererBackend::Resolve(const TextureData& t) {
  const uint32_t serial = t.serial();
  if (serial >= slots_.size()) slots_.resize(serial + 1);
  // Taken only after the resize, which may move the slots.
  Slot& s = slots_[serial];
  // A reused serial: the old texture is gone, this is a new one.
  if (s.texture && (s.raw != &t || s.owner.expired())) {
    // Comparing addresses is not enough, since a new texture can be allocated where the dead one
    // stood; the expired owner gives that case away.
    SDL_DestroyTexture(s.texture);
    s = Slot{};
  }
  // Done on every draw, cached or not, because LetGoOfUnusedPages goes by use in the current
  // scene.
  t.MarkUsed();
  if (!s.texture) {
    const Image& img = t.image();
    // With a null result the triangles are drawn in their vertex colours alone. The slot stays
    // empty, so the next draw tries again.
    if (img.empty()) return nullptr;
    SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, img.width,
                                         img.height);
    if (!tex) return nullptr;
    // SDL copies the rows here, so the pixels may be released after this call but not before it.
    SDL_UpdateTexture(tex, nullptr, img.rgba.data(), img.width * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    s.texture = tex;
    s.raw = &t;
    s.owner = t.weak_from_this();
    t.ReleasePixels();  // the renderer has its copy; a page decodes again if it is needed again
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

// Call it before Present: SDL treats the back buffer's contents as invalid afterwards.
bool SdlRendererBackend::ReadPixels(Image& out) {
  if (!renderer_) return false;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  if (w <= 0 || h <= 0) return false;
  out = Image(w, h);
  // By now `out` has its new size even if the read fails, so callers must go by the result.
  return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), w * 4) == 0;
}

std::unique_ptr<SdlBackend> SdlBackend::Create(SDL_Window* window, std::string& error) {
  SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!r) {
    error = std::string("cannot create a renderer: ") + SDL_GetError();
    return nullptr;
  }
  // The constructor is private, which rules out std::make_unique.
  std::unique_ptr<SdlBackend> b(new SdlBackend());
  b->Attach(r);
  return b;
}

// The base destructor calls ReleaseAll once more and finds nothing left.
SdlBackend::~SdlBackend() { ReleaseAll(); }

std::unique_ptr<SoftwareBackend> SoftwareBackend::Create(int width, int height, std::string& error, int threads) {
  std::unique_ptr<SoftwareBackend> b(new SoftwareBackend());
  if (!b->Resize(width, height, error)) return nullptr;
  // Made after Resize, so a bad size starts no threads. hardware_concurrency may return 0, which
  // the clamp lifts to 1; a positive `threads` is taken as given, even above 8.
  b->workers_ = std::make_unique<RasterWorkers>(threads > 0 ? threads
                                                            : std::clamp(int(std::thread::hardware_concurrency()), 1, 8));
  return b;
}

bool SoftwareBackend::Resize(int width, int height, std::string& error) {
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
    error = "bad output size " + std::to_string(width) + "x" + std::to_string(height);
    return false;
  }
  // The new surface is made before the old one is freed, so a failed resize leaves the output and
  // the queue as they were.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    error = std::string("cannot make a surface: ") + SDL_GetError();
    return false;
  }
  // Queued triangles were set up against the old size and cannot be drawn into the new surface.
  triangles_.clear();
  textures_.clear();
  clearPending_ = false;
  if (surface_) SDL_FreeSurface(surface_);
  surface_ = s;
  // Reads the size from surface_, so it has to follow the swap.
  SetClipRect(nullptr);
  return true;
}

// Finish returns with no band still running, so the surface can go before the workers do. Anything
// still queued is dropped undrawn.
SoftwareBackend::~SoftwareBackend() {
  if (surface_) SDL_FreeSurface(surface_);
}

int SoftwareBackend::width() const { return surface_ ? surface_->w : 0; }
int SoftwareBackend::height() const { return surface_ ? surface_->h : 0; }
int SoftwareBackend::threads() const { return workers_ ? workers_->threads() : 1; }

void SoftwareBackend::Clear(const Color& c) {
  // Whatever was queued is covered anyway.
  triangles_.clear();
  textures_.clear();
  clearPending_ = true;
  // Red sits in the lowest byte and alpha in the highest: opaque red is 0xFF0000FF.
  clearColor_ = uint32_t(To8(c.r)) | uint32_t(To8(c.g)) << 8 | uint32_t(To8(c.b)) << 16 | uint32_t(To8(c.a)) << 24;
}

void SoftwareBackend::SetClipRect(const Rect* pixels) {
  const int w = surface_ ? surface_->w : 0, h = surface_ ? surface_->h : 0;
  if (!pixels) {
    clip_[0] = clip_[1] = 0;
    clip_[2] = w;
    clip_[3] = h;
    return;
  }
  // Rounds outwards, so partly covered pixels count: x 10.5 with width 20 gives columns 10 to 31,
  // end excluded. A rectangle wholly outside is clamped to an empty box, which DrawTriangles
  // skips.
  clip_[0] = std::clamp(int(std::floor(pixels->x)), 0, w);
  clip_[1] = std::clamp(int(std::floor(pixels->y)), 0, h);
  clip_[2] = std::clamp(int(std::ceil(pixels->x + pixels->width)), 0, w);
  clip_[3] = std::clamp(int(std::ceil(pixels->y + pixels->height)), 0, h);
}

void SoftwareBackend::DrawTriangles(const TextureData* texture, const Vertex* vertices, int vertexCount,
                                    const int* indices, int indexCount) {
  if (!surface_) return;
  // The clip is applied at set-up, and Finish does not look at clip_; a later SetClipRect leaves
  // queued triangles alone.
  const ClipBox box{clip_[0], clip_[1], clip_[2], clip_[3]};
  if (box.x0 >= box.x1 || box.y0 >= box.y1) return;
  RasterTexture rt;
  if (texture && !texture->image().empty()) {
    const Image& img = texture->image();
    rt = {img.rgba.data(), img.width, img.height, &texture->texelRuns()};
  }
  const size_t before = triangles_.size();
  // One or two left-over indices are ignored: 8 indices make two triangles.
  for (int i = 0; i + 2 < indexCount; i += 3) {
    const int a = indices[i], c1 = indices[i + 1], c2 = indices[i + 2];
    if (a < 0 || c1 < 0 || c2 < 0 || a >= vertexCount || c1 >= vertexCount || c2 >= vertexCount) continue;
    // Set up in place in the queue to save a copy, and taken off again when SetupTriangle refuses
    // it.
    triangles_.emplace_back();
    if (!SetupTriangle(box, rt, vertices[a], vertices[c1], vertices[c2], triangles_.back())) triangles_.pop_back();
  }
  // Keeps alive the pixels that `rt` points to. Only the last entry is compared, so drawing A, B,
  // A stores A twice, at the cost of one more reference.
  if (rt.texels && triangles_.size() > before && (textures_.empty() || textures_.back().get() != texture))
    textures_.push_back(texture->shared_from_this());
}

void SoftwareBackend::Finish() {
  // Makes repeated calls cheap: BeginFrame right after Present finds nothing to do.
  if (!surface_ || (triangles_.empty() && !clearPending_)) return;
  const RasterTarget target{static_cast<uint8_t*>(surface_->pixels), surface_->w, surface_->h, surface_->pitch};
  // Bands of a few rows, handed out as threads come free: the rows of a frame do not all cost
  // the same (sky above, busy ground below), and a band's rows stay in the cache while every
  // layer is drawn over them.
  const int bands = std::min(target.height, std::max(threads(), target.height / kBandRows));
  // Rounded up so that the bands reach the last row. 1080 rows on 8 threads give 33 bands of 33
  // rows, the last starting at 1056 and cut to 24.
  const int rows = (target.height + bands - 1) / bands;
  // Can live on the stack because Run returns only when every band is done.
  struct Job {
    RasterTarget target;
    int rows;
    const SoftwareBackend* self;
  } job{target, rows, this};
  // One pointer captured: the job fits in the std::function without an allocation.
  workers_->Run(bands, [j = &job](int band) {
    // Bands share no rows, so the threads write to separate pixels and only read the queue.
    const int y0 = band * j->rows;
    DrawBand(j->target, j->self->triangles_, y0, std::min(j->target.height, y0 + j->rows), j->self->clearPending_,
             j->self->clearColor_);
  });
  // Reset only after Run, since the bands read the clear flag, the triangles and, through them,
  // the texture pixels.
  clearPending_ = false;
  triangles_.clear();
  textures_.clear();
}

bool SoftwareBackend::ReadPixels(Image& out) {
  if (!surface_) return false;
  Finish();
  out = Image(surface_->w, surface_->h);
  // Copied row by row because the surface's pitch may be wider than its pixels.
  for (int y = 0; y < surface_->h; ++y)
    std::memcpy(out.pixel(0, y), static_cast<const uint8_t*>(surface_->pixels) + size_t(y) * size_t(surface_->pitch),
                size_t(surface_->w) * 4);
  return true;
}

// Reading from a SoftwareBackend draws its queue first, so the picture includes everything
// submitted so far.
std::vector<uint8_t> ReadFramePng(RenderBackend& backend) {
  Image img;
  if (!backend.ReadPixels(img)) return {};
  return EncodePng(img);
}

}  // namespace rh
