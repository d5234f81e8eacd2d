/*
 * Keeps a child bot roped and rescaled until the player enters its trigger, then frees it in two
 * timed steps. The script's childMode flag is the state shared with the rest of the bot: it gates
 * both the first-frame setup and the touch, and the last step clears it, which is also what lets
 * Bot_bomb start. Between the touch and that release childMode is still true, so onceTime is what
 * keeps a second touch from starting the rescue again.
 */
#include "game/bots/Bot_childMode.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/OperationList.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Template.h"
#include "game/audio/AudioEvent.h"
#include "game/audio/AudioManager.h"
#include "game/bots/Bot.h"
#include "game/bots/Bot_anims.h"
#include "game/combat/Hitpoints.h"
#include "game/core/EventManager.h"
#include "game/core/Tags.h"
#include "game/util/ColliderBody.h"

namespace {
// Both delays count from the touch, not from each other: the child stands up at 1 s and is
// released at 2 s.
constexpr float kStandUpDelay = 1.0f;
constexpr float kReleaseDelay = 2.0f;
}  // namespace

void Bot_childMode::Fields(engine::FieldVisitor& v) {
    v.Field("size", size, engine::field::Above(0));
    v.Field("script", script, engine::field::Required());
    v.Field("botAnim", botAnim);
    v.Field("graphic", graphic);
    v.Field("childFXgreen", childFXgreen);
    v.Field("childFXred", childFXred);
    v.Field("hps", hps);
    v.Field("deathFX", deathFX);
    v.Field("ropeModel", ropeModel);
    v.Field("childResquedSound", childResquedSound);
    v.Field("spawnTeddy", spawnTeddy);
    v.Field("spawnDeathObject", spawnDeathObject);
    v.Field("spawnTeddyPos", spawnTeddyPos);
}

void Bot_childMode::Operations(engine::OperationList& ops) {
    ops.Add("PlayAnim1SecLater", [this] { PlayAnim1SecLater(); });
    ops.Add("LeTMePlayAnim1second", [this] { LeTMePlayAnim1second(); });
}

bool Bot_childMode::Waiting() const {
    return script && script->childMode;
}

// A bot that is not in child mode on its first frame gets no death handler here either, so Death
// never runs for it through hps.
void Bot_childMode::OnFirstFrame() {
    if (!Waiting()) return;
    if (hps) hps->OnDeath.Subscribe(this, &Bot_childMode::Death);
    if (graphic) graphic->SetLocalScale(size);
    if (childFXgreen) childFXgreen->SetActive(true);
    if (ropeModel) ropeModel->SetActive(true);
    if (botAnim) botAnim->ChildRoped(true);
}

// Only the player frees a child, and only once.
void Bot_childMode::OnTriggerEnter(const engine::Collider& other) {
    if (!Waiting() || onceTime) return;
    if (!ColliderBody::ObjectOf(other).CompareTag(Tags::Player)) return;
    StartRescue();
}

void Bot_childMode::StartRescue() {
    onceTime = true;
    if (childFXgreen) childFXgreen->SetActive(false);
    if (childFXred) {
        // Detached first, so that hiding its former parent later does not cut the effect short.
        childFXred->SetParent(nullptr);
        childFXred->SetActive(true);
    }
    if (ropeModel) ropeModel->SetActive(false);
    AudioManager* audio = AudioManager::Instance();
    if (childResquedSound && audio) audio->PlaySimpleEvent(childResquedSound);
    Invoke("PlayAnim1SecLater", kStandUpDelay, [this] { PlayAnim1SecLater(); });
    Invoke("LeTMePlayAnim1second", kReleaseDelay, [this] { LeTMePlayAnim1second(); });
}

void Bot_childMode::PlayAnim1SecLater() {
    if (botAnim) botAnim->ChildRoped(false);
}

void Bot_childMode::LeTMePlayAnim1second() {
    if (!script) return;
    // Cleared before the event goes out, so a handler that looks at the bot already finds it out
    // of child mode.
    script->childMode = false;
    if (const EventManager* bus = EventManager::Instance()) bus->ChildCollected(&script->object());
    object().SetActive(false);
}

void Bot_childMode::Death() {
    if (deathFX) {
        deathFX->SetParent(nullptr);
        deathFX->SetActive(true);
    }
    // The spawn needs both the switch and the template, while the effect above shows without them.
    if (!spawnTeddy || !spawnDeathObject) return;
    const engine::Transform& at = spawnTeddyPos ? *spawnTeddyPos : transform();
    spawnDeathObject->Instantiate(scene(), at.position(), at.rotation());
}
