#pragma once
// 16-bit PCM WAV files at the synthesiser's rate.
#include <cstdint>
#include <string>
#include <vector>

#include "Signal.h"

namespace rhtool::synth {

// Samples are clamped to full scale and rounded to 16 bits.
std::vector<std::uint8_t> EncodeWav(const Signal& signal);

// Reads back what EncodeWav writes (16-bit PCM, any rate is rejected but 44100).
// Returns false and sets error when the bytes are not such a file.
bool DecodeWav(const std::vector<std::uint8_t>& bytes, Signal& out, std::string& error);

}  // namespace rhtool::synth
