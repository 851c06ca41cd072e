#pragma once
// Pixels in memory (8-bit RGBA, rows top to bottom, straight alpha) and PNG conversion.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rh {

// Bytes that a resize leaves as they come (a decoder writes every one of them anyway).
template <class T>
struct UninitializedAllocator : std::allocator<T> {
  template <class U>
  struct rebind {
    using other = UninitializedAllocator<U>;
  };
  UninitializedAllocator() = default;
  template <class U>
  UninitializedAllocator(const UninitializedAllocator<U>&) {}
  template <class U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... A>
  void construct(U* p, A&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<A>(args)...);
  }
};

using PixelBytes = std::vector<uint8_t, UninitializedAllocator<uint8_t>>;

struct Image {
  int width = 0;
  int height = 0;
  PixelBytes rgba;  // width * height * 4 bytes

  Image() = default;
  // Transparent black.
  Image(int w, int h) : width(w), height(h), rgba(size_t(w) * size_t(h) * 4, 0) {}
  // Pixels left for the caller to write, every one of them.
  static Image Uninitialized(int w, int h) {
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.resize(size_t(w) * size_t(h) * 4);
    return img;
  }
  bool empty() const { return width <= 0 || height <= 0; }
  uint8_t* pixel(int x, int y) { return &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
  const uint8_t* pixel(int x, int y) const { return &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
};

// Decodes PNG bytes straight into 8-bit RGBA. On failure returns false and sets `error` (the
// decoder's reason).
bool DecodePng(const void* bytes, size_t size, Image& out, std::string& error);
// The size a PNG says it has, read from its header alone; false when it is no PNG.
bool PngSize(const void* bytes, size_t size, int& width, int& height);
// PngSize, and every chunk whole with its checksum right up to the end: what a damaged or cut
// file fails, without decoding the pixels.
bool PngIntact(const void* bytes, size_t size, int& width, int& height);
// Encodes as PNG; empty on failure.
std::vector<uint8_t> EncodePng(const Image& image);
// A whole regular file (of at most 256 MiB); false with the reason ("is missing", "is a
// folder, not a file") in *why.
bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& out, std::string* why = nullptr);
bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace rh
