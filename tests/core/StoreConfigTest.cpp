/*
 * Feeds catalogue texts to StoreConfig::Parse and checks both the records kept and the messages
 * written to stderr. ParseErrors wraps the parse: it returns the captured messages and passes the
 * catalogue out through the pointer, so a test can demand silence for good text and a single line
 * for bad text.
 */
#include <gtest/gtest.h>

#include "core/StoreConfig.h"

namespace {

std::string ParseErrors(const std::string& text, StoreConfig* out) {
  // The capture has to start before the parse, and gtest allows only one at a time, so calls to
  // this helper cannot be nested.
  testing::internal::CaptureStderr();
  *out = StoreConfig::Parse(text);
  return testing::internal::GetCapturedStderr();
}

TEST(StoreConfig, TheDefaultCatalogueHasThreeEmptyLists) {
  StoreConfig c;
  EXPECT_EQ(ParseErrors("{}", &c), "");
  EXPECT_TRUE(c.premium_skins.empty());
  EXPECT_TRUE(c.coin_skins.empty());
  EXPECT_TRUE(c.rescue_skins.empty());
}

TEST(StoreConfig, ReadsEveryRecordInOrderWithMissingKeysAsZero) {
  StoreConfig c;
  const std::string text = R"({
    "premium_skins": [{"id": 1, "skin": 12, "coin_ads": 300}, {"skin": 4}],
    "coin_skins": [{"id": 3, "price": 900, "skin": 7, "coin_ads": 100, "note": "ignored"}],
    "rescue_skins": [{"id": 5, "skin": 20, "level": 14}],
    "unknown_list": [1, 2]
  })";
  // Neither the extra "note" key nor the unknown list counts as an error, so both pass in silence.
  EXPECT_EQ(ParseErrors(text, &c), "");
  ASSERT_EQ(c.premium_skins.size(), 2u);
  EXPECT_EQ(c.premium_skins[0].id, 1);
  EXPECT_EQ(c.premium_skins[0].skin, 12);
  EXPECT_EQ(c.premium_skins[0].coin_ads, 300);
  EXPECT_EQ(c.premium_skins[1].skin, 4);
  EXPECT_EQ(c.premium_skins[1].id, 0);
  EXPECT_EQ(c.premium_skins[1].coin_ads, 0);
  ASSERT_EQ(c.coin_skins.size(), 1u);
  EXPECT_EQ(c.coin_skins[0].price, 900);
  EXPECT_EQ(c.coin_skins[0].skin, 7);
  ASSERT_EQ(c.rescue_skins.size(), 1u);
  EXPECT_EQ(c.rescue_skins[0].level, 14);
  EXPECT_EQ(c.rescue_skins[0].coin_ads, 0);
}

TEST(StoreConfig, BadContentReadsAsMissingWithOneLineEach) {
  // The loss stays as small as the damage: broken JSON empties everything, a wrong list type
  // empties that list alone, a wrong entry drops that entry, and a wrong field keeps its record.
  // The price 3000000000 is above the int maximum of 2147483647, so it is reported as not an
  // integer instead of wrapping round.
  struct Case {
    std::string text;
    size_t premium, coin;
    std::string error;  // part of the one line written
  } cases[] = {
      {"{\"premium_skins\": [{\"skin\": 2}", 0, 0, "not valid JSON"},
      {"", 0, 0, "not valid JSON"},
      {"[{\"skin\": 2}]", 0, 0, "not a JSON object"},
      {R"({"premium_skins": {"skin": 2}, "coin_skins": [{"skin": 3}]})", 0, 1, "\"premium_skins\" is not a list"},
      {R"({"premium_skins": [7, {"skin": 2}]})", 1, 0, "premium_skins[0] is not an object"},
      {R"({"coin_skins": [{"skin": "9", "price": 5}]})", 0, 1, "coin_skins[0] \"skin\" is not an integer"},
      {R"({"coin_skins": [{"skin": 1, "price": 3000000000}]})", 0, 1, "\"price\" is not an integer"},
  };
  for (const auto& c : cases) {
    StoreConfig parsed;
    const std::string err = ParseErrors(c.text, &parsed);
    EXPECT_EQ(parsed.premium_skins.size(), c.premium) << c.text;
    EXPECT_EQ(parsed.coin_skins.size(), c.coin) << c.text;
    EXPECT_NE(err.find(c.error), std::string::npos) << c.text << " -> " << err;
    // Each message ends in a newline, so one newline means one message.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  }
  StoreConfig wrongType;
  ParseErrors(R"({"coin_skins": [{"skin": "9", "price": 5}]})", &wrongType);
  // The text "9" is not converted, and the field reads as 0, just as a missing key does.
  EXPECT_EQ(wrongType.coin_skins[0].skin, 0);
  EXPECT_EQ(wrongType.coin_skins[0].price, 5);  // the rest of the record still counts
}

}  // namespace
