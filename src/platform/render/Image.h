#pragma once
// Pixels in memory (8-bit RGBA, rows top to bottom, straight alpha) and PNG conversion.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace rh {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes

  Image() = default;
  Image(int w, int h) : width(w), height(h), rgba(size_t(w) * size_t(h) * 4, 0) {}
  bool empty() const { return width <= 0 || height <= 0; }
  uint8_t* pixel(int x, int y) { return &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
  const uint8_t* pixel(int x, int y) const { return &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
};

// Decodes PNG bytes. On failure returns false and sets `error` (the decoder's reason).
bool DecodePng(const void* bytes, size_t size, Image& out, std::string& error);
// Encodes as PNG; empty on failure.
std::vector<uint8_t> EncodePng(const Image& image);
// A whole regular file (of at most 256 MiB); false with the reason ("is missing", "is a
// folder, not a file") in *why.
bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& out, std::string* why = nullptr);
bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace rh
