/*
 * Keeps scheduled notification ids and channel ids in memory and logs each change as a JSON line.
 * The constructor replays the file through ReadBack to rebuild both sets, after which
 * RegisterChannel and Send update a set and append a line. GetStatus answers from the memory
 * alone.
 */
#include "platform/services/SimulatedAndroidNotifications.h"

#include <cstdio>
#include <fstream>

#include <nlohmann/json.hpp>

namespace rh {

std::string FormatLocalDateTime(const LocalDateTime& t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  return buf;
}

SimulatedAndroidNotifications::SimulatedAndroidNotifications(std::string path, bool statusAvailable)
    : statusAvailable_(statusAvailable), file_(path) {
  // The sets are declared before file_ and so already exist when the replay fills them.
  ReadBack(path);
}

void SimulatedAndroidNotifications::ReadBack(const std::string& path) {
  // With a missing file the first getline fails, and the run starts with no ids and no channels.
  std::ifstream in(path);
  std::string line;
  int lineNumber = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    if (line.empty()) continue;
    const auto j = nlohmann::json::parse(line, nullptr, false);
    // The order of the tests matters: j is const, and operator[] on a const object must not be
    // given a key that is absent, so contains comes first.
    const bool known = !j.is_discarded() && j.is_object() && j.contains("op") && j["op"].is_string();
    if (known && j["op"] == "send" && j.contains("id") && j["id"].is_number_integer()) {
      scheduled_.insert(j["id"].get<int>());
    } else if (known && j["op"] == "register_channel" && j.contains("id") && j["id"].is_string()) {
      channels_.insert(j["id"].get<std::string>());
    } else {
      // A torn last line (the app was killed mid-write) must not stop the notifications.
      std::fprintf(stderr, "warning: %s:%d: damaged line skipped\n", path.c_str(), lineNumber);
    }
  }
}

void SimulatedAndroidNotifications::RegisterChannel(const NotificationChannel& channel) {
  // Registering a channel again leaves the set as it is but still appends a line.
  channels_.insert(channel.id);
  nlohmann::ordered_json j;
  j["op"] = "register_channel";
  j["id"] = channel.id;
  j["name"] = channel.name;
  j["description"] = channel.description;
  j["importance"] = channel.importance;
  file_.Write(j);
}

NotificationStatus SimulatedAndroidNotifications::GetStatus(int id) const {
  if (!statusAvailable_) return NotificationStatus::Unavailable;
  // A repeating reminder stays scheduled after each delivery, so nothing here reads Delivered.
  return scheduled_.count(id) ? NotificationStatus::Scheduled : NotificationStatus::Unknown;
}

void SimulatedAndroidNotifications::Send(const LocalNotification& n, const std::string& channelId, int id) {
  // An unregistered channel brings just a warning; the notification is still scheduled and
  // written.
  if (!channels_.count(channelId))
    std::fprintf(stderr, "warning: notification %d sent on unregistered channel \"%s\"\n", id, channelId.c_str());
  // Sending id 1000 twice leaves one entry in the set, while sendCount_ rises by 2 and the file
  // gains two lines.
  scheduled_.insert(id);
  ++sendCount_;
  nlohmann::ordered_json j;
  j["op"] = "send";
  j["id"] = id;
  j["channel"] = channelId;
  j["title"] = n.title;
  j["text"] = n.text;
  j["fire_time"] = FormatLocalDateTime(n.fireTime);
  j["repeat_seconds"] = n.repeatIntervalSeconds;
  file_.Write(j);
}

}  // namespace rh
