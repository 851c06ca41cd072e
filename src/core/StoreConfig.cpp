#include "core/StoreConfig.h"

#include <cstdio>

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

void Problem(const std::string& what) { std::fprintf(stderr, "error: store catalogue: %s\n", what.c_str()); }

void ReadInt(const Json& entry, const char* key, int& out, const std::string& where) {
  auto it = entry.find(key);
  if (it == entry.end()) return;
  const bool fits = it->is_number_unsigned()  ? it->get<uint64_t>() <= INT32_MAX
                    : it->is_number_integer() ? it->get<int64_t>() >= INT32_MIN && it->get<int64_t>() <= INT32_MAX
                                              : false;
  if (fits) {
    out = it->get<int>();
  } else {
    Problem(where + " \"" + key + "\" is not an integer");
  }
}

template <class Record, class ReadFields>
void ReadList(const Json& root, const char* key, std::vector<Record>& out, ReadFields readFields) {
  auto it = root.find(key);
  if (it == root.end()) return;
  if (!it->is_array()) {
    Problem(std::string("\"") + key + "\" is not a list");
    return;
  }
  for (size_t i = 0; i < it->size(); ++i) {
    const Json& entry = (*it)[i];
    const std::string where = std::string(key) + "[" + std::to_string(i) + "]";
    if (!entry.is_object()) {
      Problem(where + " is not an object; skipped");
      continue;
    }
    Record r;
    readFields(entry, r, where);
    out.push_back(r);
  }
}

}  // namespace

StoreConfig StoreConfig::Parse(const std::string& text) {
  StoreConfig config;
  const Json root = Json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    Problem(root.is_discarded() ? "not valid JSON; read as {}" : "not a JSON object; read as {}");
    return config;
  }
  ReadList(root, "premium_skins", config.premium_skins, [](const Json& e, PremiumSkinConfig& r, const std::string& w) {
    ReadInt(e, "id", r.id, w);
    ReadInt(e, "skin", r.skin, w);
    ReadInt(e, "coin_ads", r.coin_ads, w);
  });
  ReadList(root, "coin_skins", config.coin_skins, [](const Json& e, CoinSkinConfig& r, const std::string& w) {
    ReadInt(e, "id", r.id, w);
    ReadInt(e, "price", r.price, w);
    ReadInt(e, "skin", r.skin, w);
    ReadInt(e, "coin_ads", r.coin_ads, w);
  });
  ReadList(root, "rescue_skins", config.rescue_skins, [](const Json& e, RescueSkinConfig& r, const std::string& w) {
    ReadInt(e, "id", r.id, w);
    ReadInt(e, "skin", r.skin, w);
    ReadInt(e, "level", r.level, w);
    ReadInt(e, "coin_ads", r.coin_ads, w);
  });
  return config;
}
