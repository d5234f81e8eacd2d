/*
 * Swaps a mesh's material for a short time when the damage event names this bot. The first frame
 * stores the normal material and schedules the lookup of the flash material, so hits before that
 * lookup flash only if one was already assigned.
 */
#include "game/bots/botMeshFlash.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/OperationList.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/bots/Bot_manager.h"
#include "game/core/EventManager.h"

namespace {

// Lets the registry hand the bot its colour scheme first.
constexpr float kFindDelay = 0.2f;

}  // namespace

void botMeshFlash::Fields(engine::FieldVisitor& v) {
    v.Field("flashRate", flashRate, engine::field::AtLeast(0).Units("s"));
    v.Field("main", main, engine::field::Required());
    v.Field("mesh", mesh, engine::field::Required());
    v.Field("autoFindMaterial", autoFindMaterial);
    v.Field("flashMaterial", flashMaterial);
}

void botMeshFlash::Operations(engine::OperationList& ops) {
    ops.Add("DebugDelay", [this] { DebugDelay(); });
}

void botMeshFlash::OnFirstFrame() {
    if (EventManager* bus = EventManager::Instance()) bus->OnDamageTarget.Subscribe(this, &botMeshFlash::DamageTarget);
    // Read once, so every flash ends by restoring this material, even if the mesh was given
    // another one in the meantime.
    if (mesh) normMaterial = mesh->material();
    Invoke("DebugDelay", kFindDelay, [this] { DebugDelay(); });
}

void botMeshFlash::DebugDelay() {
    if (!autoFindMaterial) return;
    if (const Bot_manager* registry = Bot_manager::Instance()) flashMaterial = registry->GetBotMaterialDamaged(main);
}

// Without a flash material the body would be drawn in none, so there is no flash.
void botMeshFlash::DamageTarget(engine::SceneObject* target, int /*dmg*/, engine::SceneObject* /*bomber*/) {
    if (!main || target != main || flashing || !mesh || !flashMaterial) return;
    StartRoutine(Flash());
}

// The flag stays set across the wait, so with 0.15 s a hit at 0.10 s is ignored and the flash
// still ends at 0.15 s.
engine::Routine botMeshFlash::Flash() {
    flashing = true;
    mesh->SetMaterial(flashMaterial);
    co_await engine::WaitSeconds(flashRate);
    mesh->SetMaterial(normMaterial);
    flashing = false;
}
