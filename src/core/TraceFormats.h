#pragma once
// How engine value types passed through the game's hubs appear in the headless trace:
// points as [x, y(, z)], pictures by name.
#include <string>

#include "platform/event/Trace.h"
#include "platform/math/Math.h"
#include "platform/render/Sprite.h"

template <>
struct rh::TraceFormat<rh::Vec2> {
  static void Append(std::string& out, const rh::Vec2& v) {
    out += "[";
    rh::AppendTraceValue(out, v.x);
    out += ",";
    rh::AppendTraceValue(out, v.y);
    out += "]";
  }
};

template <>
struct rh::TraceFormat<rh::Vec3> {
  static void Append(std::string& out, const rh::Vec3& v) {
    out += "[";
    rh::AppendTraceValue(out, v.x);
    out += ",";
    rh::AppendTraceValue(out, v.y);
    out += ",";
    rh::AppendTraceValue(out, v.z);
    out += "]";
  }
};

template <>
struct rh::TraceFormat<rh::Sprite> {
  static void Append(std::string& out, const rh::Sprite& s) {
    if (s) rh::AppendJsonString(out, s.name()); else out += "null";
  }
};
