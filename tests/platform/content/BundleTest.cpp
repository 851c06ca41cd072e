/*
 * Writes small bundles in memory and parses them back, first whole and then damaged. BundleWriter
 * collects named entries and Finish turns them into bytes; Bundle::Parse gives back a bundle, or
 * an empty result with the reason in the error string.
 */
#include <gtest/gtest.h>

#include "platform/content/Bundle.h"

using rh::Bundle;
using rh::BundleWriter;

TEST(Bundle, RoundTripsNamedEntries) {
  BundleWriter w;
  w.Add("manifest.json", R"({"scenes":["scenes/Home.scene"]})");
  w.Add("scenes/Home.scene", "{}");
  // An entry with no content must still count as present, unlike a name that was never added.
  w.Add("empty", "");
  std::string err;
  auto b = Bundle::Parse(w.Finish(), &err);
  ASSERT_TRUE(b) << err;
  EXPECT_EQ(b->size(), 3u);
  EXPECT_EQ(b->Text("scenes/Home.scene"), "{}");
  EXPECT_TRUE(b->Has("empty"));
  EXPECT_FALSE(b->Has("nope"));
}

TEST(Bundle, DamagedBytesAreRejectedWithAReason) {
  BundleWriter w;
  w.Add("a", "hello");
  const std::vector<uint8_t> good = w.Finish();
  // Damages a copy, so each case starts from the same good bytes and has one fault. Messages are
  // compared whole; once the entry's name has been read, they include it.
  auto mutate = [&](auto fn) {
    auto b = good;
    fn(b);
    return b;
  };
  struct Case {
    std::vector<uint8_t> bytes;
    const char* reason;
  } cases[] = {
      {{}, "not a bundle (bad header)"},
      {mutate([](auto& b) { b[0] = 'X'; }), "not a bundle (bad header)"},
      {mutate([](auto& b) { b[8] = 0xff; b[9] = 0xff; b[10] = 0xff; b[11] = 0x7f; }), "bad entry count"},
      {mutate([](auto& b) { b[12] = 0xff; }), "entry 0: bad name"},
      {mutate([](auto& b) { b.resize(20); }), "entry 'a': truncated table"},
      {mutate([](auto& b) { b[25] = 0x10; }), "entry 'a' lies outside the bundle"},   // size field
      {mutate([](auto& b) { b.pop_back(); }), "entry 'a' lies outside the bundle"},
  };
  for (auto& c : cases) {
    std::string err;
    EXPECT_FALSE(Bundle::Parse(c.bytes, &err));
    EXPECT_EQ(err, c.reason);
  }
}
