#pragma once
// Tween shortcuts for UI and sprite components. Every tween here has the component as its
// target, so it dies with it and Tweens::KillTweensOf(component) stops it.
//
//   rh::DOFade(m_noVideoText, 0, 0.5f).OnComplete([this] { ... });
//   rh::DOValue(m_sliderPoint, 0.75f, 0.5f);
#include "platform/math/Math.h"
#include "platform/tween/TweenHandle.h"

namespace rh {

class CanvasGroup;
class RectTransform;
class Slider;
class SpriteRenderer;
class Text;
class TextMesh;
class UIImage;

// Opacity (the colour's alpha; a group's alpha).
TweenHandle DOFade(UIImage* image, float alpha, float duration);
TweenHandle DOFade(Text* text, float alpha, float duration);
TweenHandle DOFade(CanvasGroup* group, float alpha, float duration);
TweenHandle DOFade(SpriteRenderer* sprite, float alpha, float duration);
TweenHandle DOFade(TextMesh* text, float alpha, float duration);
// The whole colour, alpha included.
TweenHandle DOColor(UIImage* image, Color color, float duration);
TweenHandle DOColor(Text* text, Color color, float duration);
TweenHandle DOColor(SpriteRenderer* sprite, Color color, float duration);
TweenHandle DOColor(TextMesh* text, Color color, float duration);
TweenHandle DOFillAmount(UIImage* image, float amount, float duration);
TweenHandle DOValue(Slider* slider, float value, float duration);
TweenHandle DOSizeDelta(RectTransform* rt, Vec2 size, float duration);
TweenHandle DOAnchorPos(RectTransform* rt, Vec2 position, float duration);
TweenHandle DOAnchorPosX(RectTransform* rt, float x, float duration);
TweenHandle DOAnchorPosY(RectTransform* rt, float y, float duration);

}  // namespace rh
