/*
 * Reads and writes a bundle held wholly in memory. Parse reads the entry table through Reader,
 * which refuses to step past the end, then checks the ranges and takes over the buffer; Text
 * returns views into that buffer. BundleWriter collects entries and Finish lays them out in the
 * form Parse expects.
 */
#include "platform/content/Bundle.h"

#include <cstring>

namespace rh {

namespace {
constexpr char kMagic[8] = {'R', 'H', 'B', 'U', 'N', 'D', 'L', '1'};
constexpr uint32_t kMaxEntries = 1u << 20;
constexpr uint32_t kMaxName = 4096;

struct Reader {
  const std::vector<uint8_t>& b;
  size_t pos = 0;
  // Comparing by subtraction avoids pos + n, which could wrap for a huge n.
  bool Take(size_t n) const { return n <= b.size() && pos <= b.size() - n; }
  bool U32(uint32_t& v) {
    if (!Take(4)) return false;
    v = static_cast<uint32_t>(b[pos]) | static_cast<uint32_t>(b[pos + 1]) << 8 |
        static_cast<uint32_t>(b[pos + 2]) << 16 | static_cast<uint32_t>(b[pos + 3]) << 24;
    pos += 4;
    return true;
  }
  bool U64(uint64_t& v) {
    // The low half is stored first, matching PutU64.
    uint32_t lo, hi;
    if (!U32(lo) || !U32(hi)) return false;
    v = static_cast<uint64_t>(hi) << 32 | lo;
    return true;
  }
};

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutU64(std::vector<uint8_t>& out, uint64_t v) {
  PutU32(out, static_cast<uint32_t>(v));
  PutU32(out, static_cast<uint32_t>(v >> 32));
}
}  // namespace

std::optional<Bundle> Bundle::Parse(std::vector<uint8_t> bytes, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<Bundle> {
    if (error) *error = why;
    return std::nullopt;
  };
  if (bytes.size() < sizeof kMagic + 4 || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
    return fail("not a bundle (bad header)");
  Reader r{bytes, sizeof kMagic};
  uint32_t count = 0;
  if (!r.U32(count) || count > kMaxEntries) return fail("bad entry count");
  struct Raw {
    std::string name;
    uint64_t offset, size;
  };
  std::vector<Raw> raw;
  // The count is only a claim at this point, so the space reserved up front is capped; the vector
  // still grows beyond 4096 if the entries are really there.
  raw.reserve(count < 4096 ? count : 4096);
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t len = 0;
    if (!r.U32(len) || len == 0 || len > kMaxName || !r.Take(len)) return fail("entry " + std::to_string(i) + ": bad name");
    std::string name(reinterpret_cast<const char*>(bytes.data() + r.pos), len);
    r.pos += len;
    uint64_t off = 0, size = 0;
    if (!r.U64(off) || !r.U64(size)) return fail("entry '" + name + "': truncated table");
    raw.push_back({std::move(name), off, size});
  }
  // The data begins where the table ends, so ranges can be checked only after the last entry is
  // read.
  const size_t dataStart = r.pos;
  const uint64_t dataSize = bytes.size() - dataStart;
  Bundle b;
  for (auto& e : raw) {
    // With 10 data bytes, offset 8 and size 3 fail because 3 > 2; offset 10 with size 0 passes.
    // Testing the offset first keeps the subtraction from wrapping.
    if (e.offset > dataSize || e.size > dataSize - e.offset)
      return fail("entry '" + e.name + "' lies outside the bundle");
    if (!b.entries_.emplace(e.name, Entry{static_cast<size_t>(dataStart + e.offset), static_cast<size_t>(e.size)}).second)
      return fail("entry '" + e.name + "' appears twice");
  }
  // Moved last, because the reader refers to this buffer.
  b.data_ = std::move(bytes);
  return b;
}

std::string_view Bundle::Text(const std::string& name) const {
  auto it = entries_.find(name);
  if (it == entries_.end()) return {};
  // The view borrows from data_ and must not outlive the bundle.
  return std::string_view(reinterpret_cast<const char*>(data_.data() + it->second.offset), it->second.size);
}

std::vector<std::string> Bundle::Names() const {
  std::vector<std::string> n;
  for (auto& [k, v] : entries_) n.push_back(k);
  return n;
}

// Names must be unique and 1 to 4096 bytes long, or Parse will refuse the result.
void BundleWriter::Add(const std::string& name, std::string_view bytes) { entries_.emplace_back(name, std::string(bytes)); }

std::vector<uint8_t> BundleWriter::Finish() const {
  std::vector<uint8_t> out(kMagic, kMagic + sizeof kMagic);
  PutU32(out, static_cast<uint32_t>(entries_.size()));
  uint64_t offset = 0;
  for (auto& [name, bytes] : entries_) {
    PutU32(out, static_cast<uint32_t>(name.size()));
    out.insert(out.end(), name.begin(), name.end());
    PutU64(out, offset);
    PutU64(out, bytes.size());
    // Entries of 3 and 5 bytes get offsets 0 and 3; the data loop below must keep the same order.
    offset += bytes.size();
  }
  for (auto& [name, bytes] : entries_) out.insert(out.end(), bytes.begin(), bytes.end());
  return out;
}

}  // namespace rh
