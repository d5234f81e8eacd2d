/*
 * Sets one integer animator parameter twice: idle at once, then a win or sad value after a random
 * wait.
 */
#include "game/util/TestAnim.h"

#include "engine/anim/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace {
constexpr const char* kCondition = "condition";
constexpr int kIdle = 0, kWin = 2, kSad = 4;
}  // namespace

void TestAnim::Fields(engine::FieldVisitor& v) {
    v.Field("anim", anim, engine::field::Required());
    v.Field("sadanim", sadanim);
}

void TestAnim::OnFirstFrame() {
    if (!anim) return;
    anim->SetInteger(kCondition, kIdle);
    Invoke("delay", scene().random().Range(0.0f, 1.0f), [this] { delay(); });
}

void TestAnim::delay() {
    // sadanim is read when the wait ends, so a change made meanwhile counts. OnFirstFrame has
    // already checked anim.
    anim->SetInteger(kCondition, sadanim ? kSad : kWin);
}
