#pragma once
// Reading WAV files: PCM of 8, 16, 24 or 32 bits or 32-bit float, mono or stereo, any rate;
// samples become 16-bit. Every size in the file is checked against the bytes present.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace rh {

// Fills `out` (name untouched) or returns false with a one-line reason in `error`.
bool DecodeWav(const uint8_t* bytes, size_t size, AudioClipData& out, std::string& error);

// What a file's header says: its format and where its samples are. `bytes` holds the first
// `available` bytes of a file of `fileSize` bytes; every check DecodeWav makes is made here,
// against the file's size. Fails with a reason when the header needs more than is there.
struct WavLayout {
  uint16_t encoding = 0;
  int channels = 0;
  int rate = 0;
  int bits = 0;
  size_t dataOffset = 0;
  size_t dataSize = 0;
  size_t frames = 0;
};
bool ReadWavLayout(const uint8_t* bytes, size_t available, size_t fileSize, WavLayout& out, std::string& error);

}  // namespace rh
