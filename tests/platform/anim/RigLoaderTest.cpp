/*
 * Feeds rig JSON written in the test itself to the loader and checks both outcomes. One test loads
 * a rig that uses bones, slots, skins, events and animations, then follows the names and indices
 * from one part of the result to another. The other runs once per row of a table of faulty rigs
 * and expects a null data pointer plus an error that names the rig and the offending element. The
 * good rig goes through the LoadTestRig fixture, while the faulty ones call rh::LoadRig directly
 * because they need the error text.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "AnimFixtures.h"
#include "platform/anim/RigLoader.h"

namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// The rig is small but covers the defaults as well as the written values: "root" gives no
// transform, one attachment leaves out its sprite, and one animation has neither keys nor a
// duration. When you add a field here, check the indices used below, since bones and slots are
// looked up by their place in the list.
TEST(RigLoader, ReadsSetupPoseSkinsAndAnimations) {
  auto data = LoadTestRig(R"({
    "bones": [ {"name": "root"},
               {"name": "body", "parent": "root", "x": 1, "y": 2, "rotation": 30, "scaleX": -1, "length": 0.5} ],
    "slots": [ {"name": "body", "bone": "body", "attachment": "body", "color": "ff000080"} ],
    "skins": { "default": { "body": { "body": { "width": 2, "height": 1 } } },
               "3": { "body": { "body": { "sprite": "ball/3-body", "x": 0.5, "width": 1, "height": 1, "color": "00ff00" } } } },
    "events": ["attackready"],
    "animations": {
      "spin": { "bones": { "body": { "rotate": [ {"time": 0, "angle": 0}, {"time": 0.75, "angle": 360} ] } },
                "events": [ {"time": 0.5, "name": "attackready"} ] },
      "hold": { "duration": 2 },
      "empty": {}
    }
  })", "ball");
  // Everything below dereferences the data, so a failed load has to end the test here.
  ASSERT_TRUE(data);
  EXPECT_EQ(data->name, "ball");
  ASSERT_EQ(data->bones.size(), 2u);
  const rh::BoneData& body = data->bones[1];
  // A parent is stored as an index into the bones list: "body" names "root", which is entry 0. The
  // value -1 marks a bone without a parent.
  EXPECT_EQ(body.parent, 0);
  EXPECT_EQ(data->bones[0].parent, -1);
  EXPECT_FLOAT_EQ(body.rotation, 30);
  EXPECT_FLOAT_EQ(body.scaleX, -1);
  EXPECT_FLOAT_EQ(body.scaleY, 1);  // default

  ASSERT_EQ(data->slots.size(), 1u);
  EXPECT_EQ(data->slots[0].attachment, "body");
  // The slot colour "ff000080" is read in pairs of hex digits: ff is 255/255 = 1 for red, 00 is 0
  // for green, and the last pair, 80, is 128/255, about 0.502, for alpha.
  EXPECT_FLOAT_EQ(data->slots[0].color.r, 1);
  EXPECT_FLOAT_EQ(data->slots[0].color.g, 0);
  EXPECT_NEAR(data->slots[0].color.a, 128.0f / 255.0f, 1e-6);

  ASSERT_TRUE(data->defaultSkin);
  // Attachments are looked up by slot index and attachment name together; 0 is the slot "body",
  // the first in the list.
  const rh::RegionAttachment* plain = data->defaultSkin->GetAttachment(0, "body");
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->sprite, "body");  // sprite defaults to the attachment name
  const rh::RegionAttachment* three = data->FindSkin("3")->GetAttachment(0, "body");
  ASSERT_TRUE(three);
  EXPECT_EQ(three->sprite, "ball/3-body");
  EXPECT_FLOAT_EQ(three->color.a, 1);  // RRGGBB is opaque

  const rh::Animation* spin = data->FindAnimation("spin");
  ASSERT_TRUE(spin);
  EXPECT_FLOAT_EQ(spin->duration, 0.75f);  // the last key, not the event
  ASSERT_EQ(spin->events.size(), 1u);
  // The key holds an index into the rig's event list rather than the name, so the name is read
  // back through that list.
  EXPECT_EQ(data->events[static_cast<size_t>(spin->events[0].event)], "attackready");
  // "hold" has no keys at all, so its length can come only from the written "duration". "empty"
  // has neither and ends up with length 0, yet it is still found by name.
  EXPECT_FLOAT_EQ(data->FindAnimation("hold")->duration, 2);
  EXPECT_FLOAT_EQ(data->FindAnimation("empty")->duration, 0);
  EXPECT_EQ(data->FindAnimation("missing"), nullptr);
}

// One faulty rig and the complaint it must cause. The label is printed when a check fails, because
// the generated test names carry just a row number.
struct BadRig {
  const char* what;
  const char* json;
  const char* error;  // the message after "rig 'ball': "
};

// Each row should break one rule, so that the expected message is the one reported. Key numbers in
// the messages count from 0: in "key times decrease" the second key goes back from 0.5 to 0.2 and
// is called key 1. The parent rows differ in whether "torso" exists at all or is merely listed too
// late, and each has its own message.
const BadRig kBadRigs[] = {
    {"bad JSON", R"({"bones": [ {"name": "root"} )", "not valid JSON"},
    {"top level not an object", R"([1, 2])", "the top level must be an object"},
    {"no bones", R"({"slots": []})", "has no bones"},
    {"unknown parent bone", R"({"bones": [ {"name": "root"}, {"name": "arm", "parent": "torso"} ]})",
     "bone 'arm' refers to unknown parent bone 'torso'"},
    {"parent after child", R"({"bones": [ {"name": "arm", "parent": "torso"}, {"name": "torso"} ]})",
     "bone 'arm' has parent 'torso' listed after it"},
    {"duplicate bone", R"({"bones": [ {"name": "root"}, {"name": "root"} ]})", "duplicate bone 'root'"},
    {"misspelt field", R"({"bones": [ {"name": "root", "rotaton": 5} ]})", "bone 'root' has unknown field 'rotaton'"},
    {"number as text", R"({"bones": [ {"name": "root", "x": "1"} ]})", "bone 'root' field 'x' must be a number"},
    {"slot on unknown bone", R"({"bones": [ {"name": "root"} ], "slots": [ {"name": "eye", "bone": "head"} ]})",
     "slot 'eye' refers to unknown bone 'head'"},
    {"bad colour", R"({"bones": [ {"name": "root"} ], "slots": [ {"name": "eye", "bone": "root", "color": "red"} ]})",
     "slot 'eye' colour \"red\" is not \"RRGGBB\" or \"RRGGBBAA\""},
    {"unknown slot in a skin",
     R"({"bones": [ {"name": "root"} ], "skins": { "3": { "hat": { "hat": {"width": 1, "height": 1} } } }})",
     "skin '3' refers to unknown slot 'hat'"},
    {"attachment without size",
     R"({"bones": [ {"name": "root"} ], "slots": [ {"name": "hat", "bone": "root"} ],
         "skins": { "3": { "hat": { "hat": {"width": 1} } } }})",
     "skin '3' attachment 'hat/hat' field 'height' is missing"},
    {"setup attachment in no skin",
     R"({"bones": [ {"name": "root"} ], "slots": [ {"name": "hat", "bone": "root", "attachment": "hat"} ]})",
     "slot 'hat' attachment 'hat' is in no skin"},
    {"unknown bone in a timeline",
     R"({"bones": [ {"name": "root"} ], "animations": { "2_hurt": { "bones": { "eye": { "rotate": [ {"time": 0} ] } } } }})",
     "animation '2_hurt' bone timeline refers to unknown bone 'eye'"},
    {"unknown slot in a timeline",
     R"({"bones": [ {"name": "root"} ], "animations": { "blink": { "slots": { "eye": { "color": [] } } } }})",
     "animation 'blink' slot timeline refers to unknown slot 'eye'"},
    {"key times decrease",
     R"({"bones": [ {"name": "root"} ], "animations": { "a": { "bones": { "root": { "translate": [
         {"time": 0.5, "x": 1}, {"time": 0.2, "x": 0} ] } } } }})",
     "animation 'a' bone 'root' translate key 1: times must not decrease"},
    {"key without time",
     R"({"bones": [ {"name": "root"} ], "animations": { "a": { "bones": { "root": { "scale": [ {"x": 2} ] } } } }})",
     "animation 'a' bone 'root' scale key 0 field 'time' is missing"},
    {"bad curve",
     R"({"bones": [ {"name": "root"} ], "animations": { "a": { "bones": { "root": { "rotate": [
         {"time": 0, "angle": 0, "curve": "bouncy"}, {"time": 1, "angle": 9} ] } } } }})",
     "animation 'a' bone 'root' rotate key 0: curve must be \"linear\", \"stepped\" or [cx1, cy1, cx2, cy2]"},
    {"bezier x outside 0..1",
     R"({"bones": [ {"name": "root"} ], "animations": { "a": { "bones": { "root": { "rotate": [
         {"time": 0, "curve": [1.5, 0, 1, 1]}, {"time": 1} ] } } } }})",
     "animation 'a' bone 'root' rotate key 0: curve x values must lie in 0..1"},
    {"unknown event",
     R"({"bones": [ {"name": "root"} ], "events": ["hit"], "animations": { "a": { "events": [ {"time": 0, "name": "boom"} ] } }})",
     "animation 'a' event key 0 refers to unknown event 'boom'"},
    {"attachment key no skin has",
     R"({"bones": [ {"name": "root"} ], "slots": [ {"name": "eye", "bone": "root"} ],
         "skins": { "1": { "eye": { "eye": {"width": 1, "height": 1} } } },
         "animations": { "blink": { "slots": { "eye": { "attachment": [ {"time": 0, "name": "eye-shutt"} ] } } } }})",
     "animation 'blink' slot 'eye' attachment key 0 names 'eye-shutt', which no skin has for this slot"},
    {"duration shorter than keys",
     R"({"bones": [ {"name": "root"} ], "animations": { "a": { "duration": 0.5,
         "bones": { "root": { "rotate": [ {"time": 0.8, "angle": 1} ] } } } }})",
     "animation 'a' duration 0.5 is shorter than its last key (0.8)"},
};

// TEST_P needs a fixture class that carries the parameter type; there is no shared set-up, so the
// body stays empty.
class RigLoaderRejects : public ::testing::TestWithParam<BadRig> {};

TEST_P(RigLoaderRejects, NamesTheRigAndTheElement) {
  const BadRig& c = GetParam();
  // The name passed here is the one the error must open with, so it has to match the prefix
  // checked below.
  rh::RigLoadResult r = rh::LoadRig(c.json, "ball");
  // The result converts to bool, and a failed load must be false as well as hold no data. These
  // checks are EXPECT rather than ASSERT, so one run shows everything wrong with a row.
  EXPECT_FALSE(r) << c.what;
  EXPECT_EQ(r.data, nullptr);
  EXPECT_THAT(r.error, StartsWith("rig 'ball': ")) << c.what;
  // A substring match lets the loader put more text around the message, while the prefix check
  // above still fixes how it begins.
  EXPECT_THAT(r.error, HasSubstr(c.error)) << c.what;
}

// ValuesIn turns each table row into a test of its own, so a new row needs no other change.
INSTANTIATE_TEST_SUITE_P(Table, RigLoaderRejects, ::testing::ValuesIn(kBadRigs));

}  // namespace
