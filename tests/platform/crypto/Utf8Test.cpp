/*
 * Runs a table of byte strings through IsValidUtf8 and compares each verdict with the expected
 * one. The accepted rows sit at the limits of the encoding, and the rejected rows each break one
 * rule, so a failing name points at the rule concerned.
 */
#include "platform/crypto/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace rh::crypto {
namespace {

TEST(Utf8, AcceptsShortestFormsAndRejectsTheRest) {
  struct Case {
    const char* name;
    // A std::string rather than a char pointer, so the row with an embedded NUL keeps its full
    // length of 3 instead of stopping after "a".
    std::string text;
    bool valid;
  } cases[] = {
      {"empty", "", true},
      {"ASCII longer than the fast path", "Roll Home, roll home!", true},
      {"two-byte", "h\xc3\xa9llo", true},
      {"three-byte", "\xe2\x82\xac and \xef\xbf\xbf", true},
      {"four-byte, highest code point", "\xf0\x9f\x8e\xb1\xf4\x8f\xbf\xbf", true},
      {"NUL is a character", std::string("a\0b", 3), true},
      {"lone continuation byte", "abc\x80", false},
      {"overlong two-byte", "\xc0\x80", false},
      {"overlong three-byte", "\xe0\x80\xaf", false},
      {"overlong four-byte", "\xf0\x8f\xbf\xbf", false},
      {"surrogate", "\xed\xa0\x80", false},
      {"above U+10FFFF", "\xf4\x90\x80\x80", false},
      {"F5 lead", "\xf5\x80\x80\x80", false},
      {"truncated at the end", "abcdefgh\xe2\x82", false},
      {"bad second continuation", "\xe2\x82z", false},
      {"non-ASCII inside an 8-byte run", "abcdefg\xffhijklmn", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsValidUtf8(c.text), c.valid) << c.name;
}

}  // namespace
}  // namespace rh::crypto
