/*
 * Holds the last 60 frame durations in a ring and paints their average as a text texture on a dark
 * box. The texture is kept between refreshes, so most draws only issue two quads.
 */
#include "platform/render/FrameTimeOverlay.h"

#include <cmath>
#include <cstdio>

#include "platform/render/TextRaster.h"

namespace rh {

void FrameTimeOverlay::AddFrame(double seconds) {
  times_[size_t(next_)] = seconds;
  next_ = (next_ + 1) % int(times_.size());
  // Until the ring is full the used slots are 0 to count_ - 1, and afterwards all of them, so
  // averageSeconds can sum from 0 without looking at next_.
  count_ = std::min(count_ + 1, int(times_.size()));
}

double FrameTimeOverlay::averageSeconds() const {
  if (count_ == 0) return 0;
  double sum = 0;
  for (int i = 0; i < count_; ++i) sum += times_[size_t(i)];
  return sum / count_;
}

void FrameTimeOverlay::Draw(DrawList& draw, double now) {
  // A negative madeAt_ means no text was made yet, which forces the first draw to make one.
  if (madeAt_ < 0 || now - madeAt_ >= 0.25) {
    madeAt_ = now;
    const double avg = averageSeconds();
    char line[64];
    std::snprintf(line, sizeof line, "%.2f ms  %.0f fps", avg * 1000.0, avg > 0 ? 1.0 / avg : 0.0);
    Image fill, outline;
    std::string error;
    TextStyle style{"regular", 18, 0, TextAlignment::Left};
    // A failure leaves text_ null: nothing is drawn until the next attempt a quarter of a second
    // later.
    text_ = RasterizeText(line, style, fill, outline, error) && !fill.empty() ? MakeTexture("overlay", std::move(fill))
                                                                              : nullptr;
  }
  if (!text_) return;
  const Mat2D saved = draw.matrix();
  draw.SetMatrix(Mat2D{});
  draw.SetMaskInteraction(SpriteMaskInteraction::None);
  const float w = float(text_->width()) + 12, h = float(text_->height()) + 8;
  // Centred on the bottom edge, where neither screen keeps a counter or a corner button.
  const float outW = draw.backend() ? float(draw.backend()->width()) : w + 8;
  const float outH = draw.backend() ? float(draw.backend()->height()) : h + 8;
  // For a 1280 x 720 output and 100 x 20 text the box is 112 x 28 with its corner at (584, 688).
  const Vec2 lo{std::floor((outW - w) * 0.5f), outH - 4 - h};
  const Vec2 back[4] = {lo, {lo.x + w, lo.y}, {lo.x + w, lo.y + h}, {lo.x, lo.y + h}};
  const Vec2 none[4] = {};
  draw.Quad(nullptr, back, none, {0, 0, 0, 0.6f});
  const Vec2 at{lo.x + 6, lo.y + 4};
  const Vec2 corners[4] = {at, {at.x + float(text_->width()), at.y},
                           {at.x + float(text_->width()), at.y + float(text_->height())},
                           {at.x, at.y + float(text_->height())}};
  const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  draw.Quad(text_.get(), corners, uvs, {1, 1, 0.6f, 1});
  draw.SetMatrix(saved);
}

}  // namespace rh
