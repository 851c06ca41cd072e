/*
 * Each shortcut hands On a getter and a setter for one property, and On turns them into a tween
 * that starts from the property's current value and has the component as its target. The component
 * is held through a Ref that is resolved at every read and write, so the callbacks turn harmless
 * once it is gone. FadeColor and TweenColor share the accessors for the types that have a color
 * field.
 */
#include "platform/ui/UiTweens.h"

#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"

namespace rh {

namespace {

// A tween of one value of a component, reached through a handle so that a component gone
// between frames is never touched.
template <class C, class T, class Get, class Set>
TweenHandle On(C* c, T end, float duration, Get get, Set set) {
  // A null component gives an empty handle and no tween is made, so callers need not check
  // optional references first.
  if (!c) return {};
  Ref<C> r(c);
  // With the component gone the getter still has to return something, so it gives T{}, and the
  // setter drops the value.
  return Tweens::To([r, get]() -> T { C* x = r.get(); return x ? get(*x) : T{}; },
                    [r, set](T v) { if (C* x = r.get()) set(*x, v); }, end, duration)
      .SetTarget(c);
}

template <class C>
TweenHandle FadeColor(C* c, float alpha, float duration) {
  // Only the alpha is written, so red, green and blue can be changed by other code while the fade
  // runs.
  return On(c, alpha, duration, [](C& x) { return x.color.a; }, [](C& x, float a) { x.color.a = a; });
}

template <class C>
TweenHandle TweenColor(C* c, Color end, float duration) {
  // This writes alpha too, so running it together with a DOFade on the same component makes both
  // set the same channel.
  return On(c, end, duration, [](C& x) { return x.color; }, [](C& x, Color v) { x.color = v; });
}

}  // namespace

TweenHandle DOFade(UIImage* image, float alpha, float duration) { return FadeColor(image, alpha, duration); }
TweenHandle DOFade(Text* text, float alpha, float duration) { return FadeColor(text, alpha, duration); }
TweenHandle DOFade(SpriteRenderer* sprite, float alpha, float duration) { return FadeColor(sprite, alpha, duration); }
TweenHandle DOFade(TextMesh* text, float alpha, float duration) { return FadeColor(text, alpha, duration); }
TweenHandle DOFade(CanvasGroup* group, float alpha, float duration) {
  return On(group, alpha, duration, [](CanvasGroup& g) { return g.alpha; }, [](CanvasGroup& g, float a) { g.alpha = a; });
}

TweenHandle DOColor(UIImage* image, Color color, float duration) { return TweenColor(image, color, duration); }
TweenHandle DOColor(Text* text, Color color, float duration) { return TweenColor(text, color, duration); }
TweenHandle DOColor(SpriteRenderer* sprite, Color color, float duration) { return TweenColor(sprite, color, duration); }
TweenHandle DOColor(TextMesh* text, Color color, float duration) { return TweenColor(text, color, duration); }

TweenHandle DOFillAmount(UIImage* image, float amount, float duration) {
  // Only the end is clamped: an amount of 1.4 fills to 1, while the start is whatever fillAmount
  // holds.
  return On(image, Clamp01(amount), duration, [](UIImage& i) { return i.fillAmount; },
            [](UIImage& i, float a) { i.fillAmount = a; });
}

TweenHandle DOValue(Slider* slider, float value, float duration) {
  // The value goes through SetValue at each step, not straight into a field, so whatever the
  // slider does on a change happens during the whole tween.
  return On(slider, value, duration, [](Slider& s) { return s.value(); }, [](Slider& s, float v) { s.SetValue(v); });
}

TweenHandle DOSizeDelta(RectTransform* rt, Vec2 size, float duration) {
  return On(rt, size, duration, [](RectTransform& r) { return r.sizeDelta(); },
            [](RectTransform& r, Vec2 v) { r.SetSizeDelta(v); });
}

TweenHandle DOAnchorPos(RectTransform* rt, Vec2 position, float duration) {
  return On(rt, position, duration, [](RectTransform& r) { return r.anchoredPosition(); },
            [](RectTransform& r, Vec2 v) { r.SetAnchoredPosition(v); });
}

TweenHandle DOAnchorPosX(RectTransform* rt, float x, float duration) {
  // Only x is read and set, so this can run beside DOAnchorPosY; DOAnchorPos drives both axes and
  // would compete with either.
  return On(rt, x, duration, [](RectTransform& r) { return r.anchoredPosition().x; },
            [](RectTransform& r, float v) { r.SetAnchoredPositionX(v); });
}

TweenHandle DOAnchorPosY(RectTransform* rt, float y, float duration) {
  return On(rt, y, duration, [](RectTransform& r) { return r.anchoredPosition().y; },
            [](RectTransform& r, float v) { r.SetAnchoredPositionY(v); });
}

}  // namespace rh
