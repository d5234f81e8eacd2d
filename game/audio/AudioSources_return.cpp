#include "game/audio/AudioSources_return.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/audio/AudioSources_Pool.h"

void AudioSources_return::Fields(engine::FieldVisitor& v) {
    v.Field("src", src);
    v.Field("pool", pool);
}

void AudioSources_return::OnFirstFrame() {
    TakeLinks();
}

// Also done by the routine: a source made late in a frame reaches the end of it before its first frame.
void AudioSources_return::TakeLinks() {
    src = object().GetComponent<engine::AudioSource>();
    pool = AudioSources_Pool::Instance();
}

void AudioSources_return::OnEnabled() {
    StartRoutine(ReturnWhenDone());
}

engine::Routine AudioSources_return::ReturnWhenDone() {
    co_await engine::EndOfFrame();
    if (!src) TakeLinks();
    const float length = src && src->clip() ? src->clipLength() : 1.0f;
    co_await engine::WaitSeconds(length * scene().time().timeScale);
    object().SetActive(false);
    if (pool) pool->ReturnToPool(src);
}
