/*
 * Turns the store catalogue text into typed lists of premium, coin and rescue skins. Parse first
 * makes sure the root is a JSON object, then gives kReader one callback per list, which copies the
 * fields of a single entry by key.
 */
#include "core/StoreConfig.h"

#include <nlohmann/json.hpp>

#include "core/CatalogueReader.h"
#include "platform/io/Json.h"

namespace {

using Json = nlohmann::json;
const CatalogueReader kReader("store catalogue");

}  // namespace

StoreConfig StoreConfig::Parse(const std::string& text) {
  StoreConfig config;
  const rh::io::JsonText parsed = rh::io::ParseJson(text);
  const Json& root = parsed.value;
  // Both failures return the default config, so the caller gets three empty lists. The text "[]"
  // parses but is no object, so it takes the second message.
  if (!parsed.ok || !root.is_object()) {
    kReader.Problem(!parsed.ok ? parsed.error + "; read as {}" : "not a JSON object; read as {}");
    return config;
  }
  kReader.List(root, "premium_skins", config.premium_skins, [](const Json& e, PremiumSkinConfig& r, const std::string& w) {
    kReader.Int(e, "id", r.id, w);
    kReader.Int(e, "skin", r.skin, w);
    kReader.Int(e, "coin_ads", r.coin_ads, w);
  });
  kReader.List(root, "coin_skins", config.coin_skins, [](const Json& e, CoinSkinConfig& r, const std::string& w) {
    kReader.Int(e, "id", r.id, w);
    kReader.Int(e, "price", r.price, w);
    kReader.Int(e, "skin", r.skin, w);
    kReader.Int(e, "coin_ads", r.coin_ads, w);
  });
  kReader.List(root, "rescue_skins", config.rescue_skins, [](const Json& e, RescueSkinConfig& r, const std::string& w) {
    kReader.Int(e, "id", r.id, w);
    kReader.Int(e, "skin", r.skin, w);
    kReader.Int(e, "level", r.level, w);
    kReader.Int(e, "coin_ads", r.coin_ads, w);
  });
  return config;
}
