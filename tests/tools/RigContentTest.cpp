// The shipped rigs under content/rigs (hand-written, or built from a rig source): each loads, has the animations and skins the game plays
// by name with believable lengths, loops without a jump at the wrap, names only attachments and
// pictures that exist, and keeps the ball's disc inside its physics circle while it plays in a
// level. Shooters fire their event once, from their muzzle as drawn; what is destroyed when an
// animation completes has faded out by then. The ball's avatars are checked alongside.
#include <gtest/gtest.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "lib/rig/RigBuild.h"
#include "platform/anim/RigLoader.h"
#include "platform/anim/Skeleton.h"
#include "platform/anim/SkeletonDraw.h"

namespace fs = std::filesystem;

namespace {

// Ends in a slash because callers append "rigs" or "art/" directly. ROLLHOME_SOURCE_DIR has to be
// a string literal supplied by the build, which lets the tests find the content without depending
// on the working directory.
const std::string kContent = std::string(ROLLHOME_SOURCE_DIR) + "/content/";
// Turns attachment sizes, held in world units, into picture pixels: an attachment 1.5 units wide
// needs a viewBox 192 wide.
constexpr float kPixelsPerUnit = 128;
constexpr float kBallRadius = 0.5f;

// A file that cannot be opened yields an empty string rather than an error, so callers that care
// must check for it first, as ReadPicture does. Binary mode passes the bytes through untouched.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// One rig file's outcome. When loading fails, data is null and error is what the first test
// prints, so every user of data has to test it before use.
struct LoadedRig {
  std::string name;
  std::shared_ptr<const rh::SkeletonData> data;
  std::string error;
};

// The pictures the rig sources make, by sprite name (the build rasterises them with the art).
std::map<std::string, std::string>& SourcePictures() {
  static std::map<std::string, std::string> pictures;
  return pictures;
}

// Every rig file, and every rig built from a source as the build does, loaded once.
const std::vector<LoadedRig>& Rigs() {
  static const std::vector<LoadedRig> rigs = [] {
    std::vector<LoadedRig> out;
    for (const auto& e : fs::directory_iterator(kContent + "rigs"))
      if (e.is_regular_file() && e.path().extension() == ".json") {
        const std::string name = e.path().stem().string();
        rh::RigLoadResult r = rh::LoadRig(ReadFile(e.path()), name);
        out.push_back({name, r.data, r.error});
      }
    std::vector<std::string> errors;
    for (const rhtool::rig::BuiltRig& built : rhtool::rig::BuildRigFolder(kContent + "rigs", kContent + "art", true, errors)) {
      rh::RigLoadResult r = rh::LoadRig(built.json, built.name);
      out.push_back({built.name, r.data, r.error});
      for (const rhtool::rig::RigPicture& p : built.pictures) SourcePictures()[p.sprite] = p.svg;
    }
    for (const std::string& e : errors) out.push_back({"(rig source)", nullptr, e});
    std::sort(out.begin(), out.end(), [](const LoadedRig& a, const LoadedRig& b) { return a.name < b.name; });
    return out;
  }();
  return rigs;
}

// Returns null both when no such file exists and when the file failed to load; the two cases look
// the same to the caller.
const rh::SkeletonData* Rig(const std::string& name) {
  for (const LoadedRig& r : Rigs())
    if (r.name == name) return r.data.get();
  return nullptr;
}

// What the game asks of each rig it plays: animation names, whether they run as loops, and the
// range of lengths that reads right on screen (the rescue ball is removed 3.533 s after "hit"
// starts, so "hit" must be over by then).
struct AnimSpec {
  std::string name;
  bool loop;
  float minSeconds, maxSeconds;
  // The game removes the object (or replaces it by an effect) when this animation completes,
  // so nothing of it may still show at the end.
  bool endsEmpty = false;
};

// An event the game waits for during an animation, and the bone where what it starts appears
// (a bullet is placed by the level at the muzzle as drawn, so the muzzle must be back there).
struct EventSpec {
  std::string animation, event, bone;
};

struct RigSpec {
  std::string rig;
  std::vector<AnimSpec> animations;
  std::vector<std::string> skins;
  std::vector<EventSpec> events = {};
  std::vector<std::string> bones = {};  // named bones the level's templates line up with
};

// Gives 29 names: "default" and then "1" to "28". The ball and avatar tests below repeat the 28,
// so a new skin means changing those loops as well.
std::vector<std::string> BallSkinNames() {
  std::vector<std::string> names{"default"};
  for (int i = 1; i <= 28; ++i) names.push_back(std::to_string(i));
  return names;
}

const std::vector<RigSpec>& Specs() {
  static const std::vector<RigSpec> specs = {
      {"ball",
       {{"1_idle_ingame", true, 1.0f, 6.0f}, {"1_idle_inhome", true, 1.0f, 6.0f}, {"2_hurt", false, 0.4f, 0.8f},
        {"3_laugh", true, 0.4f, 3.0f}, {"4_sad", true, 1.0f, 4.0f}, {"5_skinbuy", false, 0.6f, 2.0f},
        {"6_revive", true, 1.0f, 4.0f}, {"7_getads1", true, 0.5f, 3.0f}, {"8_getads2", true, 0.5f, 3.0f},
        {"9_like", true, 0.8f, 3.0f}, {"tayphai", true, 0.6f, 3.0f}, {"taytrai", true, 0.6f, 3.0f}},
       BallSkinNames()},
      {"home", {{"open", false, 0.7f, 1.3f}, {"open2", true, 0.5f, 4.0f}}, {"default"}},
      {"rescue-ball", {{"help", true, 1.0f, 2.0f}, {"hit", false, 3.0f, 3.533f}}, {"default"}},
      {"coin-sparkle", {{"animation", false, 0.25f, 0.6f}}, {"default"}},
      {"key-effect", {{"animation", false, 0.4f, 0.8f}}, {"default"}},
      {"effect-dead", {{"animation", false, 0.5f, 1.1f}}, {"default"}},
      {"effect-jump", {{"animation", false, 0.25f, 0.6f}}, {"default"}},
      {"chest", {{"idle", true, 1.0f, 4.0f}, {"open", false, 0.5f, 1.1f}}, {"default"}},
      // The cloud loops "idle" at rest and "hit" while it holds the ball; "off" and "on" play once
      // between the hold and the return.
      {"cloud",
       {{"idle", true, 1.0f, 4.0f}, {"hit", true, 0.3f, 1.5f}, {"off", false, 0.3f, 1.0f}, {"on", false, 0.3f, 1.0f}},
       {"default"}},
      {"spring", {{"animation", false, 0.3f, 1.0f}}, {"default"}},
      {"spike-break", {{"animation", false, 0.4f, 1.0f}}, {"default"}},
      {"monster-static", {{"idle", true, 1.0f, 3.0f}, {"hit", false, 0.3f, 1.0f}}, {"default"}},
      {"monster-move-flat", {{"walk", true, 0.3f, 1.5f}, {"dead", false, 0.3f, 1.0f, true}}, {"default"}},
      {"monster-move-updown", {{"idle", true, 0.8f, 3.0f}, {"hit", false, 0.3f, 1.0f}}, {"default"}},
      {"monster-fly1", {{"idle", true, 0.5f, 3.0f}, {"dead", false, 0.3f, 1.0f, true}}, {"default"}},
      {"monster-fly2", {{"idle", true, 1.0f, 3.0f}, {"hit", false, 0.3f, 1.0f}}, {"default"}},
      {"monster-fly3",
       {{"idle", true, 0.5f, 3.0f}, {"attack", false, 0.5f, 1.5f}},
       {"default"},
       {{"attack", "attackready", "muzzle"}},
       {"muzzle"}},
      {"monster-fire",
       {{"stand", true, 1.0f, 3.0f}, {"attack", false, 0.5f, 1.5f}, {"dead", false, 0.4f, 1.2f, true}},
       {"default"},
       {{"attack", "attackready", "muzzle"}},
       {"muzzle", "top"}},
      {"monster-bullet", {{"bullet", true, 0.2f, 1.5f}, {"fx_enemi", false, 0.2f, 0.8f, true}}, {"default"}},
      {"monster-follow", {{"run", true, 0.2f, 1.0f}, {"idle", true, 1.0f, 3.0f}, {"hit", false, 0.3f, 1.0f}}, {"default"}},
      // Bosses: a hop lasts 1 s and boss 2's leap 4 s, and their animations cover them.
      {"boss1",
       {{"stand", true, 0.8f, 3.0f}, {"jump_1", false, 0.95f, 1.05f}, {"stun", true, 0.6f, 3.0f},
        {"hit", false, 0.4f, 1.5f}, {"dead", false, 0.8f, 3.0f}},
       {"default"}},
      {"boss2",
       {{"stand", true, 0.8f, 3.0f}, {"jump1", false, 3.9f, 4.1f}, {"attack2", false, 0.8f, 2.5f},
        {"stun", true, 0.6f, 3.0f}, {"hit", false, 0.4f, 1.5f}, {"dead", false, 0.8f, 3.0f}},
       {"default"}},
      {"boss3",
       {{"stand", true, 0.8f, 3.0f}, {"run", true, 0.2f, 2.0f}, {"attack_loop", false, 0.5f, 2.0f},
        {"bullet", false, 0.8f, 2.5f}, {"stun", true, 0.6f, 3.0f}, {"hit", false, 0.4f, 1.5f},
        {"dead", false, 0.8f, 3.0f}},
       {"default"}},
      {"boss4",
       {{"stand", true, 0.8f, 3.0f}, {"run", true, 0.2f, 2.0f}, {"stand_treo_thato", true, 0.6f, 3.0f},
        {"stun", true, 0.6f, 3.0f}, {"leolen", true, 0.3f, 2.0f}, {"hit", false, 0.4f, 1.5f},
        {"dead", false, 0.8f, 3.0f}},
       {"default"}},
      {"boss5",
       {{"idle", true, 0.3f, 3.0f}, {"attack", false, 0.2f, 1.5f}, {"attack2_stun", true, 0.6f, 3.0f},
        {"hit", false, 0.4f, 1.5f}, {"dead", false, 0.8f, 3.0f}},
       {"default"}},
      {"boss6",
       {{"stand", true, 0.8f, 3.0f}, {"run_trai", true, 0.2f, 2.0f}, {"run_phai", true, 0.2f, 2.0f},
        {"moc_bom", false, 0.4f, 2.0f}, {"stand_bom", true, 0.4f, 3.0f}, {"attack_trai", false, 0.5f, 2.0f},
        {"attack_phai", false, 0.5f, 2.0f}, {"stun", true, 0.6f, 3.0f}, {"hit", false, 0.4f, 1.5f},
        {"dead", false, 0.8f, 3.0f}},
       {"default"}},
      {"boss6-bomb", {{"bullet", true, 0.2f, 2.0f}, {"fx_enemi", false, 0.3f, 1.2f}}, {"default"}},
      {"boss2-bullet", {{"bullet", true, 0.2f, 2.0f}, {"fx_enemi", false, 0.3f, 1.2f}}, {"default"}},
      {"boss-stun", {{"animation", true, 0.5f, 3.0f}}, {"default"}},
      {"effect-stone", {{"animation", false, 0.3f, 1.2f}}, {"default"}},
      {"effect-boss-dead", {{"animation", false, 0.4f, 1.5f}}, {"default"}},
  };
  return specs;
}

// Null means the rig has no special requirements, which callers treat as normal.
const RigSpec* SpecOf(const std::string& rig) {
  for (const RigSpec& s : Specs())
    if (s.rig == rig) return &s;
  return nullptr;
}

// The continuous part of a pose: bone transforms and slot colours (attachments switch, so a
// blink may straddle the wrap).
std::vector<float> Pose(const rh::Skeleton& s) {
  // The layout is five floats per bone, then four per slot, and the wrap test decodes indices by
  // it. With 3 bones, index 7 is bone 1's rotation (7 / 5 = 1, 7 % 5 = 2) and index 16 is slot 0's
  // green. Adding a value here means changing the arithmetic there.
  std::vector<float> v;
  for (const rh::Bone& b : s.bones()) v.insert(v.end(), {b.x, b.y, b.rotation, b.scaleX, b.scaleY});
  for (const rh::Slot& sl : s.slots()) v.insert(v.end(), {sl.color.r, sl.color.g, sl.color.b, sl.color.a});
  return v;
}

// A fresh skeleton for each sample keeps one pose from leaking into the other, so values the
// animation does not key are equal at both ends. World transforms are not updated because Pose
// reads none.
std::vector<float> PoseAt(const std::shared_ptr<const rh::SkeletonData>& data, const rh::Animation& a, float t) {
  rh::Skeleton s(data);
  a.Apply(s, t);
  return Pose(s);
}

// Shortest distance between two angles in degrees, whatever number of turns they carry. 359 and 1
// differ by 358, which folds to 2; 0 and 720 give 0, so a wheel that loops through whole turns is
// not taken for a jump.
float AngleGap(float a, float b) {
  const float d = std::fmod(std::fabs(a - b), 360.0f);
  return std::min(d, 360.0f - d);
}

// A picture as the atlas tool reads it: its size in pixels at 128 per unit, or why it is unusable.
struct Picture {
  // Empty means usable. The sizes stay 0 whenever this is set, so check it before comparing them.
  std::string error;
  double width = 0, height = 0;
};

Picture ReadPicture(const std::string& text) {
  Picture p;
  // Art is plain vector text: no embedded bitmaps, scripts, editor metadata or font-dependent text.
  for (const char* banned : {"<image", "data:", "<script", "<metadata", "sodipodi", "inkscape", "<text"})
    if (text.find(banned) != std::string::npos) {
      p.error = std::string("contains ") + banned;
      return p;
    }
  GError* err = nullptr;
  RsvgHandle* h = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), &err);
  if (!h) {
    p.error = err ? err->message : "unreadable";
    if (err) g_error_free(err);
    return p;
  }
  gboolean hasW = false, hasH = false, hasBox = false;
  RsvgLength lw{}, lh{};
  RsvgRectangle box{};
  rsvg_handle_get_intrinsic_dimensions(h, &hasW, &lw, &hasH, &lh, &hasBox, &box);
  g_object_unref(h);
  if (!hasBox || box.width <= 0 || box.height <= 0) {
    p.error = "no viewBox";
    return p;
  }
  p.width = box.width;
  p.height = box.height;
  return p;
}

const Picture& PictureOf(const std::string& sprite) {
  static std::map<std::string, Picture> cache;
  auto it = cache.find(sprite);
  if (it == cache.end()) {
    const fs::path file = kContent + "art/" + sprite + ".svg";
    const auto made = SourcePictures().find(sprite);
    Picture p;
    if (made != SourcePictures().end()) p = ReadPicture(made->second);
    else if (fs::exists(file)) p = ReadPicture(ReadFile(file));
    else p.error = "missing";
    it = cache.emplace(sprite, p).first;
  }
  return it->second;
}

TEST(RigContent, EveryRigLoadsAndTheGamesRigsArePresent) {
  // Every other loop over Rigs() would pass without checking anything if the folder held no rigs.
  ASSERT_FALSE(Rigs().empty());
  for (const LoadedRig& r : Rigs()) EXPECT_TRUE(r.data) << r.error;
  for (const RigSpec& s : Specs()) EXPECT_NE(Rig(s.rig), nullptr) << "no loadable rig '" << s.rig << "'";
}

TEST(RigContent, RequiredAnimationsAndSkinsExistWithPlausibleLengths) {
  for (const LoadedRig& r : Rigs()) {
    // Already reported by the load test; skipping here avoids a crash and a second failure for the
    // same cause.
    if (!r.data) continue;
    SCOPED_TRACE(r.name);
    if (const RigSpec* spec = SpecOf(r.name)) {
      for (const AnimSpec& a : spec->animations) {
        const rh::Animation* anim = r.data->FindAnimation(a.name);
        if (!anim) {
          ADD_FAILURE() << "no animation '" << a.name << "'";
          continue;
        }
        EXPECT_GE(anim->duration, a.minSeconds) << a.name;
        EXPECT_LE(anim->duration, a.maxSeconds) << a.name;
      }
      for (const std::string& skin : spec->skins) EXPECT_NE(r.data->FindSkin(skin), nullptr) << "skin " << skin;
    }
    // Whatever else a rig holds must still be something a player can see play out.
    for (const rh::Animation& a : r.data->animations) {
      // These wider limits apply to every animation, including those with a spec, and catch one
      // with no keys or a stray key far out in time.
      EXPECT_GT(a.duration, 0.05f) << a.name;
      EXPECT_LE(a.duration, 10.0f) << a.name;
    }
  }
}

// Walks the specs rather than the files, since only a spec says which animations loop.
TEST(RigContent, LoopsEndInThePoseTheyStartIn) {
  for (const RigSpec& spec : Specs()) {
    const auto& rigs = Rigs();
    // Looks the rig up by hand because a Skeleton is built from the shared pointer, while Rig()
    // hands out only a raw one.
    auto it = std::find_if(rigs.begin(), rigs.end(), [&](const LoadedRig& r) { return r.name == spec.rig; });
    if (it == rigs.end() || !it->data) continue;
    for (const AnimSpec& a : spec.animations) {
      const rh::Animation* anim = it->data->FindAnimation(a.name);
      if (!a.loop || !anim) continue;
      // Used only for bone and slot counts and for names in the messages; no animation is applied
      // to it.
      rh::Skeleton probe(it->data);
      const std::vector<float> start = PoseAt(it->data, *anim, 0), end = PoseAt(it->data, *anim, anim->duration);
      ASSERT_EQ(start.size(), end.size());
      const size_t boneValues = probe.bones().size() * 5;
      for (size_t i = 0; i < start.size(); ++i) {
        // Value 2 of each bone is its rotation, the one quantity where 0 and 360 are the same
        // pose. Everything else is compared by plain difference.
        const bool angle = i < boneValues && i % 5 == 2;
        const float gap = angle ? AngleGap(start[i], end[i]) : std::fabs(start[i] - end[i]);
        const std::string what = i < boneValues ? "bone '" + probe.bones()[i / 5].data->name + "' value " +
                                                      std::to_string(i % 5)
                                                : "slot '" + probe.slots()[(i - boneValues) / 4].data->name + "' colour";
        EXPECT_LT(gap, 1e-3f) << spec.rig << " " << a.name << ": " << what << " jumps at the wrap";
      }
    }
  }
}

TEST(RigContent, AnimationsShowOnlyAttachmentsEverySkinHas) {
  for (const LoadedRig& r : Rigs()) {
    if (!r.data) continue;
    // The looks a player can wear; a rig with only "default" is its own single look.
    std::vector<std::shared_ptr<const rh::Skin>> looks;
    for (const auto& s : r.data->skins)
      if (s->name() != "default") looks.push_back(s);
    // Null stands for the default look: the check below then consults only the default skin.
    if (looks.empty()) looks.push_back(nullptr);
    // Leaves the animation out of the key, so an attachment missing from a look is reported once,
    // under the first animation that shows it.
    std::set<std::tuple<int, std::string, std::string>> reported;
    auto check = [&](int slot, const std::string& name, const std::string& where) {
      for (const auto& look : looks) {
        // The look's own attachment or the default skin's will do, so shared parts need not be
        // repeated in every numbered skin.
        const bool found = (look && look->GetAttachment(slot, name)) ||
                           (r.data->defaultSkin && r.data->defaultSkin->GetAttachment(slot, name));
        const std::string lookName = look ? look->name() : "default";
        if (!found && reported.insert({slot, name, lookName}).second)
          ADD_FAILURE() << r.name << " " << where << ": slot '" << r.data->slots[size_t(slot)].name
                        << "' shows '" << name << "', which skin '" << lookName << "' lacks";
      }
    };
    // A key marked none shows nothing, so it has no attachment to look for.
    for (const rh::Animation& a : r.data->animations)
      for (const rh::SlotTimeline& tl : a.slots)
        for (const rh::AttachmentKey& k : tl.attachment)
          if (!k.none) check(tl.slot, k.name, "animation '" + a.name + "'");
    // Setup attachments may be missing from some looks (an accessory slot), but never from all.
    for (size_t i = 0; i < r.data->slots.size(); ++i) {
      const std::string& setup = r.data->slots[i].attachment;
      if (setup.empty()) continue;
      bool anyone = r.data->defaultSkin && r.data->defaultSkin->GetAttachment(int(i), setup);
      for (const auto& s : r.data->skins) anyone = anyone || s->GetAttachment(int(i), setup);
      EXPECT_TRUE(anyone) << r.name << ": slot '" << r.data->slots[i].name << "' starts with '" << setup
                          << "', which no skin has";
    }
  }
}

TEST(RigContent, EveryPictureIsCleanArtDrawnAtItsOwnSize) {
  size_t checked = 0;
  for (const LoadedRig& r : Rigs()) {
    if (!r.data) continue;
    for (const auto& skin : r.data->skins)
      skin->ForEach([&](int slot, const std::string& name, const rh::RegionAttachment* a) {
        const Picture& p = PictureOf(a->sprite);
        const std::string where = r.name + " skin '" + skin->name() + "' slot '" + r.data->slots[size_t(slot)].name +
                                  "' attachment '" + name + "' (" + a->sprite + ")";
        // Counted before any failure, so the final check fails only when no skin had a picture to
        // examine.
        ++checked;
        if (!p.error.empty()) {
          ADD_FAILURE() << where << ": " << p.error;
          // Leaves only this callback; the remaining attachments are still checked. Going on would
          // add two pointless size failures against a size of 0.
          return;
        }
        // The atlas rasterises at 128 px per unit; any other size here would blur or stretch it.
        EXPECT_NEAR(a->width * kPixelsPerUnit, p.width, 0.5) << where;
        EXPECT_NEAR(a->height * kPixelsPerUnit, p.height, 0.5) << where;
      });
  }
  EXPECT_GT(checked, 0u);
}

// World position and x-axis direction of a bone, posed by `a` at `t` (setup pose without `a`).
std::pair<rh::Vec2, float> BoneAt(const std::shared_ptr<const rh::SkeletonData>& data, int bone, const rh::Animation* a,
                                  float t) {
  rh::Skeleton s(data);
  if (a) a->Apply(s, t);
  s.UpdateWorldTransform();
  const rh::Bone& b = s.bones()[size_t(bone)];
  return {b.WorldPosition(), b.WorldRotation()};
}

TEST(RigContent, ShootersFireOnceFromTheirMuzzleAsDrawn) {
  for (const RigSpec& spec : Specs()) {
    SCOPED_TRACE(spec.rig);
    const auto& rigs = Rigs();
    auto it = std::find_if(rigs.begin(), rigs.end(), [&](const LoadedRig& r) { return r.name == spec.rig; });
    if (it == rigs.end() || !it->data) continue;  // reported by EveryRigLoadsAndTheGamesRigsArePresent
    const auto& data = it->data;
    for (const std::string& bone : spec.bones) EXPECT_GE(data->FindBone(bone), 0) << "no bone '" << bone << "'";
    for (const EventSpec& e : spec.events) {
      const rh::Animation* anim = data->FindAnimation(e.animation);
      const int event = data->FindEvent(e.event), bone = data->FindBone(e.bone);
      ASSERT_NE(anim, nullptr) << e.animation;
      ASSERT_GE(event, 0) << "no event '" << e.event << "'";
      ASSERT_GE(bone, 0) << "no bone '" << e.bone << "'";
      std::vector<float> times;
      for (const rh::EventKey& k : anim->events)
        if (k.event == event) times.push_back(k.time);
      // One shot per attack, fired while the attack plays (its completion starts the next wait).
      ASSERT_EQ(times.size(), 1u) << e.animation << " fires '" << e.event << "' " << times.size() << " times";
      EXPECT_GT(times[0], 0.0f) << e.animation;
      EXPECT_LT(times[0], anim->duration) << e.animation;
      const auto drawn = BoneAt(data, bone, nullptr, 0), atShot = BoneAt(data, bone, anim, times[0]);
      EXPECT_LT((atShot.first - drawn.first).Length(), 0.5f / kPixelsPerUnit)
          << e.bone << " is away from where it is drawn when '" << e.event << "' fires";
      EXPECT_LT(AngleGap(atShot.second, drawn.second), 0.5f) << e.bone << " is turned when '" << e.event << "' fires";
    }
  }
}

// Area in square units that the skeleton shows, weighted by opacity.
float VisibleArea(const rh::Skeleton& s) {
  std::vector<rh::SkeletonDrawItem> draws;
  rh::CollectDraws(s, draws);
  float area = 0;
  for (const auto& d : draws) area += std::fabs(d.world.a * d.world.d - d.world.b * d.world.c) * d.color.a;
  return area;
}

TEST(RigContent, WhatIsRemovedAtTheEndHasVanishedByThen) {
  for (const RigSpec& spec : Specs())
    for (const AnimSpec& a : spec.animations) {
      if (!a.endsEmpty) continue;
      const auto& rigs = Rigs();
      auto it = std::find_if(rigs.begin(), rigs.end(), [&](const LoadedRig& r) { return r.name == spec.rig; });
      if (it == rigs.end() || !it->data) continue;
      const rh::Animation* anim = it->data->FindAnimation(a.name);
      if (!anim) continue;  // reported by RequiredAnimationsAndSkinsExistWithPlausibleLengths
      rh::Skeleton s(it->data);
      s.UpdateWorldTransform();
      const float setup = VisibleArea(s);
      anim->Apply(s, anim->duration);
      s.UpdateWorldTransform();
      // A speck of a few pixels may remain; anything larger pops out of sight at the end.
      EXPECT_LT(VisibleArea(s), 0.002f * setup) << spec.rig << " " << a.name << " still shows at its end";
    }
}

// A bone's place in rig space (units, y up from the rig's origin) at a time of an animation.
rh::Vec2 BoneAt(const std::shared_ptr<const rh::SkeletonData>& data, const std::string& anim, float t,
                const std::string& bone) {
  rh::Skeleton s(data);
  if (const rh::Animation* a = data->FindAnimation(anim)) a->Apply(s, t);
  s.UpdateWorldTransform();
  const rh::Bone* b = s.FindBone(bone);
  return b ? b->WorldPosition() : rh::Vec2{NAN, NAN};
}

std::shared_ptr<const rh::SkeletonData> SharedRig(const std::string& name) {
  for (const LoadedRig& r : Rigs())
    if (r.name == name) return r.data;
  return nullptr;
}

// The bosses' attacks leave from bones at named events: boss 2's glob along its shoot points,
// boss 6's bombs from its hands. Where the bone is when its event fires decides whether the
// shot can meet a ball on the floor (the ball is 1 unit across) without touching the floor.
TEST(BossRigs, ShotsLeaveFromTheirBonesAtTheirEventsAtAHeightThatMeetsTheBall) {
  struct Launch {
    std::string rig, anim, event, bone;
    float minY, maxY;  // above the boss's origin, which stands on the floor
  };
  const std::vector<Launch> launches = {
      {"boss2", "attack2", "attackready", "shoot", 0.5f, 1.2f},
      // The straight bomb keeps the hand's height: above its own radius (0.28), below the ball's top.
      {"boss6", "attack_trai", "attackready_trai", "hand-l", 0.35f, 0.95f},
      {"boss6", "attack_phai", "attackready_phai", "hand-r", 0.35f, 0.95f},
      // The lobbed bomb leaves from over the shoulders.
      {"boss6", "attack_trai", "attackready_phai", "hand-r", 1.2f, 3.0f},
      {"boss6", "attack_phai", "attackready_trai", "hand-l", 1.2f, 3.0f},
  };
  for (const Launch& l : launches) {
    SCOPED_TRACE(l.rig + " " + l.anim + " " + l.event);
    const auto data = SharedRig(l.rig);
    ASSERT_NE(data, nullptr);
    const rh::Animation* anim = data->FindAnimation(l.anim);
    ASSERT_NE(anim, nullptr);
    int fired = 0;
    for (const rh::EventKey& k : anim->events) {
      if (data->events[size_t(k.event)] != l.event) continue;
      ++fired;
      const rh::Vec2 p = BoneAt(data, l.anim, k.time, l.bone);
      EXPECT_GE(p.y, l.minY) << l.bone << " at " << k.time << " s";
      EXPECT_LE(p.y, l.maxY) << l.bone << " at " << k.time << " s";
    }
    EXPECT_EQ(fired, 1) << "the event must fire once";
  }
  // The glob flies from shoot-start towards shoot: level, forwards (the frog is drawn facing
  // left), whatever the body does, since both hang from the root.
  const auto frog = SharedRig("boss2");
  ASSERT_NE(frog, nullptr);
  for (float t : {0.0f, 0.64f, 1.0f}) {
    const rh::Vec2 from = BoneAt(frog, "attack2", t, "shoot-start"), to = BoneAt(frog, "attack2", t, "shoot");
    EXPECT_NEAR(from.y, to.y, 1e-3f) << t;
    EXPECT_LT(to.x, from.x - 0.5f) << t;
  }
}

// The weak spot is the bone "top": in the stun pose it must be within the ball's jump from the
// floor (a jump from rest lifts the ball's bottom 2.83 units), and the boss must still be big.
TEST(BossRigs, TheStunnedTopCanBeJumpedOn) {
  struct Top {
    std::string rig, stun;
    float floorY;  // the floor in rig space
  };
  for (const Top& t : std::vector<Top>{{"boss1", "stun", 0},
                                       {"boss2", "stun", 0},
                                       {"boss3", "stun", -1.25f},
                                       {"boss5", "attack2_stun", 0},
                                       {"boss6", "stun", 0}}) {
    const auto data = SharedRig(t.rig);
    ASSERT_NE(data, nullptr) << t.rig;
    const rh::Animation* stun = data->FindAnimation(t.stun);
    ASSERT_NE(stun, nullptr) << t.rig;
    for (float at : {0.0f, stun->duration / 2}) {
      const float h = BoneAt(data, t.stun, at, "top").y - t.floorY;
      EXPECT_LE(h, 2.6f) << t.rig << " at " << at;
      EXPECT_GE(h, 1.8f) << t.rig << " at " << at;
    }
    EXPECT_GE(BoneAt(data, "", 0, "top").y - t.floorY, 2.0f) << t.rig << " standing";
  }
  // The spider's thread ends one unit below its hanging point, as the game sizes the thread.
  const auto spider = SharedRig("boss4");
  ASSERT_NE(spider, nullptr);
  const rh::Vec2 thread = BoneAt(spider, "", 0, "thread");
  EXPECT_NEAR(thread.x, 0, 1e-3f);
  EXPECT_NEAR(thread.y, -1, 1e-3f);
}

// The roller's six spike bones carry its projectiles: "bullet" sends each out along the ground
// and brings it home, so the armed projectiles rest on the shell through the stun.
TEST(BossRigs, TheRollersSpikesFlyOutAndComeHome) {
  const auto data = SharedRig("boss3");
  ASSERT_NE(data, nullptr);
  const rh::Animation* bullet = data->FindAnimation("bullet");
  ASSERT_NE(bullet, nullptr);
  for (const char* spike : {"spike-l1", "spike-l2", "spike-l3", "spike-r1", "spike-r2", "spike-r3"}) {
    const rh::Vec2 home = BoneAt(data, "", 0, spike);
    ASSERT_FALSE(std::isnan(home.x)) << spike;
    float farthest = 0;
    for (float t = 0; t <= bullet->duration; t += 0.05f)
      farthest = std::max(farthest, std::fabs(BoneAt(data, "bullet", t, spike).x) - std::fabs(home.x));
    EXPECT_GE(farthest, 1.5f) << spike;
    const rh::Vec2 end = BoneAt(data, "bullet", bullet->duration, spike);
    EXPECT_NEAR(end.x, home.x, 1e-3f) << spike;
    EXPECT_NEAR(end.y, home.y, 1e-3f) << spike;
  }
}

TEST(BallRig, TwentyEightLooksThatAllDiffer) {
  const rh::SkeletonData* ball = Rig("ball");
  ASSERT_NE(ball, nullptr);
  const int body = ball->FindSlot("body");
  ASSERT_GE(body, 0);
  std::map<std::vector<std::string>, std::string> seen;
  for (int i = 1; i <= 28; ++i) {
    const std::string name = std::to_string(i);
    auto skin = ball->FindSkin(name);
    ASSERT_NE(skin, nullptr) << name;
    EXPECT_NE(skin->GetAttachment(body, "body"), nullptr) << "skin " << name << " has no body";
    // A look is its list of slot, attachment and sprite names. Size and placement are not part of
    // it, so two skins that only move the same sprites count as identical.
    std::vector<std::string> look;
    skin->ForEach([&](int slot, const std::string& att, const rh::RegionAttachment* a) {
      look.push_back(ball->slots[size_t(slot)].name + "/" + att + "=" + a->sprite);
    });
    // Makes the comparison independent of the order in which ForEach visits attachments.
    std::sort(look.begin(), look.end());
    // When the key is already present, emplace inserts nothing and returns the existing entry, so
    // the message can name the earlier skin.
    auto [it, fresh] = seen.emplace(look, name);
    EXPECT_TRUE(fresh) << "skin " << name << " looks exactly like skin " << it->second;
  }
}

// The body disc fills its picture, so its edge is the circle inscribed in the drawn quad.
float BodyReach(const rh::Skeleton& s, int bodySlot) {
  std::vector<rh::SkeletonDrawItem> draws;
  rh::CollectDraws(s, draws);
  // Stays -1 when the body slot draws nothing, which the level test turns into a "hides the body"
  // failure.
  float reach = -1;
  for (const auto& d : draws) {
    if (d.slot != bodySlot) continue;
    // Samples the circle every 7.5 degrees, so the farthest point is never more than 3.75 degrees
    // from a sample. The quad spans -0.5 to 0.5 before its world transform, hence radius 0.5, and
    // the length is the distance from the rig's origin.
    for (int k = 0; k < 48; ++k) {
      const float t = float(k) * 2.0f * rh::kPi / 48.0f;
      reach = std::max(reach, d.world.Apply({0.5f * std::cos(t), 0.5f * std::sin(t)}).Length());
    }
  }
  return reach;
}

TEST(BallRig, BodyStaysInsideThePhysicsCircleWhileInALevel) {
  const auto& rigs = Rigs();
  auto it = std::find_if(rigs.begin(), rigs.end(), [](const LoadedRig& r) { return r.name == "ball"; });
  ASSERT_TRUE(it != rigs.end() && it->data);
  const int body = it->data->FindSlot("body");
  ASSERT_GE(body, 0);
  // Comes to 0.55 units.
  const float limit = kBallRadius * 1.1f;  // a squash may bulge a little past the collider
  rh::Skeleton s(it->data);
  ASSERT_TRUE(s.SetSkin("1"));
  // Draws are collected from world transforms, so this must run after any pose change and before
  // BodyReach.
  s.UpdateWorldTransform();
  EXPECT_NEAR(BodyReach(s, body), kBallRadius, 0.01f) << "the setup disc is not the physics circle";
  for (const char* name : {"1_idle_ingame", "2_hurt"}) {
    const rh::Animation* a = it->data->FindAnimation(name);
    ASSERT_NE(a, nullptr) << name;
    for (float t = 0; t <= a->duration; t += 1.0f / 120.0f) {
      // Without the reset, values this animation does not key would carry over from the previous
      // sample or the previous animation. The order has to be reset, apply, update, measure.
      s.SetToSetupPose();
      a->Apply(s, t);
      s.UpdateWorldTransform();
      const float reach = BodyReach(s, body);
      ASSERT_GT(reach, 0) << name << " hides the body at " << t;
      EXPECT_LE(reach, limit) << name << " at " << t << " s";
    }
  }
}

TEST(AvatarArt, OneCleanSquareIconPerSkin) {
  for (int i = 1; i <= 28; ++i) {
    // Avatars share the picture reader with the rigs, so the same banned content applies. Sizes
    // are viewBox units, and a missing avatar fails the size check too because its width is 0.
    const Picture& p = PictureOf("avatars/avatar-" + std::to_string(i));
    EXPECT_TRUE(p.error.empty()) << "avatar " << i << ": " << p.error;
    EXPECT_EQ(p.width, p.height) << "avatar " << i;
    EXPECT_GE(p.width, 128) << "avatar " << i;
    EXPECT_LE(p.width, 256) << "avatar " << i;
  }
}

}  // namespace
