// One frame of skeletal animation for a screen full of characters: update, apply, world
// transforms and the draw list, for 50 skeletons of 20 bones.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationState.h"
#include "platform/anim/RigLoader.h"
#include "platform/anim/Skeleton.h"
#include "platform/anim/SkeletonDraw.h"
#include "platform/anim/SkinApply.h"

namespace {

// MakeRig's attachment timelines name slots s3 and s4 outright, so fewer than 5 bones would leave
// them pointing at slots that don't exist.
constexpr int kBones = 20;
constexpr int kSkeletons = 50;

// A tree of 20 bones, one slot per bone, every bone keyed in rotation, translation and
// scale, two slots switching attachments, and an event each loop.
std::string MakeRig() {
  std::string bones, slots, skin, timelines;
  // Holds one piece at a time. The longest, a bone's timelines, comes to about 440 characters;
  // snprintf cuts off what doesn't fit, which would leave broken JSON, so enlarge this along with
  // the templates.
  char buf[512];
  for (int i = 0; i < kBones; ++i) {
    if (i == 0)
      bones += R"({"name": "b0"})";
    else {
      // The parent (i - 1) / 2 makes a binary tree: bones 1 and 2 hang from b0, bone 19 from b9. A
      // parent's number is lower than its child's, so parents come first in the list.
      std::snprintf(buf, sizeof buf, R"(, {"name": "b%d", "parent": "b%d", "x": 0.3, "rotation": %d})", i,
                    (i - 1) / 2, i * 7);
      bones += buf;
    }
    // The separator is empty for i = 0 and a comma after that, since JSON allows no trailing
    // comma.
    std::snprintf(buf, sizeof buf, R"(%s{"name": "s%d", "bone": "b%d", "attachment": "a%d"})", i ? ", " : "", i, i, i);
    slots += buf;
    std::snprintf(buf, sizeof buf,
                  R"(%s"s%d": { "a%d": {"sprite": "rig/part-%d", "width": 0.4, "height": 0.2},
                               "a%d-alt": {"sprite": "rig/part-%d-alt", "width": 0.4, "height": 0.2} })",
                  i ? ", " : "", i, i, i, i, i);
    skin += buf;
    // The three timelines all end at 2 s with the values they had at 0, so the loop closes without
    // a jump. The curve and stepped keys bring in other kinds of interpolation besides the
    // default.
    std::snprintf(buf, sizeof buf,
                  R"(%s"b%d": {
        "rotate": [ {"time": 0, "angle": 0, "curve": [0.25, 0, 0.75, 1]}, {"time": 0.7, "angle": 25},
                    {"time": 1.4, "angle": -10}, {"time": 2, "angle": 0} ],
        "translate": [ {"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 0.05, "y": 0.1}, {"time": 2, "x": 0, "y": 0} ],
        "scale": [ {"time": 0, "x": 1, "y": 1, "curve": "stepped"}, {"time": 1, "x": 1.1, "y": 0.9}, {"time": 2, "x": 1, "y": 1} ] })",
                  i ? ", " : "", i);
    timelines += buf;
  }
  return R"({ "bones": [ )" + bones + R"( ], "slots": [ )" + slots + R"( ], "skins": { "1": { )" + skin +
         R"( } }, "events": ["blink"], "animations": { "idle": { "bones": { )" + timelines + R"( },
        "slots": { "s3": { "attachment": [ {"time": 0, "name": "a3"}, {"time": 1, "name": "a3-alt"} ] },
                   "s4": { "attachment": [ {"time": 0.5, "name": "a4-alt"}, {"time": 1.5, "name": "a4"} ] } },
        "events": [ {"time": 1, "name": "blink"} ] } } })";
}

void BM_AnimateFrame(benchmark::State& bench) {
  const rh::RigLoadResult rig = rh::LoadRig(MakeRig(), "bench");
  if (!rig) {
    bench.SkipWithError(rig.error.c_str());
    return;
  }
  std::vector<rh::Skeleton> skeletons;
  std::vector<std::unique_ptr<rh::AnimationState>> states;
  int blinks = 0;
  for (int i = 0; i < kSkeletons; ++i) {
    skeletons.emplace_back(rig.data);
    states.push_back(std::make_unique<rh::AnimationState>(rig.data));
    rh::ApplySkinByName(skeletons.back(), states.back().get(), "1");
    states.back()->SetAnimation(0, "idle", true);
    // The lambda holds a reference to the local blinks, so the states must not be updated once
    // this function has returned.
    states.back()->AddListener({.event = [&blinks](rh::TrackEntry&, const rh::AnimationEvent&) { ++blinks; }});
    // The last skeleton starts at 0.037 × 49 = 1.813 s, so the starting points spread over nearly
    // the whole 2 s loop.
    states.back()->Update(0.037f * static_cast<float>(i));  // out of step with each other
  }
  std::vector<rh::SkeletonDrawItem> draws;
  // Room for one item per slot, made before timing starts; the same vector then serves all
  // skeletons and frames.
  draws.reserve(kBones);
  std::size_t quads = 0;
  for (auto _ : bench) {
    for (int i = 0; i < kSkeletons; ++i) {
      rh::Skeleton& s = skeletons[static_cast<std::size_t>(i)];
      states[static_cast<std::size_t>(i)]->Update(1.0f / 60.0f);
      states[static_cast<std::size_t>(i)]->Apply(s);
      // The world transforms build on the pose that Apply has just written, and CollectDraws
      // follows them, so this order matters. Odd-numbered skeletons get an x scale of -1, which
      // covers mirrored characters too.
      s.UpdateWorldTransform(rh::Mat2D::TRS({static_cast<float>(i), 0}, 0, {i % 2 ? -1.0f : 1.0f, 1}));
      rh::CollectDraws(s, draws);
      quads += draws.size();
      benchmark::DoNotOptimize(draws.data());
    }
  }
  benchmark::DoNotOptimize(blinks);
  bench.SetItemsProcessed(bench.iterations() * kSkeletons);
  // quads adds up over the whole run, hence the division. With all 20 slots drawing, a frame gives
  // 50 × 20 = 1000.
  bench.counters["quads/frame"] = static_cast<double>(quads) / static_cast<double>(bench.iterations());
}
BENCHMARK(BM_AnimateFrame)->Unit(benchmark::kMicrosecond);

// The text is made once outside the loop, so building it is not timed. The loaded result is
// destroyed at the end of each pass, so freeing it is part of the measured time.
void BM_LoadRig(benchmark::State& bench) {
  const std::string text = MakeRig();
  for (auto _ : bench) {
    auto r = rh::LoadRig(text, "bench");
    benchmark::DoNotOptimize(r.data.get());
  }
}
BENCHMARK(BM_LoadRig)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
