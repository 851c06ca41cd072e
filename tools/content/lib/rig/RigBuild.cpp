/*
 * Builds rigs from pairs of an SVG drawing and an animation text, and writes them out. The folder
 * build finds the pairs, reads them and builds one rig at a time, collecting errors so that one
 * bad rig does not stop the others. Building a rig reads the drawing, then the animations against
 * it, makes the JSON and loads that JSON with the platform's own loader, so that looping
 * animations can be checked on real poses. The two writers then bring an output folder in line
 * with the built rigs, which includes removing files that no longer belong there.
 */
#include "lib/rig/RigBuild.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <unistd.h>

#include "lib/rig/RigAnim.h"
#include "lib/rig/RigSvg.h"
#include "platform/anim/RigLoader.h"
#include "platform/anim/Skeleton.h"
#include "platform/render/Image.h"

namespace rhtool::rig {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

// Numbers without the noise of the arithmetic: 1e-8 keeps every multiple of 1/256 (half a
// pixel of the art) exact, so pictures land on the same pixels as the drawing.
double Rounded(double v) {
  // 1/256 is 0.00390625, exactly eight decimals, and so survives, while 0.30000000000000004
  // becomes 0.3. The second step turns a negative zero into a plain one, which would otherwise be
  // able to show up in the text as -0.0.
  const double r = std::round(v * 1e8) / 1e8;
  return r == 0 ? 0.0 : r;
}

// Compares after rounding, so a scale of 1.000000001 counts as 1 and is left out. The fallback
// must therefore be the value a reader takes for a missing key.
void PutIf(Json& j, const char* key, double value, double fallback) {
  const double r = Rounded(value);
  if (r != fallback) j[key] = r;
}

// Whole numbers are written as such ("1", not "1.0"), as a person would write them.
void WholeNumbersAsIntegers(Json& j) {
  if (j.is_number_float()) {
    const double v = j.get<double>();
    // The limit keeps the cast well inside the range of int64. 12.0 becomes 12, while 0.5 stays as
    // it is.
    if (v == std::floor(v) && std::fabs(v) < 1e9) j = static_cast<std::int64_t>(v);
  } else if (j.is_structured()) {
    for (Json& item : j) WholeNumbersAsIntegers(item);
  }
}

// The ordered JSON keeps keys in the order they are set, so the same rig gives the same text,
// which WriteIfChanged relies on. Parents and bones are written by name, not by index, and a bone
// with a negative parent gets no "parent" key.
std::string RigJson(const RigSkeleton& sk, const RigAnimations& anims) {
  Json rig;
  rig["version"] = 1;
  Json bones = Json::array();
  for (const SourceBone& b : sk.bones) {
    Json j;
    j["name"] = b.name;
    if (b.parent >= 0) j["parent"] = sk.bones[size_t(b.parent)].name;
    PutIf(j, "x", b.x, 0);
    PutIf(j, "y", b.y, 0);
    PutIf(j, "rotation", b.rotation, 0);
    PutIf(j, "scaleX", b.scaleX, 1);
    PutIf(j, "scaleY", b.scaleY, 1);
    bones.push_back(j);
  }
  rig["bones"] = bones;
  Json slots = Json::array(), skin = Json::object();
  for (const SourceSlot& s : sk.slots) {
    Json j;
    j["name"] = s.name;
    j["bone"] = sk.bones[size_t(s.bone)].name;
    if (!s.attachment.empty()) j["attachment"] = s.attachment;
    if (!s.color.empty()) j["color"] = s.color;
    slots.push_back(j);
    Json& atts = skin[s.name];
    for (const SourceAttachment& a : s.attachments) {
      Json aj;
      aj["sprite"] = a.sprite;
      PutIf(aj, "x", a.x, 0);
      PutIf(aj, "y", a.y, 0);
      PutIf(aj, "rotation", a.rotation, 0);
      PutIf(aj, "scaleX", a.scaleX, 1);
      PutIf(aj, "scaleY", a.scaleY, 1);
      aj["width"] = Rounded(a.width);
      aj["height"] = Rounded(a.height);
      atts[a.name] = aj;
    }
  }
  rig["slots"] = slots;
  rig["skins"] = Json{{"default", skin}};
  if (!anims.events.empty()) rig["events"] = anims.events;
  if (!anims.animations.empty()) rig["animations"] = anims.animations;
  WholeNumbersAsIntegers(rig);
  return rig.dump(1) + "\n";
}

// The continuous pose of a skeleton, named for messages.
struct PoseValue {
  std::string what;
  float value;
  bool angle;
};

// Poses a fresh skeleton on each call, so nothing carries over from another time. The values come
// in a fixed order for the same data, which lets WrapJump compare two poses index by index.
std::vector<PoseValue> PoseAt(const std::shared_ptr<const rh::SkeletonData>& data, const rh::Animation& a, float t) {
  rh::Skeleton s(data);
  a.Apply(s, t);
  std::vector<PoseValue> v;
  for (const rh::Bone& b : s.bones()) {
    const std::string bone = "bone '" + b.data->name + "' ";
    v.push_back({bone + "x", b.x, false});
    v.push_back({bone + "y", b.y, false});
    v.push_back({bone + "rotation", b.rotation, true});
    v.push_back({bone + "scaleX", b.scaleX, false});
    v.push_back({bone + "scaleY", b.scaleY, false});
  }
  for (const rh::Slot& sl : s.slots()) {
    const std::string slot = "slot '" + sl.data->name + "' colour ";
    v.push_back({slot + "red", sl.color.r, false});
    v.push_back({slot + "green", sl.color.g, false});
    v.push_back({slot + "blue", sl.color.b, false});
    v.push_back({slot + "alpha", sl.color.a, false});
  }
  return v;
}

// "" when the animation ends where it starts, else what jumps at the wrap.
std::string WrapJump(const std::shared_ptr<const rh::SkeletonData>& data, const rh::Animation& a) {
  const std::vector<PoseValue> start = PoseAt(data, a, 0), end = PoseAt(data, a, a.duration);
  for (size_t i = 0; i < start.size(); ++i) {
    float gap = std::fabs(start[i].value - end[i].value);
    // Angles a full turn apart are the same pose. 350 and -10 differ by 360, which fmod makes 0;
    // 359.9995 and 0 differ by 0.0005 the short way round, within the tolerance.
    if (start[i].angle) {
      gap = std::fmod(gap, 360.0f);
      gap = std::min(gap, 360.0f - gap);
    }
    if (gap > 1e-3f) {
      char buf[64];
      std::snprintf(buf, sizeof buf, " is %g at the start and %g at the end", double(start[i].value),
                    double(end[i].value));
      return start[i].what + buf;
    }
  }
  return "";
}

bool ReadText(const fs::path& p, std::string& out) {
  std::vector<uint8_t> bytes;
  if (!rh::ReadFileBytes(p.string(), bytes)) return false;
  out.assign(bytes.begin(), bytes.end());
  return true;
}

// Writes only when the text differs, so unchanged outputs keep their times.
bool WriteIfChanged(const fs::path& p, const std::string& text) {
  std::string old;
  if (ReadText(p, old) && old == text) return true;
  // A failure to make the folder is not reported here; it shows when the file cannot be opened.
  std::error_code ec;
  fs::create_directories(p.parent_path(), ec);
  // A name of its own: two builds of the same folder may run at once.
  const fs::path tmp = p.string() + "." + std::to_string(getpid()) + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(text.data(), std::streamsize(text.size()));
    if (!out) return false;
  }
  // The temporary file lies in the same folder, so the rename stays on one file system and
  // replaces the old file in one step; a reader sees the old text or the new, not half of one. The
  // block above closes the stream first.
  fs::rename(tmp, p, ec);
  return !ec;
}

// The stems of the files of `dir` with extension `ext`.
std::set<std::string> StemsWithExtension(const fs::path& dir, const std::string& ext) {
  std::set<std::string> stems;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec))
    if (e.is_regular_file() && e.path().extension() == ext) stems.insert(e.path().stem().string());
  return stems;
}

}  // namespace

std::set<std::string> RigSourceNames(const fs::path& dir) { return StemsWithExtension(dir, ".svg"); }

// A file without its partner is reported and skipped, and the complete pairs are still returned,
// so a result that is not empty does not mean there were no errors. With `only` set, the other
// rigs are dropped first and their missing partners go unreported.
std::vector<RigSourceFiles> FindRigSources(const fs::path& dir, std::vector<std::string>& errors,
                                           const std::string& only) {
  std::vector<RigSourceFiles> out;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    errors.push_back(dir.string() + ": not a folder");
    return out;
  }
  std::set<std::string> svgs = StemsWithExtension(dir, ".svg"), anims = StemsWithExtension(dir, ".anim");
  if (!only.empty()) {
    if (!svgs.count(only) && !anims.count(only)) {
      errors.push_back((dir / (only + ".svg")).string() + ": no such rig source");
      return out;
    }
    std::erase_if(svgs, [&](const std::string& n) { return n != only; });
    std::erase_if(anims, [&](const std::string& n) { return n != only; });
  }
  for (const std::string& name : svgs) {
    if (!anims.count(name)) {
      errors.push_back((dir / (name + ".svg")).string() + ": has no " + name +
                       ".anim beside it (an empty one will do for a rig without animations)");
      continue;
    }
    out.push_back({name, dir / (name + ".svg"), dir / (name + ".anim")});
  }
  for (const std::string& name : anims)
    if (!svgs.count(name)) errors.push_back((dir / (name + ".anim")).string() + ": has no " + name + ".svg beside it");
  return out;
}

// Without an animation text only the pictures are collected and the JSON stays empty. On failure
// out may be partly filled, so the caller has to drop it.
bool BuildRig(const std::string& name, const std::string& svgText, const std::string& svgFile,
              const std::string* animText, const std::string& animFile, const fs::path& artDir, BuiltRig& out,
              std::string& error) {
  out = {};
  out.name = name;
  RigSkeleton sk;
  if (!ReadRigSvg(svgText, {name, svgFile, artDir}, sk, error)) return false;
  for (const SourceSlot& s : sk.slots)
    for (const SourceAttachment& a : s.attachments)
      if (!a.pictureSvg.empty()) out.pictures.push_back({a.sprite, a.pictureSvg});
  if (!animText) return true;

  RigAnimations anims;
  if (!ReadRigAnim(*animText, animFile, sk, anims, error)) return false;
  out.json = RigJson(sk, anims);
  const rh::RigLoadResult loaded = rh::LoadRig(out.json, name);
  if (!loaded) {
    error = svgFile + ": the rig it makes does not load: " + loaded.error;
    return false;
  }
  // Runs on the loaded rig, because the poses at time 0 and at the animation's full duration come
  // from the runtime's own evaluation.
  for (const RigAnimations::Loop& loop : anims.loops) {
    const rh::Animation* a = loaded.data->FindAnimation(loop.animation);
    if (const std::string jump = a ? WrapJump(loaded.data, *a) : ""; !jump.empty()) {
      error = animFile + ":" + std::to_string(loop.line) + ": animation '" + loop.animation +
              "' is marked loop but does not end in the pose it starts in: " + jump;
      return false;
    }
  }
  return true;
}

// Rigs that fail are missing from the result and appear only in errors. Check errors before
// passing the result to a writer: the writers remove the output of rigs they are neither given nor
// told to keep. Without animations the .anim file must still exist, but it is not read.
std::vector<BuiltRig> BuildRigFolder(const fs::path& dir, const fs::path& artDir, bool withAnimations,
                                     std::vector<std::string>& errors, const std::string& only) {
  std::vector<BuiltRig> out;
  for (const RigSourceFiles& src : FindRigSources(dir, errors, only)) {
    std::string svg, anim, error;
    if (!ReadText(src.svg, svg)) {
      errors.push_back(src.svg.string() + ": cannot be read");
      continue;
    }
    if (withAnimations && !ReadText(src.anim, anim)) {
      errors.push_back(src.anim.string() + ": cannot be read");
      continue;
    }
    BuiltRig rig;
    if (!BuildRig(src.name, svg, src.svg.string(), withAnimations ? &anim : nullptr, src.anim.string(), artDir, rig,
                  error))
      errors.push_back(error);
    else
      out.push_back(std::move(rig));
  }
  return out;
}

// Returns "" on success, else one message. A failed write returns before the removal step, so old
// files then stay in place.
std::string WriteRigFiles(const std::vector<BuiltRig>& rigs, const fs::path& outDir,
                          const std::set<std::string>& keep) {
  std::error_code ec;
  fs::create_directories(outDir, ec);
  if (!fs::is_directory(outDir, ec)) return outDir.string() + ": cannot make the folder";
  std::set<fs::path> written;
  for (const BuiltRig& r : rigs) {
    const fs::path p = outDir / (r.name + ".json");
    if (!WriteIfChanged(p, r.json)) return p.string() + ": cannot write";
    written.insert(p);
  }
  // Both paths are made from the same outDir, so they are spelled alike and the lookup in the
  // written set works.
  for (const auto& e : fs::directory_iterator(outDir, ec))
    if (e.path().extension() == ".json" && !written.count(e.path()) && !keep.count(e.path().stem().string()))
      fs::remove(e.path(), ec);
  return "";
}

std::string WriteRigPictures(const std::vector<BuiltRig>& rigs, const fs::path& outDir,
                             const std::set<std::string>& keep) {
  std::error_code ec;
  fs::create_directories(outDir, ec);
  if (!fs::is_directory(outDir, ec)) return outDir.string() + ": cannot make the folder";
  std::set<fs::path> written;
  for (const BuiltRig& r : rigs)
    for (const RigPicture& p : r.pictures) {
      // A sprite name may contain folders, so both this path and those found on the walk below are
      // normalised before they are compared.
      const fs::path file = (outDir / (p.sprite + ".svg")).lexically_normal();
      if (!WriteIfChanged(file, p.svg)) return file.string() + ": cannot write";
      written.insert(file);
    }
  // The atlas step reads every SVG here: pictures of renamed or removed attachments must go.
  // A kept rig's folder may be being written by its own build step right now: it is not entered.
  std::vector<fs::path> stale, folders;
  // The walk only collects; removing happens afterwards, so the folder does not change under the
  // iterator. Files ending in .tmp are passed over, since another build may be about to rename
  // them.
  auto it = fs::recursive_directory_iterator(outDir, ec);
  for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (it.depth() == 0 && it->is_directory() && keep.count(it->path().filename().string())) {
      it.disable_recursion_pending();
      continue;
    }
    if (it->is_directory()) folders.push_back(it->path());
    else if (!written.count(it->path().lexically_normal()) && it->path().extension() != ".tmp")
      stale.push_back(it->path());
  }
  for (const fs::path& p : stale) fs::remove(p, ec);
  // A folder sorts before what lies inside it, so the reversed order reaches 'a/b' before 'a', and
  // 'a' can already be empty when its turn comes.
  std::sort(folders.rbegin(), folders.rend());  // deepest first
  for (const fs::path& f : folders)
    if (fs::is_empty(f, ec)) fs::remove(f, ec);
  return "";
}

}  // namespace rhtool::rig
