#include "platform/audio/AudioClips.h"

#include "platform/io/Files.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/audio/Wav.h"

namespace rh {

namespace fs = std::filesystem;

namespace {

std::map<std::string, AudioClip>& Table() {
  static std::map<std::string, AudioClip> t;
  return t;
}

bool ReadFile(const fs::path& path, std::vector<uint8_t>& bytes, std::string& why) {
  io::FileText file = io::ReadFile(path.string(), io::kMaxResourceFile);
  if (!file.ok) {
    why = file.error;
    return false;
  }
  bytes.assign(file.text.begin(), file.text.end());
  return true;
}

bool IsWav(const fs::path& p) {
  std::string ext = p.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return ext == ".wav";
}

// Reads and decodes one file; "" or the fault naming the file.
std::string ReadClip(const fs::path& path, AudioClip& out) {
  std::vector<uint8_t> bytes;
  std::string why;
  if (!ReadFile(path, bytes, why)) return "sound '" + path.string() + "' " + why;
  std::string error;
  out = AudioClips::Decode(path.stem().string(), bytes, error);
  if (!out) return "sound '" + path.string() + "': " + error;
  return "";
}

}  // namespace

AudioClip AudioClips::Decode(const std::string& name, const std::vector<uint8_t>& bytes, std::string& error) {
  auto d = std::make_shared<AudioClipData>();
  d->name = name;
  if (!DecodeWav(bytes.data(), bytes.size(), *d, error)) return {};
  return AudioClip(std::move(d));
}

std::string AudioClips::Load(const std::string& folder) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return "sounds folder '" + folder + "' does not exist";
  std::vector<fs::path> files;
  for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
    if (IsWav(it->path())) files.push_back(it->path());  // a folder of that name is damage, not skipped
  if (ec) return "sounds folder '" + folder + "': " + ec.message();
  std::sort(files.begin(), files.end());
  std::map<std::string, AudioClip> loaded;
  for (const fs::path& f : files) {
    AudioClip clip;
    if (std::string e = ReadClip(f, clip); !e.empty()) return e;
    if (!loaded.emplace(clip.name(), clip).second)
      return "sound '" + f.string() + "': another file of the folder is also named '" + clip.name() + "'";
  }
  for (auto& [name, clip] : loaded) Table()[name] = clip;
  return "";
}

std::string AudioClips::LoadFile(const std::string& path) {
  AudioClip clip;
  if (std::string e = ReadClip(path, clip); !e.empty()) return e;
  Add(clip);
  return "";
}

AudioClip AudioClips::Find(const std::string& name) {
  auto it = Table().find(name);
  return it == Table().end() ? AudioClip() : it->second;
}

void AudioClips::Add(AudioClip clip) {
  if (clip) Table()[clip.name()] = std::move(clip);
}

std::vector<AudioClip> AudioClips::All() {
  std::vector<AudioClip> r;
  r.reserve(Table().size());
  for (auto& [name, clip] : Table()) r.push_back(clip);
  return r;
}

size_t AudioClips::count() { return Table().size(); }
void AudioClips::Clear() { Table().clear(); }

void FieldIO<AudioClip>::Read(const Json& j, AudioClip& v, LoadContext& ctx) {
  if (j.is_null()) {
    v = {};
    return;
  }
  if (!j.is_string()) {
    ctx.Error("expected a sound name");
    return;
  }
  const std::string name = j.get<std::string>();
  if (name.empty()) {
    v = {};
    return;
  }
  v = AudioClips::Find(name);
  if (!v) ctx.Error("unknown sound '" + name + "'");
}

Json FieldIO<AudioClip>::Write(const AudioClip& v, const SaveContext&) {
  if (!v) return nullptr;
  return v.name();
}

}  // namespace rh
