/*
 * Hands every live texture a serial of its own and keeps a separate table of textures by key. The
 * constructor draws a serial from a shared pool and the destructor returns it, both under the
 * pool's lock. MakeTexture leaves the table alone; Add and Register enter textures in it.
 */
#include "platform/render/Texture.h"

#include <mutex>
#include <vector>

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

std::unordered_map<std::string, Texture>& Named() {
  static std::unordered_map<std::string, Texture> named;
  return named;
}

}  // namespace

TextureData::TextureData(std::string key, Image image) : key_(std::move(key)), image_(std::move(image)) {
  SerialPool& p = Pool();
  std::lock_guard<std::mutex> g(p.lock);
  // The last freed serial goes out first: with 1, 2 and 3 in use and 2 released, the next texture
  // gets 2 and the one after it 4.
  if (!p.free.empty()) {
    serial_ = p.free.back();
    p.free.pop_back();
  } else {
    serial_ = p.next++;
  }
}

TextureData::~TextureData() {
  SerialPool& p = Pool();
  std::lock_guard<std::mutex> g(p.lock);
  // The serial can go to a new texture at once, so it identifies this one only while it lives.
  p.free.push_back(serial_);
}

const TexelRuns& TextureData::texelRuns() const {
  // Later callers wait for the first to finish. The runs stay valid because image_ is not changed
  // after construction.
  std::call_once(runsOnce_, [this] { runs_ = std::make_unique<const TexelRuns>(image_); });
  return *runs_;
}

Texture MakeTexture(std::string key, Image image) {
  return std::make_shared<const TextureData>(std::move(key), std::move(image));
}

Texture Textures::Find(const std::string& key) {
  auto it = Named().find(key);
  return it == Named().end() ? nullptr : it->second;
}

Texture Textures::Add(const std::string& key, Image image) {
  Texture t = MakeTexture(key, std::move(image));
  // Holders of a replaced texture keep the old one; only later lookups see the new.
  Named()[key] = t;
  return t;
}

void Textures::Register(const Texture& texture) {
  if (texture) Named()[texture->key()] = texture;
}

void Textures::Remove(const std::string& key) { Named().erase(key); }
void Textures::Clear() { Named().clear(); }

// Kept outside the named table, so Clear does not drop it and Find does not return it.
const Texture& Textures::White() {
  static const Texture white = [] {
    Image img(1, 1);
    img.rgba = {255, 255, 255, 255};
    return MakeTexture("builtin/white", std::move(img));
  }();
  return white;
}

}  // namespace rh
