#pragma once
// Loads an inline test rig, failing the test with the loader's message if it is rejected.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/anim/RigLoader.h"

inline std::shared_ptr<const rh::SkeletonData> LoadTestRig(const std::string& json,
                                                           const std::string& name = "test") {
  rh::RigLoadResult r = rh::LoadRig(json, name);
  EXPECT_TRUE(r) << r.error;
  return r.data;
}
