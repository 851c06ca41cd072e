/*
 * Lets a visual play to its end and then removes it, for callers that may be gone by then. Both
 * helpers hang the removal on a completion callback and hold objects through rh::Ref, testing them
 * again when the callback runs.
 */
#include "objects/ObjectEffects.h"

#include "platform/render/SkeletonAnimation.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Engine.h"
#include "platform/tween/TransformTweens.h"

void DestroyWhenAnimationCompletes(rh::GameObject& animated, rh::GameObject* victim) {
  rh::SkeletonAnimation* anim = animated.GetComponentInChildren<rh::SkeletonAnimation>(true);
  // With no animation state there would be no completion to wait for, so the victim goes at once.
  if (!anim || !anim->animationState()) {
    rh::Destroy(victim);
    return;
  }
  rh::Ref<rh::GameObject> ref(victim);
  anim->animationState()->AddListener({.complete = [ref](rh::TrackEntry&) {
    if (rh::GameObject* v = ref.get()) rh::Destroy(v);
  }});
}

void ShowRisingLabel(rh::GameObject& label, const std::string& text, rh::Transform* newParent, float toY) {
  rh::TextMesh* mesh = label.GetComponent<rh::TextMesh>();
  if (mesh) mesh->text = text;
  label.SetActive(true);
  rh::Transform* t = label.transform();
  t->SetParent(newParent, true);
  t->SetRotation(0);
  rh::Ref<rh::TextMesh> meshRef(mesh);
  rh::Ref<rh::GameObject> labelRef(&label);
  rh::DOMoveY(t, toY, 0.5f).OnComplete([t, meshRef, labelRef] {
    rh::TextMesh* m = meshRef.get();
    if (!m) return;
    rh::DOValue(
        m, [meshRef] { rh::TextMesh* x = meshRef.get(); return x ? x->color.a : 0.0f; },
        [meshRef](float a) { if (rh::TextMesh* x = meshRef.get()) x->color.a = a; }, 0.0f, 0.5f)
        .OnComplete([t, labelRef] {
          // t is a plain pointer, so it is used only after labelRef shows that the label still
          // exists.
          if (rh::GameObject* l = labelRef.get()) {
            rh::KillTweens(t);
            rh::Destroy(l);
          }
        });
  });
}
