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

}  // namespace rh
