#pragma once
// What the fuzz targets share: the shipped content's layers and templates, installed once.
#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// Layers from content/settings.json and every template of content/templates, registered.
void InstallContent();

inline std::string Text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

}  // namespace fuzz
