// Decrypting content resources: the bundles are several MB of Base64 text each.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>
#include <string>

#include "platform/crypto/Base64.h"
#include "platform/crypto/ResourceCipher.h"
#include "platform/crypto/Rijndael.h"

namespace {

// Plain text shaped like a bundle: the Base64 text of some bytes.
std::string BundleLikeText(size_t size) {
  // A fixed seed gives the same bytes in every run, so timings can be compared.
  std::mt19937 gen(42);
  // Base64 turns 3 bytes into 4 characters: for 4194304 characters this makes 3145728 bytes, a
  // multiple of 3, so the text needs no padding.
  std::vector<uint8_t> bytes(size / 4 * 3);
  for (auto& b : bytes) b = static_cast<uint8_t>(gen());
  return rh::crypto::Base64Encode(bytes);
}

void BM_DecryptResource4MB(benchmark::State& state) {
  const std::string plain = BundleLikeText(4 << 20);
  const std::string resource = rh::crypto::EncryptResource(plain, rh::crypto::ContentPassPhrase());
  for (auto _ : state) {
    auto result = rh::crypto::DecryptResource(resource, rh::crypto::ContentPassPhrase());
    // Only the length is compared with the original, which costs next to nothing beside the
    // decryption being timed.
    if (!result.ok || result.plain.size() != plain.size()) state.SkipWithError("decryption failed");
    benchmark::DoNotOptimize(result.plain.data());
  }
  // The rate counts the encrypted text that goes in, which is not the same length as the plain
  // text that comes out.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(resource.size()));
}
BENCHMARK(BM_DecryptResource4MB)->Unit(benchmark::kMillisecond);

// The parts of the above, to see where the time goes.
void BM_Base64Decode4MB(benchmark::State& state) {
  const std::string text = BundleLikeText(4 << 20);
  for (auto _ : state) {
    auto decoded = rh::crypto::Base64Decode(text);
    benchmark::DoNotOptimize(decoded.bytes.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_Base64Decode4MB)->Unit(benchmark::kMillisecond);

void BM_Rijndael256DecryptBlock(benchmark::State& state) {
  const std::vector<uint8_t> key(32, 7);
  // Built once before the loop, so whatever setup the key needs stays out of the per-block time.
  const rh::crypto::Rijndael cipher(key, 32);
  uint8_t block[32] = {};
  for (auto _ : state) {
    // Decrypts in place, so each block's output is the next call's input. The calls depend on one
    // another and cannot be folded into one.
    cipher.DecryptBlock(block, block);
    benchmark::DoNotOptimize(block);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 32);
}
BENCHMARK(BM_Rijndael256DecryptBlock);

}  // namespace

BENCHMARK_MAIN();
