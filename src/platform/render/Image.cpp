/*
 * Moves images between PNG bytes, pixel memory and files. PngSize reads only the header, PngIntact
 * builds on it by walking the chunks, and DecodePng has libpng produce the pixels. EncodePng goes
 * the other way through SDL_image, with VectorSink standing in for a file so that the result lands
 * in a byte vector.
 */
#include "platform/render/Image.h"

#include "platform/io/Files.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>
#include <zlib.h>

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
    // SDL expects the number of objects written, not bytes.
    return num;
  }
  static Sint64 Size(SDL_RWops* rw) { return Sint64(static_cast<std::vector<uint8_t>*>(rw->hidden.unknown.data1)->size()); }
  // The offset is ignored and the end reported, because Write can only append.
  static Sint64 Seek(SDL_RWops* rw, Sint64, int) { return Size(rw); }
  static size_t Read(SDL_RWops*, void*, size_t, size_t) { return 0; }
  // Frees the stream alone; the vector behind it belongs to EncodePng.
  static int Close(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
  }
};

}  // namespace

bool DecodePng(const void* bytes, size_t size, Image& out, std::string& error) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, bytes, size)) {
    error = std::string("not a readable PNG (") + png.message + ")";
    return false;
  }
  png.format = PNG_FORMAT_RGBA;  // 8-bit, straight alpha, whatever the file holds
  Image decoded = Image::Uninitialized(int(png.width), int(png.height));
  // A row stride of 0 means tightly packed rows, which is the layout Image uses. Decoding goes
  // into a local image, so `out` keeps its old contents on failure.
  if (!png_image_finish_read(&png, nullptr, decoded.rgba.data(), 0, nullptr)) {
    error = std::string("not a readable PNG (") + png.message + ")";
    png_image_free(&png);
    return false;
  }
  out = std::move(decoded);
  return true;
}

bool PngIntact(const void* bytes, size_t size, int& width, int& height) {
  if (!PngSize(bytes, size, width, height)) return false;
  const auto* b = static_cast<const uint8_t*>(bytes);
  auto be32 = [](const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; };
  bool haveData = false;
  // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte checksum, so 12 bytes plus
  // its data. The first one follows the 8-byte signature.
  for (size_t at = 8; at + 12 <= size;) {
    const uint32_t length = be32(b + at);
    // The loop condition keeps the subtraction from wrapping, and no sum with an untrusted length
    // is formed. With size 100 and at 33, up to 55 data bytes fit.
    if (length > size - at - 12) return false;  // runs past the end
    const uint8_t* type = b + at + 4;
    // The checksum covers the chunk's type and its data.
    if (uint32_t(crc32(crc32(0L, Z_NULL, 0), type, uInt(length + 4))) != be32(type + 4 + length)) return false;
    if (std::memcmp(type, "IDAT", 4) == 0) haveData = true;
    // Bytes after this chunk are not looked at, and a file that reaches it without image data
    // fails.
    if (std::memcmp(type, "IEND", 4) == 0) return haveData;
    at += 12 + size_t(length);
  }
  return false;  // no end
}

bool PngSize(const void* bytes, size_t size, int& width, int& height) {
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  const auto* b = static_cast<const uint8_t*>(bytes);
  // 24 bytes cover the signature, the first chunk's length and type, and the width and height at
  // offsets 16 and 20.
  if (size < 24 || std::memcmp(b, kSignature, 8) != 0 || std::memcmp(b + 12, "IHDR", 4) != 0) return false;
  auto be32 = [](const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; };
  const uint32_t w = be32(b + 16), h = be32(b + 20);
  if (w == 0 || h == 0 || w > (1u << 14) || h > (1u << 14)) return false;  // no page is larger
  width = int(w);
  height = int(h);
  return true;
}

std::vector<uint8_t> EncodePng(const Image& image) {
  std::vector<uint8_t> bytes;
  if (image.empty()) return bytes;
  // The surface borrows the image's pixels without copying, so `image` must outlive it; freeing
  // the surface leaves them alone.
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
    // The last argument hands the stream over: SDL_image closes it, which frees it through
    // VectorSink::Close. A failed save may have appended something already, hence the clear.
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

// An existing file is emptied on opening. A missing folder is not created and makes the call
// return false.
bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  if (!f) return false;
  f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return bool(f);
}

}  // namespace rh
