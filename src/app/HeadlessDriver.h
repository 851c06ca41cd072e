#pragma once

namespace rollhome {
// Runs the game without window or sound at a fixed frame time; returns the exit status.
int RunHeadless();
}  // namespace rollhome
