/*
 * Holds the JSON layer to returning errors as data and to bounding how deeply values nest. Text
 * goes through ParseJson, while values already built in memory go to WithinDepth directly.
 */
#include "platform/io/Json.h"

#include <gtest/gtest.h>

namespace {

TEST(JsonText, ParsesOrSaysWhatIsWrongWithoutThrowing) {
  // The bracket rows pin the edge of the limit: 64 levels pass and 65 fail. Brackets inside a
  // string do not count as nesting.
  struct Case {
    std::string text;
    bool ok;
    std::string error;  // the start of the message
  } cases[] = {
      {R"({"a": [1, 2, {"b": "[[[["}]})", true, ""},
      {"null", true, ""},
      {"1e400", false, "not valid JSON (number overflow"},
      {R"({"a": 1e400})", false, "not valid JSON (number overflow"},
      {"{\"a\": ", false, "not valid JSON (parse error"},
      {"", false, "not valid JSON"},
      {std::string(100000, '['), false, "nested deeper than 64 levels"},
      {std::string(64, '[') + std::string(64, ']'), true, ""},
      {std::string(65, '{'), false, "nested deeper than 64 levels"},
  };
  for (const Case& c : cases) {
    const rh::io::JsonText r = rh::io::ParseJson(c.text);
    EXPECT_EQ(r.ok, c.ok) << c.text.substr(0, 40);
    // Only the start of the message is compared, so the detail after it may vary.
    EXPECT_EQ(r.error.substr(0, c.error.size()), c.error) << r.error;
  }
}

TEST(JsonText, DepthOfBuiltValuesIsCheckedWithoutRecursion) {
  nlohmann::json deep = nlohmann::json::array();
  // Each pass wraps the value in one more array, giving 71 levels with the innermost one: too many
  // for the default limit, fine for 80.
  for (int i = 0; i < 70; ++i) deep = nlohmann::json::array({deep});
  EXPECT_FALSE(rh::io::WithinDepth(deep));
  EXPECT_TRUE(rh::io::WithinDepth(deep, 80));
  // Object, array, object, array: the empty innermost array counts as the fourth level.
  EXPECT_TRUE(rh::io::WithinDepth(nlohmann::json::parse(R"({"a": [1, {"b": []}]})"), 4));
  EXPECT_FALSE(rh::io::WithinDepth(nlohmann::json::parse(R"({"a": [1, {"b": []}]})"), 3));
}

}  // namespace
