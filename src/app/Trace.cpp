/*
 * Builds each trace record by hand as one JSON object and passes it to Line, which writes it with
 * a newline. Open must succeed before anything is recorded, and the destructor closes the file.
 */
#include "Trace.h"

#include "platform/event/Trace.h"

namespace rollhome {

std::string FormatTime(double t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.4f", t);
  return buf;
}

namespace {
// Fixed decimals keep the field format even: 1.5 becomes 1.5000.
std::string Num(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.4f", static_cast<double>(v));
  return buf;
}
}  // namespace

bool TraceWriter::Open(const std::string& path) {
  file_ = std::fopen(path.c_str(), "wb");
  return file_ != nullptr;
}

TraceWriter::~TraceWriter() {
  if (file_) std::fclose(file_);
}

// Until Open succeeds file_ is null and records are dropped silently, so callers need no check of
// their own.
void TraceWriter::Line(const std::string& s) {
  if (!file_) return;
  std::fwrite(s.data(), 1, s.size(), file_);
  std::fputc('\n', file_);
}

void TraceWriter::SceneStarted(double t, const std::string& scene) {
  std::string s = "{\"t\":" + FormatTime(t) + ",\"scene\":";
  rh::AppendJsonString(s, scene);
  Line(s + "}");
}

// argsJson is spliced in unquoted, so it must already be valid JSON.
void TraceWriter::Event(double t, const char* name, const std::string& argsJson) {
  std::string s = "{\"t\":" + FormatTime(t) + ",\"event\":";
  rh::AppendJsonString(s, name);
  Line(s + ",\"args\":" + argsJson + "}");
}

void TraceWriter::LevelPlaced(double t, const std::string& level) {
  std::string s = "{\"t\":" + FormatTime(t) + ",\"level\":";
  rh::AppendJsonString(s, level);
  Line(s + "}");
}

void TraceWriter::Ball(double t, rh::Vec2 p, rh::Vec2 v) {
  Line("{\"t\":" + FormatTime(t) + ",\"ball\":[" + Num(p.x) + "," + Num(p.y) + "],\"v\":[" + Num(v.x) + "," + Num(v.y) + "]}");
}

}  // namespace rollhome
