// The bundle reader on any bytes: the first byte picks the bundle itself or the Base64 text a
// resource decrypts to; either is read whole or refused with a reason.
#include "platform/content/Bundle.h"
#include "platform/crypto/Base64.h"
#include "platform/io/Json.h"

#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::vector<uint8_t> bytes(data + 1, data + size);
  if (data[0] & 1) {
    rh::crypto::Base64Decoded decoded = rh::crypto::Base64Decode(std::string(bytes.begin(), bytes.end()));
    if (!decoded.ok) return 0;
    bytes = std::move(decoded.bytes);
  }
  std::string error;
  std::optional<rh::Bundle> b = rh::Bundle::Parse(std::move(bytes), &error);
  if (!b) return 0;
  for (const std::string& name : b->Names()) {
    std::string_view text = b->Text(name);
    if (name == "manifest.json") rh::io::ParseJson(text);
  }
  return 0;
}
