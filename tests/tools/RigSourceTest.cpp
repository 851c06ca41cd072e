// Rig sources (docs/formats/rig-source.md): the drawing becomes bones, slots and pictures that
// the game's own runtime poses where they were drawn; the animation file becomes the rig's
// timelines and events; faults name the file, the line and the element.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "lib/atlas/AtlasBuild.h"
#include "lib/atlas/SvgRaster.h"
#include "lib/pack/ContentProject.h"
#include "lib/rig/RigBuild.h"
#include "platform/anim/AnimationState.h"
#include "platform/anim/RigLoader.h"
#include "platform/anim/Skeleton.h"
#include "platform/anim/SkeletonDraw.h"

namespace fs = std::filesystem;
using rhtool::rig::BuildRig;
using rhtool::rig::BuiltRig;

namespace {

// Binary mode keeps "\n" as written on every platform. The stream is a temporary, so the file is
// flushed and closed when the statement ends and can be read as soon as this returns.
void WriteText(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

// A scratch folder with an art folder beside the rig sources, as in content/.
struct Scratch {
  // The whole tree hangs from this one path. The destructor deletes it, so nothing read from it
  // may be needed after the Scratch is gone.
  fs::path root;
  Scratch() {
    // The name joins the run's seed and the test's name but not its suite. Two Scratch objects
    // alive in one test would share a folder, and the second would wipe the first.
    root = fs::temp_directory_path() / ("rh-rigsource-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                        "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that was killed leaves its folder behind. Clearing it first keeps old files out of the
    // tests that list whole folders.
    fs::remove_all(root);
    WriteText(root / "art/fx/spark.svg",
              "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 64 64\"><circle cx=\"32\" cy=\"32\" r=\"30\"/></svg>");
  }
  ~Scratch() { fs::remove_all(root); }
  // Only a path: Build hands the text over directly and does not create the file. The folder still
  // matters, as "../art/fx/spark.svg" taken from rigs/ leads to the art folder made above, and the
  // error texts begin with this path.
  std::string svgFile() const { return (root / "rigs/t.svg").string(); }
  std::string animFile() const { return (root / "rigs/t.anim").string(); }
};

const char* kHead =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\" "
    "viewBox=\"0 0 512 512\">\n";

// The root stands at (256, 384); the arm is turned 30° counter-clockwise on screen about its
// pivot (320, 320); the hand, at the arm's tip, is drawn at half size.
std::string ArmSvg(const std::string& extraInRoot = "") {
  return std::string(kHead) +
         "<g inkscape:label=\"bone:root\">\n"
         "  <circle inkscape:label=\"pivot\" cx=\"256\" cy=\"384\" r=\"3\"/>\n"
         "  <g inkscape:label=\"slot:body\"><rect x=\"192\" y=\"256\" width=\"128\" height=\"128\" fill=\"#f00\"/></g>\n"
         "  <g inkscape:label=\"slot:face\">\n"
         "    <g inkscape:label=\"att:open\"><rect x=\"240\" y=\"300\" width=\"32\" height=\"8\"/></g>\n"
         "    <g inkscape:label=\"att:shut\" style=\"display:none\"><rect x=\"240\" y=\"304\" width=\"32\" height=\"2\"/></g>\n"
         "  </g>\n"
         "  <g inkscape:label=\"bone:arm\" transform=\"rotate(-30 320 320)\">\n"
         "    <circle inkscape:label=\"pivot\" cx=\"320\" cy=\"320\" r=\"3\"/>\n"
         "    <g inkscape:label=\"slot:arm\" data-color=\"ff8000\"><rect x=\"320\" y=\"312\" width=\"64\" height=\"16\" "
         "fill=\"#0f0\"/></g>\n"
         "    <g inkscape:label=\"bone:hand\" transform=\"translate(384 320) scale(0.5) translate(-384 -320)\">\n"
         "      <circle inkscape:label=\"pivot\" cx=\"384\" cy=\"320\" r=\"3\"/>\n"
         "    </g>\n"
         "  </g>\n" +
         extraInRoot +
         "</g>\n"
         "</svg>\n";
}

// What one build leaves behind. When BuildRig fails, data stays null and error holds the reason,
// so tests check data first and print error.
struct Built {
  BuiltRig rig;
  std::string error;
  std::shared_ptr<const rh::SkeletonData> data;
};

// Runs both halves of the path: the drawing and animation texts become JSON, and the game's loader
// reads that JSON back. Tests thus check what the runtime sees instead of the builder's own
// structures. An omitted anim is passed as a pointer to an empty string, not as a null pointer.
Built Build(const Scratch& s, const std::string& svg, const std::string& anim = "") {
  Built b;
  if (BuildRig("t", svg, s.svgFile(), &anim, s.animFile(), s.root / "art", b.rig, b.error)) {
    rh::RigLoadResult r = rh::LoadRig(b.rig.json, "t");
    // EXPECT rather than ASSERT, because ASSERT cannot return from a function that yields a value.
    // A JSON text the loader refuses fails the test here, and the caller still gets its Built.
    EXPECT_TRUE(r) << r.error;
    b.data = r.data;
  }
  return b;
}

// Looks a picture up by sprite name, giving null when the rig has none. The pointer leads into
// rig.pictures, so it holds only while that rig lives and its list is unchanged.
const rhtool::rig::RigPicture* Picture(const BuiltRig& rig, const std::string& sprite) {
  for (const auto& p : rig.pictures)
    if (p.sprite == sprite) return &p;
  return nullptr;
}

TEST(RigSourceDrawing, BonesStandWhereTheirPivotsAreDrawnTurnedAndScaledAsTheirGroups) {
  Scratch s;
  Built b = Build(s, ArmSvg());
  ASSERT_TRUE(b.data) << b.error;
  const rh::SkeletonData& d = *b.data;
  // ASSERT, since the lines below index the list. Parents are indexes into the same list: root is
  // 0, arm 1, hand 2.
  ASSERT_EQ(d.bones.size(), 3u);
  EXPECT_EQ(d.bones[1].name, "arm");
  EXPECT_EQ(d.bones[1].parent, 0);
  EXPECT_EQ(d.bones[2].name, "hand");
  EXPECT_EQ(d.bones[2].parent, 1);

  rh::Skeleton sk(b.data);
  // World transforms are computed on request, so the update has to come before any bone's world
  // values are read.
  sk.UpdateWorldTransform();
  // World = (drawing − root pivot) / 128 with y flipped; the hand's pivot (384, 320) turns
  // with the arm to (375.43, 288).
  struct Expect {
    const char* bone;
    // Rotation is in degrees. SVG's rotate(-30) turns counter-clockwise on a y-down canvas, which
    // is +30 once y points up. For the arm, x is (320 - 256) / 128 = 0.5 and y is (384 - 320) /
    // 128 = 0.5. 0.5236 is 30° in radians, which puts the hand near (0.933, 0.75).
    float x, y, rotation, scale;
  } expected[] = {
      {"root", 0, 0, 0, 1},
      {"arm", 0.5f, 0.5f, 30, 1},
      {"hand", (320 + 64 * std::cos(0.5236f) - 256) / 128, (384 - 320 + 64 * std::sin(0.5236f)) / 128, 30, 0.5f},
  };
  for (const Expect& e : expected) {
    SCOPED_TRACE(e.bone);
    const rh::Bone* bone = sk.FindBone(e.bone);
    ASSERT_NE(bone, nullptr);
    EXPECT_NEAR(bone->WorldPosition().x, e.x, 1e-4f);
    EXPECT_NEAR(bone->WorldPosition().y, e.y, 1e-4f);
    EXPECT_NEAR(bone->WorldRotation(), e.rotation, 1e-3f);
    // (a, b) is the image of the bone's x axis, so its length is the world scale whatever the
    // rotation: 0.5 for the hand, 1 for the others.
    EXPECT_NEAR(std::hypot(bone->world.a, bone->world.b), e.scale, 1e-5f);
  }
}

TEST(RigSourceDrawing, EachPictureIsDrawnInItsBonesSpaceAndLandsWhereItWasDrawn) {
  Scratch s;
  Built b = Build(s, ArmSvg());
  ASSERT_TRUE(b.data) << b.error;
  rh::Skeleton sk(b.data);
  sk.UpdateWorldTransform();
  std::vector<rh::SkeletonDrawItem> draws;
  rh::CollectDraws(sk, draws);
  // Draw order is document order; the hidden attachment "shut" is not the setup one.
  ASSERT_EQ(draws.size(), 3u);
  // Sprite names start with the rig's name. A slot drawn directly gives "t/body" here, while a
  // named attachment adds its own part, as in "t/face/open".
  EXPECT_EQ(draws[0].sprite, "t/body");
  EXPECT_EQ(draws[1].sprite, "t/face/open");
  EXPECT_EQ(draws[2].sprite, "t/arm");
  // The slot's data-color ff8000 read as bytes: ff is 1, 80 is 128 / 255, 00 is 0, and without
  // alpha digits the slot is opaque.
  EXPECT_EQ(b.data->slots[2].color, rh::Color(1, 128 / 255.0f, 0, 1));

  // The arm's 64 × 16 bar starts at the pivot and runs along the turned bone: its picture is
  // the bar plus one transparent pixel all round, centred half a bar out from the pivot.
  const rh::Mat2D& arm = draws[2].world;
  // The draw matrix maps a unit square centred on the origin onto the picture, so the origin gives
  // the picture's centre. Half of the 64 unit bar is 32 / 128 = 0.25, laid along the 30° direction
  // from the arm's pivot at (0.5, 0.5).
  const rh::Vec2 centre = arm.Apply({0, 0});
  EXPECT_NEAR(centre.x, 0.5f + 0.25f * std::cos(0.5236f), 1e-4f);
  EXPECT_NEAR(centre.y, 0.5f + 0.25f * std::sin(0.5236f), 1e-4f);
  // The two axis lengths are the picture's full size with its margin: 64 + 2 = 66 wide and 16 + 2
  // = 18 high, over 128 pixels per world unit.
  EXPECT_NEAR(std::hypot(arm.a, arm.b), 66 / 128.0f, 1e-5f);
  EXPECT_NEAR(std::hypot(arm.c, arm.d), 18 / 128.0f, 1e-5f);
  EXPECT_NEAR(std::atan2(arm.b, arm.a) * 180 / 3.14159265f, 30, 1e-3f);

  const auto* picture = Picture(b.rig, "t/arm");
  ASSERT_NE(picture, nullptr);
  rhtool::atlas::RasterSprite raster;
  std::string why;
  // Rasterizing gives one pixel per drawing unit, and the bar comes out upright at 66 × 18: the
  // 30° turn belongs to the bone and must not be in the picture as well.
  ASSERT_TRUE(rhtool::atlas::RasterizeSvg(picture->svg, raster, why)) << why;
  ASSERT_EQ(raster.image.width, 66);
  ASSERT_EQ(raster.image.height, 18);
  // The middle pixel keeps the drawing's own #0f0 at full green. Were the slot's ff8000 tint
  // painted into the picture, green would drop to 128 and the tint would apply twice in the game.
  const uint8_t* mid = raster.image.pixel(33, 9);
  EXPECT_EQ(mid[0], 0);
  EXPECT_EQ(mid[1], 255);
  EXPECT_EQ(mid[3], 255);
  // Opposite corners show that the clear margin is there on all four sides.
  EXPECT_EQ(raster.image.pixel(0, 0)[3], 0);
  EXPECT_EQ(raster.image.pixel(65, 17)[3], 0);
  EXPECT_EQ(raster.image.pixel(1, 1)[3], 255);  // the bar reaches the margin
  // Hidden in the editor, still a picture: the closed face is drawn for its switch.
  ASSERT_NE(Picture(b.rig, "t/face/shut"), nullptr);
  ASSERT_TRUE(rhtool::atlas::RasterizeSvg(Picture(b.rig, "t/face/shut")->svg, raster, why)) << why;
  // The bar is 2 units high, plus one clear pixel above and below. Row 1 is thus its first painted
  // row, and full alpha there proves that display:none was not carried into the picture.
  EXPECT_EQ(raster.image.height, 4);
  EXPECT_EQ(raster.image.pixel(16, 1)[3], 255);
}

TEST(RigSourceDrawing, ImagesOfExistingArtBecomeAttachmentsOfThatSprite) {
  Scratch s;
  // The 64 × 64 image is centred on its own origin, then moved to (256, 224), which is 32 units
  // above the bone's pivot at (256, 256). That gives the attachment x = 0 and y = 32 / 128 = 0.25,
  // and rotate(-90) becomes +90 with y up.
  const std::string extra =
      "  <g inkscape:label=\"bone:fx\">\n"
      "    <circle inkscape:label=\"pivot\" cx=\"256\" cy=\"256\" r=\"3\"/>\n"
      "    <image inkscape:label=\"slot:spark\" href=\"../art/fx/spark.svg\" x=\"-32\" y=\"-32\" width=\"64\" "
      "height=\"64\" transform=\"translate(256 224) rotate(-90) scale(0.7)\"/>\n"
      "  </g>\n";
  Built b = Build(s, ArmSvg(extra));
  ASSERT_TRUE(b.data) << b.error;
  const int slot = b.data->FindSlot("spark");
  ASSERT_GE(slot, 0);
  // The image has no att: label, so its attachment goes by the slot's name.
  const rh::RegionAttachment* a = b.data->defaultSkin->GetAttachment(slot, "spark");
  ASSERT_NE(a, nullptr);
  // The sprite is the linked file's path under the art folder, without its extension.
  EXPECT_EQ(a->sprite, "fx/spark");
  // The size is the unscaled 64 / 128. The 0.7 stays apart in scaleX and scaleY, so multiplying it
  // into the width too would shrink the image twice.
  EXPECT_FLOAT_EQ(a->width, 0.5f);
  EXPECT_FLOAT_EQ(a->height, 0.5f);
  EXPECT_NEAR(a->scaleX, 0.7f, 1e-6f);
  EXPECT_NEAR(a->scaleY, 0.7f, 1e-6f);
  EXPECT_NEAR(a->rotation, 90, 1e-4f);
  EXPECT_NEAR(a->x, 0, 1e-6f);
  EXPECT_NEAR(a->y, 0.25f, 1e-6f);
  EXPECT_EQ(Picture(b.rig, "t/spark"), nullptr) << "existing art is not drawn again";
}

TEST(RigSourceDrawing, ABoneGroupMayAppearAgainToPlaceItsSlotsLaterInTheDrawOrder) {
  Scratch s;
  // The second group repeats the first one's transform exactly and needs no pivot of its own. It
  // stands after the first arm group, so "sleeve" becomes slot 3, drawn last, while the bone count
  // stays at 3.
  const std::string again =
      "  <g inkscape:label=\"bone:arm\" transform=\"rotate(-30 320 320)\">\n"
      "    <g inkscape:label=\"slot:sleeve\"><rect x=\"320\" y=\"300\" width=\"8\" height=\"8\"/></g>\n"
      "  </g>\n";
  Built b = Build(s, ArmSvg(again));
  ASSERT_TRUE(b.data) << b.error;
  EXPECT_EQ(b.data->bones.size(), 3u);
  ASSERT_EQ(b.data->slots.size(), 4u);
  EXPECT_EQ(b.data->slots[3].name, "sleeve");
  EXPECT_EQ(b.data->bones[size_t(b.data->slots[3].bone)].name, "arm");

  const std::string turnedOtherwise =
      "  <g inkscape:label=\"bone:arm\">\n"
      "    <g inkscape:label=\"slot:sleeve\"><rect x=\"320\" y=\"300\" width=\"8\" height=\"8\"/></g>\n"
      "  </g>\n";
  b = Build(s, ArmSvg(turnedOtherwise));
  EXPECT_NE(b.error.find("t.svg:16: <g label=\"bone:arm\">: bone 'arm' appears again turned or scaled otherwise than "
                         "on line 9"),
            std::string::npos)
      << b.error;
}

// A curve written after the property name serves the whole line, and one written after a key's
// value overrides it for that key. Lines without a leading "bone" or "slot" go on with the target
// above them, so "move" still keys the arm and "@1 1" still scales the hand. Attack's duration of
// 1.25 reaches past its last key at @1.
const char* kAnim = R"(# every kind of key
curve pop 0.2 0.6 0.35 1
events attackready shoot

anim attack duration 1.25
  bone arm  turn ease-in-out @0 0 @0.5 -40 pop @1 0
            move @0 0,0 stepped @0.25 0.1,-0.2
  bone hand scale @0 1 @0.5 1.5,0.5 cubic-bezier(0.1,0.2,0.3,0.4)
                  @1 1
  slot face show @0 shut @0.3 open @0.6 none
  slot body colour @0 ff000080 @1 00ff00
  slot arm
    alpha @0 1 @1 0
  event @0.3 attackready
        @0.6 shoot

anim idle loop
  bone arm turn @0 0 @0.5 10 @1 0
)";

TEST(RigSourceAnimation, KeysBecomeTheRigsTimelinesWithTheirCurvesAndEvents) {
  Scratch s;
  Built b = Build(s, ArmSvg(), kAnim);
  ASSERT_TRUE(b.data) << b.error;
  const rh::SkeletonData& d = *b.data;
  EXPECT_EQ(d.events, (std::vector<std::string>{"attackready", "shoot"}));
  const rh::Animation* attack = d.FindAnimation("attack");
  ASSERT_NE(attack, nullptr);
  EXPECT_FLOAT_EQ(attack->duration, 1.25f);
  // With no duration given, the animation ends at its last key, here @1.
  EXPECT_FLOAT_EQ(d.FindAnimation("idle")->duration, 1.0f);

  // Timelines refer to bones by index, so the name is looked up first. The lambda returns a
  // reference and has to return something even after a failure: it falls back to the first
  // timeline, which needs the list not to be empty.
  auto bone = [&](const char* name) -> const rh::BoneTimeline& {
    for (const auto& t : attack->bones)
      if (t.bone == d.FindBone(name)) return t;
    ADD_FAILURE() << "no timeline for " << name;
    return attack->bones.front();
  };
  // The same lookup for slots, with the same fallback.
  auto slot = [&](const char* name) -> const rh::SlotTimeline& {
    for (const auto& t : attack->slots)
      if (t.slot == d.FindSlot(name)) return t;
    ADD_FAILURE() << "no timeline for " << name;
    return attack->slots.front();
  };
  using rh::CurveType;
  const auto& turn = bone("arm").rotate;
  ASSERT_EQ(turn.size(), 3u);
  EXPECT_FLOAT_EQ(turn[1].time, 0.5f);
  // Stored as written. The value is an offset from the setup pose, not an absolute angle, so with
  // the arm drawn at 30° this key poses it at -10°.
  EXPECT_FLOAT_EQ(turn[1].value, -40);
  EXPECT_EQ(turn[0].curve.type, CurveType::Bezier);  // the line's curve
  // The standard CSS ease-in-out is cubic-bezier(0.42, 0, 0.58, 1). A key's curve shapes the
  // stretch from that key to the next.
  EXPECT_FLOAT_EQ(turn[0].curve.cx1, 0.42f);
  EXPECT_FLOAT_EQ(turn[0].curve.cx2, 0.58f);
  EXPECT_FLOAT_EQ(turn[1].curve.cx1, 0.2f);  // the key's own, named curve
  EXPECT_FLOAT_EQ(turn[1].curve.cy1, 0.6f);

  const auto& move = bone("arm").translate;
  ASSERT_EQ(move.size(), 2u);
  EXPECT_EQ(move[0].curve.type, CurveType::Stepped);
  EXPECT_FLOAT_EQ(move[1].value.x, 0.1f);
  EXPECT_FLOAT_EQ(move[1].value.y, -0.2f);

  const auto& scale = bone("hand").scale;
  ASSERT_EQ(scale.size(), 3u) << "the line's keys continue on the next line";
  // A single number scales both axes, so "@0 1" must fill y as well; "1.5,0.5" sets them apart.
  EXPECT_FLOAT_EQ(scale[0].value.y, 1);
  EXPECT_FLOAT_EQ(scale[1].value.x, 1.5f);
  EXPECT_FLOAT_EQ(scale[1].value.y, 0.5f);
  // Neither the line nor this key names a curve, so it is linear. The cubic-bezier on the second
  // key must not leak back to the first.
  EXPECT_EQ(scale[0].curve.type, CurveType::Linear);
  EXPECT_FLOAT_EQ(scale[1].curve.cy2, 0.4f);

  const auto& show = slot("face").attachment;
  ASSERT_EQ(show.size(), 3u);
  EXPECT_EQ(show[0].name, "shut");
  EXPECT_EQ(show[1].name, "open");
  // "none" is a keyword that empties the slot, kept as a flag rather than as an attachment name.
  EXPECT_TRUE(show[2].none);

  const auto& colour = slot("body").color;
  ASSERT_EQ(colour.size(), 2u);
  // Eight digits carry alpha last, 80 being 128 / 255. Six digits mean opaque, as the next key
  // shows.
  EXPECT_EQ(colour[0].value, rh::Color(1, 0, 0, 128 / 255.0f));
  EXPECT_EQ(colour[1].value, rh::Color(0, 1, 0, 1));
  // Alpha keys keep the slot's own tint.
  const auto& alpha = slot("arm").color;
  ASSERT_EQ(alpha.size(), 2u);
  EXPECT_EQ(alpha[0].value, rh::Color(1, 128 / 255.0f, 0, 1));
  EXPECT_EQ(alpha[1].value, rh::Color(1, 128 / 255.0f, 0, 0));

  ASSERT_EQ(attack->events.size(), 2u);
  EXPECT_FLOAT_EQ(attack->events[0].time, 0.3f);
  // A fired event holds an index into the rig's event list, which keeps the order of the "events"
  // line.
  EXPECT_EQ(d.events[size_t(attack->events[1].event)], "shoot");
}

TEST(RigSourceAnimation, TheGamePlaysTheEventsAndPosesOfTheFile) {
  Scratch s;
  Built b = Build(s, ArmSvg(), kAnim);
  ASSERT_TRUE(b.data) << b.error;
  rh::Skeleton sk(b.data);
  rh::AnimationState state(b.data);
  // Names are copied into strings, so the record does not lean on event data after the callback
  // returns.
  std::vector<std::pair<std::string, float>> fired;
  state.AddListener({nullptr, [&](rh::TrackEntry&, const rh::AnimationEvent& e) {
                       fired.emplace_back(std::string(e.name), e.time);
                     },
                     nullptr});
  ASSERT_TRUE(state.SetAnimation(0, "attack", false));
  // Time 0.2 lies before the move key at @0.25. A linear curve would already have moved the arm by
  // 0.1 × 0.2 / 0.25 = 0.08, so an unmoved x proves the step.
  state.Update(0.2f);
  state.Apply(sk);
  const float setupX = b.data->bones[1].x;
  EXPECT_FLOAT_EQ(sk.FindBone("arm")->x, setupX) << "a stepped key holds until the next one";
  EXPECT_TRUE(fired.empty());
  // Time is now 0.4, past the second move key at @0.25 and past @0.3, where the face opens and
  // "attackready" fires. The move adds its 0.1 to the setup position.
  state.Update(0.2f);
  state.Apply(sk);
  EXPECT_FLOAT_EQ(sk.FindBone("arm")->x, setupX + 0.1f);
  EXPECT_EQ(sk.slots()[1].attachment->sprite, "t/face/open");
  ASSERT_EQ(fired.size(), 1u);
  EXPECT_EQ(fired[0].first, "attackready");
  // Time 0.7 passes "shoot" at @0.6. Apply is not called this time: Update alone delivers events.
  state.Update(0.3f);
  ASSERT_EQ(fired.size(), 2u);
  EXPECT_EQ(fired[1].first, "shoot");
}

// Faults: the build stops with one line naming the file, the line and what is wrong there.
TEST(RigSourceErrors, NameTheFileTheLineAndTheElement) {
  Scratch s;
  struct Case {
    const char* what;
    // The message is the part of the error from the file name on, and it may stop early. The
    // scratch folder's path before it differs between runs, so it is checked apart.
    std::string svg, anim, message;
  } cases[] = {
      {"unknown bone", ArmSvg(), "anim a\n  bone arn turn @0 1\n", "t.anim:2: animation 'a' keys unknown bone 'arn'"},
      {"unknown slot", ArmSvg(), "anim a\n  slot hat show @0 x\n", "t.anim:2: animation 'a' keys unknown slot 'hat'"},
      {"unknown attachment", ArmSvg(), "anim a\n  slot face show @0 blink\n",
       "t.anim:2: slot 'face' has no attachment 'blink' (it has open, shut; or none)"},
      {"key without a value", ArmSvg(), "anim a\n  bone arm turn @0 1 @0.5\n", "t.anim:2: key @0.5 of turn has no value"},
      {"bad time", ArmSvg(), "anim a\n  bone arm turn @x 1\n", "t.anim:2: expected a key time like @0.25, found '@x'"},
      {"time going back", ArmSvg(), "anim a\n  bone arm turn @0.5 1\n    @0.2 3\n",
       "t.anim:3: animation 'a' bone 'arm' turn: key @0.2 comes after @0.5 (times must not decrease)"},
      {"move with one number", ArmSvg(), "anim a\n  bone arm move @0 1\n",
       "t.anim:2: move value '1' must be X,Y (no spaces)"},
      {"unknown curve", ArmSvg(), "anim a\n  bone arm turn @0 1 bouncy @1 2\n", "t.anim:2: unknown curve 'bouncy'"},
      {"curve out of range", ArmSvg(), "anim a\n  bone arm turn @0 1 cubic-bezier(1.5,0,1,1) @1 2\n",
       "t.anim:2: a curve's X1 and X2 must lie in 0..1"},
      {"alpha out of range", ArmSvg(), "anim a\n  slot arm alpha @0 2\n", "t.anim:2: alpha value '2' must be a number in 0..1"},
      {"colour and alpha", ArmSvg(), "anim a\n  slot arm colour @0 ffffff\n  slot arm alpha @0 1\n",
       "t.anim:3: animation 'a' slot 'arm' keys both colour and alpha"},
      {"property of the other kind", ArmSvg(), "anim a\n  slot arm turn @0 1\n",
       "t.anim:2: 'turn' keys a bone, but animation 'a' slot 'arm' is a slot"},
      {"property twice", ArmSvg(), "anim a\n  bone arm turn @0 1\n  bone arm turn @1 2\n",
       "t.anim:3: animation 'a' bone 'arm' keys turn twice (first on line 2)"},
      {"undeclared event", ArmSvg(), "events hit\nanim a\n  event @0 hti\n", "t.anim:3: event 'hti' is not declared by 'events'"},
      {"duration too short", ArmSvg(), "anim a duration 0.5\n  bone arm turn @0 1 @1 2\n",
       "t.anim:1: animation 'a' has duration 0.5, shorter than its last key (@1)"},
      {"animation twice", ArmSvg(), "anim a\nanim a\n", "t.anim:2: animation 'a' is defined twice (first on line 1)"},
      {"keys outside an animation", ArmSvg(), "bone arm turn @0 1\n", "t.anim:1: 'bone' must come inside an animation"},
      {"loop that jumps", ArmSvg(), "anim a loop\n  bone arm turn @0 0 @1 15\n",
       "t.anim:1: animation 'a' is marked loop but does not end in the pose it starts in: bone 'arm' rotation is 30 at "
       "the start and 45 at the end"},
      {"duplicate slot", ArmSvg("  <g inkscape:label=\"slot:body\"><rect width=\"4\" height=\"4\"/></g>\n"), "",
       "t.svg:16: <g label=\"slot:body\">: duplicate slot 'body' (first on line 4)"},
      {"drawing outside every slot", ArmSvg("  <path id=\"path12\" d=\"M0 0h4v4z\"/>\n"), "",
       "t.svg:16: <path id=\"path12\">: draws outside every slot"},
      {"two attachments shown", ArmSvg("  <g inkscape:label=\"slot:eye\"><rect inkscape:label=\"att:a\" width=\"4\" "
                                       "height=\"4\"/><rect inkscape:label=\"att:b\" width=\"4\" height=\"4\"/></g>\n"),
       "", "t.svg:16: <rect label=\"att:b\">: slot 'eye' shows two attachments ('a' and 'b')"},
      {"a stray drawing among attachments",
       ArmSvg("  <g inkscape:label=\"slot:eye\"><rect inkscape:label=\"att:a\" width=\"4\" height=\"4\"/><rect "
              "id=\"r\" width=\"4\" height=\"4\"/></g>\n"),
       "", "t.svg:16: <rect id=\"r\">: slot 'eye' has named attachments, so everything in it must be one"},
      {"skewed bone",
       ArmSvg("  <g inkscape:label=\"bone:leg\" transform=\"skewX(20)\"><circle inkscape:label=\"pivot\" r=\"2\"/></g>\n"),
       "", "t.svg:16: <g label=\"bone:leg\">: the bone's transform skews"},
      {"image outside the art folder",
       ArmSvg("  <image inkscape:label=\"slot:pic\" href=\"../elsewhere/x.svg\" width=\"4\" height=\"4\"/>\n"), "",
       "t.svg:16: <image label=\"slot:pic\">: the <image> must link to an SVG under"},
      {"image of missing art",
       ArmSvg("  <image inkscape:label=\"slot:pic\" href=\"../art/fx/sprak.svg\" width=\"4\" height=\"4\"/>\n"), "",
       "t.svg:16: <image label=\"slot:pic\">: the <image> links to \"../art/fx/sprak.svg\", which does not exist"},
      {"slot outside every bone",
       std::string(kHead) + "<g inkscape:label=\"slot:x\"><rect width=\"4\" height=\"4\"/></g>\n</svg>\n", "",
       "t.svg:2: <g label=\"slot:x\">: a slot must be inside a bone group"},
      {"first bone without a pivot", std::string(kHead) + "<g inkscape:label=\"bone:root\"/>\n</svg>\n", "",
       "t.svg:2: <g label=\"bone:root\">: the first top bone needs a pivot marker"},
      {"not well-formed", std::string(kHead) + "<g inkscape:label=\"bone:root\">\n</svg>\n", "",
       "t.svg:3: not well-formed SVG"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All rows can share one Scratch, because Build passes texts and the art folder keeps its
    // single spark.svg. The "missing art" row relies on no other art being there.
    Built b = Build(s, c.svg, c.anim);
    EXPECT_FALSE(b.data);
    ASSERT_FALSE(b.error.empty());
    // Position 0 means that the error starts with the full path of the source, which lets an
    // editor or terminal open it.
    EXPECT_EQ(b.error.find(s.root.string() + "/rigs/"), 0u) << b.error;
    EXPECT_NE(b.error.find(c.message), std::string::npos) << b.error;
  }
}

TEST(RigSourceFolder, SourcesComeInPairsAndOldPicturesAreClearedAway) {
  Scratch s;
  const fs::path rigs = s.root / "rigs", out = s.root / "out";
  // One proper pair and two halves. An empty t.anim is enough to make a pair, as a rig may have no
  // animations.
  WriteText(rigs / "t.svg", ArmSvg());
  WriteText(rigs / "t.anim", "");
  WriteText(rigs / "lonely.svg", ArmSvg());
  WriteText(rigs / "orphan.anim", "");
  std::vector<std::string> errors;
  // Unpaired sources are reported without stopping the rest: both errors come back along with the
  // one rig that could be built.
  std::vector<BuiltRig> built = rhtool::rig::BuildRigFolder(rigs, s.root / "art", true, errors);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("lonely.svg: has no lonely.anim beside it"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("orphan.anim: has no orphan.svg beside it"), std::string::npos) << errors[1];
  ASSERT_EQ(built.size(), 1u);

  // The writers return an error text, and an empty one means success.
  ASSERT_EQ(rhtool::rig::WriteRigPictures(built, out / "art"), "");
  ASSERT_EQ(rhtool::rig::WriteRigFiles(built, out / "rigs"), "");
  EXPECT_TRUE(fs::exists(out / "art/t/face/shut.svg"));
  EXPECT_TRUE(fs::exists(out / "rigs/t.json"));
  // Taken before the second write, as the reference for the check that an unchanged picture keeps
  // its file.
  const auto bodyTime = fs::last_write_time(out / "art/t/body.svg");

  // The closed face is renamed: its old picture must not stay behind for the atlas step.
  fs::remove(rigs / "lonely.svg");
  fs::remove(rigs / "orphan.anim");
  std::string svg = ArmSvg();
  // 8 is the length of "att:shut". The label occurs once in the drawing, so only the closed face
  // changes its name and the body's picture stays the same.
  svg.replace(svg.find("att:shut"), 8, "att:blink");
  WriteText(rigs / "t.svg", svg);
  // Stands for a rig whose source was deleted. The writer must remove it, so the output folder is
  // no place for JSON files kept by hand.
  WriteText(out / "rigs/gone.json", "{}");
  // The assignment empties the list of the two earlier errors and passes that same list on, so
  // whatever is in it afterwards comes from this build.
  built = rhtool::rig::BuildRigFolder(rigs, s.root / "art", true, errors = {});
  // errors[0] is evaluated only when the assertion fails, and then the list has at least one
  // entry.
  ASSERT_TRUE(errors.empty()) << errors[0];
  ASSERT_EQ(rhtool::rig::WriteRigPictures(built, out / "art"), "");
  ASSERT_EQ(rhtool::rig::WriteRigFiles(built, out / "rigs"), "");
  EXPECT_TRUE(fs::exists(out / "art/t/face/blink.svg"));
  EXPECT_FALSE(fs::exists(out / "art/t/face/shut.svg"));
  EXPECT_FALSE(fs::exists(out / "rigs/gone.json"));
  EXPECT_EQ(fs::last_write_time(out / "art/t/body.svg"), bodyTime) << "an unchanged picture is not rewritten";
}

TEST(RigSourceBuild, TheAtlasStepTakesRigPicturesBesideTheArtButNoSpriteTwice) {
  Scratch s;
  const std::string square =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 8 8\"><rect width=\"8\" height=\"8\"/></svg>";
  // Sits in an fx folder under a second root, beside the art folder's own fx/spark. Both roots
  // must feed one atlas, "fx", holding the two sprites.
  WriteText(s.root / "pictures/fx/drawn.svg", square);
  std::vector<std::string> errors;
  auto atlases = rhtool::atlas::BuildAtlases({(s.root / "art").string(), (s.root / "pictures").string()}, errors);
  ASSERT_TRUE(errors.empty()) << errors[0];
  ASSERT_EQ(atlases.size(), 1u);
  EXPECT_EQ(atlases[0].name, "fx");
  EXPECT_EQ(atlases[0].sprites.size(), 2u);

  // Now both roots offer fx/spark. Picking one silently would make the sprite depend on folder
  // order, so the build has to report it and return no atlases at all.
  WriteText(s.root / "pictures/fx/spark.svg", square);
  atlases = rhtool::atlas::BuildAtlases({(s.root / "art").string(), (s.root / "pictures").string()}, errors);
  EXPECT_TRUE(atlases.empty());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("sprite fx/spark is also made by"), std::string::npos) << errors[0];
}

// "twin" comes from the content folder's rigs and from the extra folder, while "single" exists
// only in the extra one and must not be mentioned in any error.
TEST(RigSourceBuild, APackedRigNameMayComeFromOneFolderOnly) {
  Scratch s;
  const std::string rig = R"({"bones": [{"name": "root"}]})";
  WriteText(s.root / "content/rigs/twin.json", rig);
  WriteText(s.root / "built/twin.json", rig);
  WriteText(s.root / "built/single.json", rig);
  rhtool::ContentProject p =
      rhtool::LoadContentProject((s.root / "content").string(), {}, false, "", {(s.root / "built").string()});
  // Counts matches instead of checking the whole list, because this bare project may bring other
  // errors that the test does not care about. The clash must be reported exactly once, not once
  // for each folder.
  size_t twins = 0;
  for (const std::string& e : p.errors) {
    EXPECT_EQ(e.find("single"), std::string::npos) << e;
    if (e.find("built/twin.json: rig 'twin' is also made by") != std::string::npos) ++twins;
  }
  EXPECT_EQ(twins, 1u);
}

}  // namespace

namespace {

// The example and the faults that docs/formats/rig-source.md shows.
struct DocExample {
  std::string svg, anim;
  std::vector<std::string> faults;
};

// Reads the format's document from the source tree at run time, so editing the document changes
// what the test below builds. The quoted headings and the fence languages are search keys:
// rewording them in the document means changing them here.
DocExample ReadDocExample() {
  std::ifstream in(std::string(ROLLHOME_SOURCE_DIR) + "/docs/formats/rig-source.md");
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string doc = ss.str();
  // Finds the heading, then the first such fence after it, and returns the text from the next line
  // up to the closing fence. The text starts right at the block's first line, so line numbers in
  // the document's faults count from there.
  auto block = [&](const std::string& after, const std::string& fence) {
    const size_t at = doc.find(fence, doc.find(after));
    const size_t start = doc.find('\n', at) + 1;
    return doc.substr(start, doc.find("```", start) - start);
  };
  DocExample e;
  e.svg = block("`content/rigs/turret.svg`:", "```svg");
  e.anim = block("`content/rigs/turret.anim`:", "```text");
  // substr throws when the "## Faults" heading is gone, so a renamed section fails the test
  // instead of yielding an empty list.
  std::istringstream faults(doc.substr(doc.find("## Faults")));
  for (std::string line; std::getline(faults, line);)
    if (line.rfind("- `", 0) == 0) e.faults.push_back(line.substr(3, line.rfind('`') - 3));
  return e;
}

TEST(RigSourceDoc, TheExampleBuildsAndItsFaultsReadAsShown) {
  const DocExample doc = ReadDocExample();
  const std::string src = std::string(ROLLHOME_SOURCE_DIR) + "/";
  // The text comes from the document, but the paths are those of the real content folder, because
  // the documented messages name content/rigs/turret.svg and turret.anim, and links in the drawing
  // are to resolve against the real art.
  auto build = [&](const std::string& svg, const std::string& anim, BuiltRig& rig, std::string& error) {
    return BuildRig("turret", svg, src + "content/rigs/turret.svg", &anim, src + "content/rigs/turret.anim",
                    src + "content/art", rig, error);
  };
  BuiltRig rig;
  std::string error;
  ASSERT_TRUE(build(doc.svg, doc.anim, rig, error)) << error;
  std::vector<std::string> sprites;
  for (const auto& p : rig.pictures) sprites.push_back(p.sprite);
  // The order is checked too, not just the set of names.
  EXPECT_EQ(sprites, (std::vector<std::string>{"turret/body", "turret/eye", "turret/eye/eye-angry", "turret/barrel"}));
  rh::RigLoadResult loaded = rh::LoadRig(rig.json, "turret");
  ASSERT_TRUE(loaded) << loaded.error;
  EXPECT_EQ(loaded.data->events, std::vector<std::string>{"attackready"});
  for (const char* a : {"idle", "attack", "dead"}) EXPECT_NE(loaded.data->FindAnimation(a), nullptr) << a;

  // Each fault of the list, made by one small change to the example.
  struct Change {
    bool inSvg;
    // "from" must occur in the example word for word, and its first occurrence is the one
    // replaced. The rows pair with the document's fault list by position, so a fault that is added
    // or moved there needs the same done here.
    std::string from, to;
  } changes[] = {
      {false, "bone barrel turn", "bone barel turn"},
      {false, "show  @0 eye-angry", "show  @0 eye-angy"},
      {false, "@0.3 -6", "@0.2 -6"},
      {false, "@1.2 1\n", "@1.2 1,0.96\n"},
      {true, "label=\"slot:barrel\"", "label=\"slot:eye\""},
      {true, "<circle inkscape:label=\"pivot\" cx=\"0\" cy=\"-40\" r=\"3\" fill=\"none\" stroke=\"#e0309a\"/>",
       "<path id=\"path12\" d=\"M0 0h4v4z\"/>"},
      {true, "label=\"att:eye-angry\" style=\"display:none\"", "label=\"att:eye-angry\""},
  };
  // Checked before the loop, which uses one index for both lists.
  ASSERT_EQ(doc.faults.size(), std::size(changes));
  for (size_t i = 0; i < doc.faults.size(); ++i) {
    SCOPED_TRACE(doc.faults[i]);
    // Fresh copies each time, so each fault is the result of a single change and not of those
    // before it.
    std::string svg = doc.svg, anim = doc.anim;
    std::string& text = changes[i].inSvg ? svg : anim;
    const size_t at = text.find(changes[i].from);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, changes[i].from.size(), changes[i].to);
    EXPECT_FALSE(build(svg, anim, rig, error));
    // The whole message must match, unlike the partial matches above, with only the source root
    // put in front. The error string is reused between rounds, so a failed build must also replace
    // the text left by the one before.
    EXPECT_EQ(error, src + doc.faults[i]);
  }
}

}  // namespace
