#pragma once
// The content check's rules for the trigger keys of a level: every key a sender sends has a
// receiver of that key, every receiver is sent its key by something, a door key has a gate of
// its key, and a lever sends at least one key (or copies one that does). Senders and
// receivers are named by component type and field, so kinds of other parts of the game (an
// elevator) join by adding themselves:
//   TriggerKeyRules::AddReceiver("ObjectElevator", "m_key");
#include <string>
#include <vector>

namespace rh {
class GameObject;
}

class TriggerKeyRules {
 public:
  // One line per problem of a built level, naming `fileName` and the object's path.
  static void Check(const rh::GameObject& level, const std::string& fileName, std::vector<std::string>& errors);
  static bool AddSender(const std::string& componentType, const std::string& field);
  static bool AddReceiver(const std::string& componentType, const std::string& field);
};
