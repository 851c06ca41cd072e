#include "platform/render/Image.h"

#include "platform/io/Files.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace rh {

namespace {

// A write-only SDL stream that appends to a byte vector (PNG encoding goes to memory).
struct VectorSink {
  static size_t Write(SDL_RWops* rw, const void* data, size_t size, size_t num) {
    auto* out = static_cast<std::vector<uint8_t>*>(rw->hidden.unknown.data1);
    const auto* p = static_cast<const uint8_t*>(data);
    out->insert(out->end(), p, p + size * num);
    return num;
  }
  static Sint64 Size(SDL_RWops* rw) { return Sint64(static_cast<std::vector<uint8_t>*>(rw->hidden.unknown.data1)->size()); }
  static Sint64 Seek(SDL_RWops* rw, Sint64, int) { return Size(rw); }
  static size_t Read(SDL_RWops*, void*, size_t, size_t) { return 0; }
  static int Close(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
  }
};

}  // namespace

bool DecodePng(const void* bytes, size_t size, Image& out, std::string& error) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes, int(size));
  if (!rw) {
    error = SDL_GetError();
    return false;
  }
  SDL_Surface* loaded = IMG_LoadTyped_RW(rw, 1, "PNG");
  if (!loaded) {
    error = std::string("not a readable PNG (") + IMG_GetError() + ")";
    return false;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    error = SDL_GetError();
    return false;
  }
  out = Image(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(out.pixel(0, y), static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch),
                size_t(rgba->w) * 4);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return true;
}

std::vector<uint8_t> EncodePng(const Image& image) {
  std::vector<uint8_t> bytes;
  if (image.empty()) return bytes;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width,
                                                      image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) return bytes;
  SDL_RWops* rw = SDL_AllocRW();
  if (rw) {
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &bytes;
    rw->write = VectorSink::Write;
    rw->read = VectorSink::Read;
    rw->seek = VectorSink::Seek;
    rw->size = VectorSink::Size;
    rw->close = VectorSink::Close;
    if (IMG_SavePNG_RW(s, rw, 1) != 0) bytes.clear();
  }
  SDL_FreeSurface(s);
  return bytes;
}

bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& out, std::string* why) {
  io::FileText file = io::ReadFile(path, io::kMaxResourceFile);
  if (!file.ok) {
    if (why) *why = file.error;
    return false;
  }
  out.assign(file.text.begin(), file.text.end());
  return true;
}

bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  if (!f) return false;
  f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return bool(f);
}

}  // namespace rh
