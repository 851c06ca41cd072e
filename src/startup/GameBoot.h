#pragma once
// Everything the game sets up before its first frame: the data folder and profile store,
// the outside services, the content settings and the scenes; then the loading scene.
#include <string>

class GameBoot {
 public:
  // Reads rh::Application::options(). Returns false with a one-line reason.
  static bool Start(std::string& error);
  // Layers, the collision matrix and the sorting layers from the resources' settings.json.
  // False when it is missing or damaged, with the reason in *error (on stderr when null).
  static bool ApplySettings(const std::string& resources, std::string* error = nullptr);
  // Saves what must be saved and releases the services.
  static void Stop();
};
