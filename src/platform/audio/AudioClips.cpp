/*
 * Keeps the table of sounds by name, fills it from WAV files and lets saved fields refer to a
 * sound by that name. Loading normally reads just the header, and the samples follow when
 * AudioClipData::Samples is first called. A field is looked up in the table at the moment it is
 * read, so the sounds must be loaded before any data that names them.
 */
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

// Ignores case, so "CLICK.WAV" counts too. The unsigned char parameter matters because tolower is
// undefined for negative values.
bool IsWav(const fs::path& p) {
  std::string ext = p.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return ext == ".wav";
}

// Reads one file's header; the samples are read when first played (AudioClipData::Samples).
// "" or the fault naming the file.
std::string ReadClip(const fs::path& path, AudioClip& out) {
  const std::string where = "sound '" + path.string() + "': ";
  // Only a regular file of a size a sound can have (as every resource is read).
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return where + "is not a file";
  const uintmax_t fileSize = fs::file_size(path, ec);
  if (ec || fileSize > uintmax_t(io::kMaxResourceFile)) return where + "is too large or cannot be read";
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return where + "cannot be read";
  const std::streamoff size = in.tellg();
  // The format and the start of the samples sit in the first chunks.
  std::vector<uint8_t> head(size_t(std::min<std::streamoff>(std::max<std::streamoff>(size, 0), 64 * 1024)));
  // The file was opened at its end to learn the size, so reading has to go back to the start.
  in.seekg(0);
  if (size < 0 || !in.read(reinterpret_cast<char*>(head.data()), std::streamsize(head.size())))
    return where + "cannot be read";
  WavLayout layout;
  std::string error;
  if (!ReadWavLayout(head.data(), head.size(), size_t(size), layout, error)) {
    // A header longer than what was read: the whole file, the usual way.
    std::vector<uint8_t> bytes;
    std::string why;
    if (!ReadFile(path, bytes, why)) return where + why;
    out = AudioClips::Decode(path.stem().string(), bytes, error);
    return out ? "" : where + error;
  }
  auto d = std::make_shared<AudioClipData>();
  d->name = path.stem().string();
  d->sampleRate = layout.rate;
  d->channels = layout.channels;
  // Setting file is what makes Samples() read from disk later; until then frames() and duration()
  // answer from the header's count.
  d->file = std::make_shared<AudioClipData::File>();
  d->file->path = path.string();
  d->file->frames = layout.frames;
  out = AudioClip(std::move(d));
  return "";
}

}  // namespace

// Decodes all samples at once, so the clip needs no file afterwards. On failure the clip is empty
// and error says why.
AudioClip AudioClips::Decode(const std::string& name, const std::vector<uint8_t>& bytes, std::string& error) {
  auto d = std::make_shared<AudioClipData>();
  d->name = name;
  if (!DecodeWav(bytes.data(), bytes.size(), *d, error)) return {};
  return AudioClip(std::move(d));
}

// All or nothing: clips gather in a local map and reach the table only after every file has
// passed, so a fault leaves the table as it was.
std::string AudioClips::Load(const std::string& folder) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return "sounds folder '" + folder + "' does not exist";
  std::vector<fs::path> files;
  for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
    if (IsWav(it->path())) files.push_back(it->path());  // a folder of that name is damage, not skipped
  if (ec) return "sounds folder '" + folder + "': " + ec.message();
  // Directory order is unspecified; sorting makes the same file be reported first on every run.
  std::sort(files.begin(), files.end());
  std::map<std::string, AudioClip> loaded;
  for (const fs::path& f : files) {
    AudioClip clip;
    if (std::string e = ReadClip(f, clip); !e.empty()) return e;
    // Names drop the extension, so "click.wav" and "click.WAV" side by side both become "click"
    // and are refused.
    if (!loaded.emplace(clip.name(), clip).second)
      return "sound '" + f.string() + "': another file of the folder is also named '" + clip.name() + "'";
  }
  // Replaces clips of the same name and keeps the others. A source that already holds a replaced
  // clip keeps the old data through its shared handle.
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
  // The name is read before the clip is moved from, since std::move by itself moves nothing. An
  // empty clip is ignored.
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

// Null and "" both mean no sound. An unknown name is an error and leaves the field empty, while a
// value of the wrong type is an error that leaves the field as it was.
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

// Only the name is saved, so reading it back needs a clip of that name in the table.
Json FieldIO<AudioClip>::Write(const AudioClip& v, const SaveContext&) {
  if (!v) return nullptr;
  return v.name();
}

}  // namespace rh
