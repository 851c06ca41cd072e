#pragma once
// The UI in the frame. Install once at start-up (after the tween system):
//   - after every LateUpdate the root canvases are placed for the device's screen, laid out
//     (anchors, layout groups), and the fingers of the frame become pointer events;
//   - the render module's canvas hook draws the canvases after the world, lowest sorting
//     order first, each in hierarchy order.
#include "platform/render/Renderer.h"

namespace rh {

void InstallUISystem();

// Places and lays out every root canvas for an output of width × height pixels.
void UpdateCanvases(int width, int height);
// The same for the device's screen size.
void UpdateCanvases();
// Draws every root canvas into the frame (what the canvas hook does).
void DrawCanvases(FrameContext& frame);

}  // namespace rh
