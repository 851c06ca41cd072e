#pragma once
// Everything the game sets up before its first frame: the data folder and profile store,
// the outside services, the content settings and the scenes; then the loading scene.
#include <string>

class GameBoot {
 public:
  // Reads rh::Application::options(). Returns false with a one-line reason.
  static bool Start(std::string& error);
  // Layers, the collision matrix and the sorting layers from the resources' settings.json.
  // False (with a warning on stderr) when it is missing or damaged.
  static bool ApplySettings(const std::string& resources);
  // Saves what must be saved and releases the services.
  static void Stop();
};
