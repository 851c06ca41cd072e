/*
 * Converts a Signal to the bytes of a 16-bit PCM WAV file and back. The encoder writes a fixed
 * 44-byte header and then the samples; the decoder walks the chunks and skips those it does not
 * know, stopping at the first data chunk. Numbers are handled byte by byte, lowest first, so the
 * host's byte order does not matter.
 */
#include "Wav.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace rhtool::synth {

namespace {
void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t(v >> (8 * i)));
}
void Put16(std::vector<std::uint8_t>& b, std::uint16_t v) {
  b.push_back(std::uint8_t(v));
  b.push_back(std::uint8_t(v >> 8));
}
void PutTag(std::vector<std::uint8_t>& b, const char* tag) {
  for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t(tag[i]));
}
std::uint32_t Get32(const std::uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24; }
std::uint16_t Get16(const std::uint8_t* p) { return std::uint16_t(p[0] | p[1] << 8); }
}  // namespace

std::vector<std::uint8_t> EncodeWav(const Signal& s) {
  std::uint32_t dataBytes = std::uint32_t(s.samples.size() * 2);
  std::vector<std::uint8_t> b;
  b.reserve(44 + dataBytes);
  PutTag(b, "RIFF");
  // The RIFF size leaves out its own tag and size field: 44 - 8 = 36.
  Put32(b, 36 + dataBytes);
  PutTag(b, "WAVE");
  PutTag(b, "fmt ");
  Put32(b, 16);
  Put16(b, 1);  // PCM
  Put16(b, std::uint16_t(s.channels));
  Put32(b, kSampleRate);
  Put32(b, std::uint32_t(kSampleRate * s.channels * 2));
  Put16(b, std::uint16_t(s.channels * 2));
  Put16(b, 16);
  PutTag(b, "data");
  Put32(b, dataBytes);
  for (float v : s.samples) {
    // Clamping comes before the conversion, or 1.5 would become 49151 and wrap to a negative
    // sample.
    long q = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
    Put16(b, std::uint16_t(std::int16_t(q)));
  }
  return b;
}

bool DecodeWav(const std::vector<std::uint8_t>& bytes, Signal& out, std::string& error) {
  const std::uint8_t* p = bytes.data();
  if (bytes.size() < 12 || std::memcmp(p, "RIFF", 4) || std::memcmp(p + 8, "WAVE", 4)) {
    error = "not a RIFF/WAVE file";
    return false;
  }
  int channels = 0;
  bool haveFormat = false;
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    std::uint32_t size = Get32(p + at + 4);
    const std::uint8_t* body = p + at + 8;
    // The loop condition guarantees at + 8 fits, so this subtraction cannot wrap below zero.
    if (size > bytes.size() - at - 8) {
      error = "chunk runs past the end of the file";
      return false;
    }
    // The fields read below end at byte 16 of the body, hence the minimum size.
    if (!std::memcmp(p + at, "fmt ", 4) && size >= 16) {
      channels = Get16(body + 2);
      if (Get16(body) != 1 || Get16(body + 14) != 16 || Get32(body + 4) != kSampleRate || channels < 1 || channels > 2) {
        error = "not 16-bit PCM at 44100 Hz, mono or stereo";
        return false;
      }
      haveFormat = true;
    } else if (!std::memcmp(p + at, "data", 4)) {
      if (!haveFormat) {
        error = "data before format";
        return false;
      }
      out.channels = channels;
      out.samples.resize(size / 2);
      // Dividing by 32768 maps -32768 to exactly -1. An encoded 1.0 is stored as 32767 and so
      // returns as about 0.99997.
      for (std::size_t i = 0; i < out.samples.size(); ++i) out.samples[i] = std::int16_t(Get16(body + 2 * i)) / 32768.0f;
      return true;
    }
    // Chunks are padded to even length: a body of 5 bytes advances by 8 + 5 + 1 = 14.
    at += 8 + size + (size & 1);
  }
  error = "no audio data";
  return false;
}

}  // namespace rhtool::synth
