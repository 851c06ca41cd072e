#pragma once
// Readers for the parts recipes share: curves, layers and effects.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Effects.h"
#include "JsonObject.h"
#include "Layer.h"

namespace rhtool::synth {

// [[time, value], ...] with times ascending; geometric curves need values above zero.
Curve ParseCurve(const nlohmann::json& j, const std::string& path, double lo, double hi, bool geometric);
// A number or a curve.
Param ParseParam(const nlohmann::json& j, const std::string& path, double lo, double hi, bool geometric);

LayerDesc ParseLayer(JsonObject o);
std::vector<LayerDesc> ParseLayers(const nlohmann::json& j, const std::string& path);
std::vector<EffectDesc> ParseEffects(const nlohmann::json& j, const std::string& path);
EffectDesc ParseReverb(JsonObject o);

}  // namespace rhtool::synth
