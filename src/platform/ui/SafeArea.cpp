#include "platform/ui/SafeArea.h"

#include <algorithm>
#include <cmath>

#include "platform/device/Device.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace rh {

[[maybe_unused]] static const bool kRegistered = ComponentRegistry::Register<SafeArea>(SafeArea::kTypeName, {});

void SafeArea::Apply() {
  RectTransform* rt = RectOf(gameObject());
  const Canvas* canvas = Canvas::RootCanvasOf(gameObject());
  if (!rt || !canvas) return;
  // The screen as it is now: a canvas is placed for a new size only after this runs.
  const DeviceInfo& screen = Device::Info();
  const float scale = std::max(canvas->ScaleFactorFor(screen.screenWidth, screen.screenHeight), 1e-6f);
  const float target = s_bottom / scale;
  const float d = target - applied_;
  if (std::fabs(d) < 0.01f) return;
  applied_ = target;
  const Vec2 p = rt->anchoredPosition();
  if (rt->anchorMin().y != rt->anchorMax().y) {
    // Stretched: the bottom edge rises, the top stays.
    rt->SetSizeDelta({rt->sizeDelta().x, rt->sizeDelta().y - d});
    rt->SetAnchoredPosition({p.x, p.y + d * (1 - rt->pivot().y)});
  } else {
    rt->SetAnchoredPosition({p.x, p.y + d});
  }
}

}  // namespace rh
