/*
 * Turns the bytes of a WAV file into 16-bit samples. ReadWavLayout walks the chunks, has
 * ReadFormat check the format chunk, and records where the samples lie. DecodeWav runs it over the
 * whole file and then passes each sample to ConvertSample, which needs no error path because
 * ReadFormat has already refused the encodings and sample sizes it can't convert. ReadWavLayout
 * can also be given just the start of a file.
 */
#include "platform/audio/Wav.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace rh {

namespace {

uint32_t Get32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
uint16_t Get16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

struct Format {
  uint16_t encoding = 0;
  int channels = 0;
  int rate = 0;
  int bits = 0;
  int blockAlign = 0;
};

bool ReadFormat(const uint8_t* body, uint32_t size, Format& f, std::string& error) {
  if (size < 16) {
    error = "format chunk too short";
    return false;
  }
  f.encoding = Get16(body);
  f.channels = Get16(body + 2);
  f.rate = int(Get32(body + 4));
  f.blockAlign = Get16(body + 12);
  f.bits = Get16(body + 14);
  if (f.encoding == kFormatExtensible) {
    // The real encoding is the first two bytes of the sub-format GUID.
    if (size < 26) {
      error = "extensible format chunk too short";
      return false;
    }
    f.encoding = Get16(body + 24);
  }
  if (f.encoding != kFormatPcm && f.encoding != kFormatFloat) {
    error = "unsupported encoding " + std::to_string(f.encoding) + " (PCM or float only)";
    return false;
  }
  if (f.channels != 1 && f.channels != 2) {
    error = std::to_string(f.channels) + " channels (mono or stereo only)";
    return false;
  }
  // A stored rate too big for int turns negative in the cast and is refused here as well.
  if (f.rate < 1000 || f.rate > 384000) {
    error = "sample rate " + std::to_string(f.rate) + " out of range";
    return false;
  }
  const bool bitsOk = f.encoding == kFormatFloat ? f.bits == 32 : (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
  if (!bitsOk) {
    error = std::to_string(f.bits) + "-bit samples are not supported";
    return false;
  }
  // 16-bit stereo needs 2 × 16 / 8 = 4. Passing also means blockAlign is at least 1, so
  // ReadWavLayout can divide by it.
  if (f.blockAlign != f.channels * f.bits / 8) {
    error = "block size does not match the channels and sample size";
    return false;
  }
  return true;
}

// Brings one sample to 16 bits: 8-bit 0, 128 and 255 become -32768, 0 and 32512, while wider
// integers keep their top two bytes.
int16_t ConvertSample(const uint8_t* p, const Format& f) {
  switch (f.bits) {
    case 8: return int16_t((int(p[0]) - 128) << 8);  // 8-bit WAV is unsigned
    case 16: return int16_t(Get16(p));
    case 24: return int16_t(Get16(p + 1));            // the top two bytes
    default: break;
  }
  if (f.encoding == kFormatFloat) {
    float v;
    uint32_t bits = Get32(p);
    std::memcpy(&v, &bits, 4);
    // clamp would let NaN through, and lround has no defined result for it.
    if (!std::isfinite(v)) v = 0;
    return int16_t(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
  }
  return int16_t(Get32(p) >> 16);
}

}  // namespace

bool ReadWavLayout(const uint8_t* p, size_t available, size_t fileSize, WavLayout& out, std::string& error) {
  if (available < 12 || fileSize < available || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0) {
    error = "not a RIFF/WAVE file";
    return false;
  }
  Format format;
  bool haveFormat = false, haveData = false;
  for (size_t at = 12; at + 8 <= fileSize;) {
    if (at + 8 > available) {
      error = "the header runs past the bytes read";
      return false;
    }
    const uint32_t chunkSize = Get32(p + at + 4);
    // The subtraction can't wrap, since the loop condition guarantees at + 8 <= fileSize.
    if (chunkSize > fileSize - at - 8) {
      error = "chunk '" + std::string(reinterpret_cast<const char*>(p + at), 4) + "' runs past the end of the file";
      return false;
    }
    if (std::memcmp(p + at, "fmt ", 4) == 0) {
      if (at + 8 + chunkSize > available) {
        error = "the header runs past the bytes read";
        return false;
      }
      if (!ReadFormat(p + at + 8, chunkSize, format, error)) return false;
      haveFormat = true;
    } else if (std::memcmp(p + at, "data", 4) == 0 && !haveData) {
      // Only the chunk's header must be among the bytes read; the samples may lie beyond them.
      out.dataOffset = at + 8;
      out.dataSize = chunkSize;
      haveData = true;
    }
    // A whole file is walked on to its end, so chunks after the samples are checked too.
    if (haveFormat && haveData && available < fileSize) break;  // a header read alone
    // A chunk of 5 bytes moves on by 8 + 5 + 1 = 14.
    at += 8 + size_t(chunkSize) + (chunkSize & 1u);  // chunks are padded to even sizes
  }
  if (!haveFormat) {
    error = "no format chunk";
    return false;
  }
  if (!haveData) {
    error = "no data chunk";
    return false;
  }
  if (out.dataSize % size_t(format.blockAlign) != 0) {
    error = "data chunk holds a partial sample frame";
    return false;
  }
  out.encoding = format.encoding;
  out.channels = format.channels;
  out.rate = format.rate;
  out.bits = format.bits;
  out.frames = out.dataSize / size_t(format.blockAlign);
  return true;
}

bool DecodeWav(const uint8_t* p, size_t size, AudioClipData& out, std::string& error) {
  WavLayout layout;
  // Passing size twice says the whole file is present, so the layout's bounds hold for p. On
  // failure out is left untouched.
  if (!ReadWavLayout(p, size, size, layout, error)) return false;
  Format format;
  format.encoding = layout.encoding;
  format.channels = layout.channels;
  format.rate = layout.rate;
  format.bits = layout.bits;
  // Counts samples over both channels: 400 bytes of 16-bit stereo give 200 samples, or 100 frames.
  const size_t count = layout.dataSize / size_t(format.bits / 8);
  const uint8_t* data = p + layout.dataOffset;
  out.sampleRate = format.rate;
  out.channels = format.channels;
  out.samples.resize(count);
  const int step = format.bits / 8;
  for (size_t i = 0; i < count; ++i) out.samples[i] = ConvertSample(data + i * size_t(step), format);
  return true;
}

}  // namespace rh
