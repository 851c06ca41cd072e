/*
 * Holds a picture's pixels either ready from the start or as PNG bytes that are decoded on demand,
 * with each texture's mutex guarding its move between encoded, queued, decoding and decoded.
 * image() decodes on the calling thread or waits for a decode under way, while Prefetch hands the
 * same work to a background job. Serial numbers come from one locked pool shared by all textures,
 * and a global scene epoch tells which of them the current scene has marked as used.
 */
#include "platform/render/Texture.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <vector>

#include "platform/app/MainThread.h"
#include "platform/scene/Engine.h"
#include "platform/render/TexelRuns.h"

namespace rh {

namespace {

struct SerialPool {
  std::mutex lock;
  std::vector<uint32_t> free;
  uint32_t next = 1;  // 0 is never a texture
};

SerialPool& Pool() {
  // Never destroyed: textures still held by other statics (the sprite registry) are released
  // during exit, possibly after this function's statics would have been destroyed.
  static SerialPool* pool = new SerialPool;
  return *pool;
}

// Returned numbers go out again before new ones, latest first: with 1, 2 and 3 taken and 2
// released, the next two calls give 2 and then 4.
uint32_t TakeSerial() {
  SerialPool& p = Pool();
  std::lock_guard<std::mutex> g(p.lock);
  if (!p.free.empty()) {
    const uint32_t s = p.free.back();
    p.free.pop_back();
    return s;
  }
  return p.next++;
}

std::unordered_map<std::string, Texture>& Named() {
  static std::unordered_map<std::string, Texture> named;
  return named;
}

std::atomic<bool> g_prefetching{false};
// Starts at 1 while a texture's usedEpoch_ starts at 0, so a new texture counts as unused until
// MarkUsed runs.
std::atomic<uint32_t> g_sceneEpoch{1};

}  // namespace

// Members are initialised in declaration order, so the size is read before image_ takes the
// pixels. state_ stays at its default, Decoded, and without png_ the pixels are never released.
TextureData::TextureData(std::string key, Image image)
    : key_(std::move(key)), width_(image.width), height_(image.height), serial_(TakeSerial()),
      image_(std::move(image)) {}

TextureData::TextureData(std::string key, int width, int height, std::shared_ptr<const std::vector<uint8_t>> png)
    : key_(std::move(key)), width_(width), height_(height), serial_(TakeSerial()), png_(std::move(png)),
      state_(State::Encoded) {}

TextureData::~TextureData() {
  {
    // A background decode holds a reference to this texture, so none is under way here.
    SerialPool& p = Pool();
    std::lock_guard<std::mutex> g(p.lock);
    p.free.push_back(serial_);
  }
}

// Entered and left with the lock held, but lets go of it during the slow PNG decode. Setting
// Decoding before unlocking keeps a second thread from starting the same work; it waits in image()
// instead.
void TextureData::DecodeLocked(std::unique_lock<std::mutex>& lock) const {
  state_ = State::Decoding;
  lock.unlock();
  Image img;
  std::string error;
  if (!DecodePng(png_->data(), png_->size(), img, error))
    std::fprintf(stderr, "texture '%s': %s\n", key_.c_str(), error.c_str());
  else if (img.width != width_ || img.height != height_)
    img = Image();  // not the picture the atlas described
  lock.lock();
  // A failed or wrongly sized decode also ends as Decoded, with an empty image, so waiting threads
  // wake up and later calls do not repeat the attempt.
  image_ = std::move(img);
  state_ = State::Decoded;
  decoded_.notify_all();
}

const Image& TextureData::image() const {
  std::unique_lock<std::mutex> lock(mutex_);
  // Queued for a worker that has not started yet: this thread is the quicker way.
  if (state_ == State::Encoded || state_ == State::Queued) DecodeLocked(lock);
  decoded_.wait(lock, [this] { return state_ == State::Decoded; });
  return image_;
}

bool TextureData::pixelsInMemory() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return state_ == State::Decoded;
}

void TextureData::MarkUsed() const { usedEpoch_.store(g_sceneEpoch.load(std::memory_order_relaxed), std::memory_order_relaxed); }

bool TextureData::usedInCurrentScene() const {
  return usedEpoch_.load(std::memory_order_relaxed) == g_sceneEpoch.load(std::memory_order_relaxed);
}

void TextureData::Prefetch() const {
  MarkUsed();
  if (!png_ || !g_prefetching.load(std::memory_order_relaxed)) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (state_ != State::Encoded) return;
    state_ = State::Queued;
  }
  // The captured pointer keeps the texture alive until the job ends. The state is tested again
  // because image() may have decoded the picture since it was queued.
  MainThread::Background([self = shared_from_this()] {
    std::unique_lock<std::mutex> lock(self->mutex_);
    if (self->state_ == State::Queued) self->DecodeLocked(lock);
  });
}

// Leaves a queued or running decode alone. A reference obtained earlier from image() sees the
// emptied picture afterwards, so its user must have finished with the pixels.
void TextureData::ReleasePixels() const {
  if (!png_) return;
  std::lock_guard<std::mutex> lock(mutex_);
  if (state_ != State::Decoded) return;
  image_ = Image();  // gives the memory back
  state_ = State::Encoded;
}

const TexelRuns& TextureData::texelRuns() const {
  std::call_once(runsOnce_, [this] { runs_ = std::make_unique<const TexelRuns>(image()); });
  return *runs_;
}

Texture MakeTexture(std::string key, Image image) {
  return std::make_shared<const TextureData>(std::move(key), std::move(image));
}

Texture Textures::Find(const std::string& key) {
  auto it = Named().find(key);
  return it == Named().end() ? nullptr : it->second;
}

// A texture replaced here lives on for whoever still holds it; only the lookup by key changes.
Texture Textures::Add(const std::string& key, Image image) {
  Texture t = MakeTexture(key, std::move(image));
  Named()[key] = t;
  return t;
}

void Textures::Register(const Texture& texture) {
  if (texture) Named()[texture->key()] = texture;
}

void Textures::Remove(const std::string& key) { Named().erase(key); }
void Textures::Clear() { Named().clear(); }

const Texture& Textures::White() {
  static const Texture white = [] {
    Image img(1, 1);
    img.rgba = {255, 255, 255, 255};
    return MakeTexture("builtin/white", std::move(img));
  }();
  return white;
}

namespace {
// Moves the scene epoch on as a scene is about to give way to the next.
class SceneEpochSystem final : public EngineSystem {
 public:
  void SceneUnloading(Scene&) override { Textures::NoteSceneSwitch(); }
};
}  // namespace

void Textures::SetPrefetching(bool on) {
  g_prefetching.store(on, std::memory_order_relaxed);
  static SceneEpochSystem epochs;
  if (on) Engine::Get().AddSystem(&epochs);
}
bool Textures::prefetching() { return g_prefetching.load(std::memory_order_relaxed); }
uint32_t Textures::sceneEpoch() { return g_sceneEpoch.load(std::memory_order_relaxed); }
void Textures::NoteSceneSwitch() { g_sceneEpoch.fetch_add(1, std::memory_order_relaxed); }

}  // namespace rh
