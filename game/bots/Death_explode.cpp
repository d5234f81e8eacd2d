/*
 * Kills a fighter at once on a bus event, leaving a burst in its colour. Shortly after the first
 * frame the burst's renderers are given the fighter's material; when the event names this fighter,
 * the burst is detached and switched on, and the fighter's object is switched off.
 */
#include "game/bots/Death_explode.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/OperationList.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/bots/BotColor.h"
#include "game/bots/Bot_manager.h"
#include "game/core/EventManager.h"
#include "game/core/Tags.h"
#include "game/player/PlayerManager.h"

namespace {

// Lets the fighters take their colour schemes and the player its material first.
constexpr float kPaintDelay = 0.2f;

}  // namespace

void Death_explode::Fields(engine::FieldVisitor& v) {
    v.Field("main", main, engine::field::Required());
    v.Field("rend", rend);
    v.Field("explodeFX", explodeFX);
}

void Death_explode::Operations(engine::OperationList& ops) {
    ops.Add("KostilNahooi", [this] { KostilNahooi(); });
}

void Death_explode::OnFirstFrame() {
    if (EventManager* bus = EventManager::Instance())
        bus->OnKiilTargetInstantly.Subscribe(this, &Death_explode::InstantDeath);
    Invoke("KostilNahooi", kPaintDelay, [this] { KostilNahooi(); });
}

// The boss is told by its tag, the player by identity with PlayerManager's object, and anyone else
// by its colour scheme in the registry. Null when the source is missing.
engine::Material* Death_explode::FighterMaterial() const {
    if (main->CompareTag(Tags::BOSS)) {
        const Bot_manager* registry = Bot_manager::Instance();
        return registry ? registry->bossMat : nullptr;
    }
    const PlayerManager* players = PlayerManager::Instance();
    if (players && players->player == main) return players->playerMat;
    const Bot_manager* registry = Bot_manager::Instance();
    const BotColor* scheme = registry ? registry->GetBotColorData(main) : nullptr;
    return scheme ? scheme->material : nullptr;
}

// Particles are renderers of the burst too, so they take the colour as well as its meshes.
void Death_explode::KostilNahooi() {
    if (!explodeFX || !main) return;
    engine::Material* mat = FighterMaterial();
    // With no material found the burst keeps the look it was made with.
    if (!mat) return;
    for (engine::MeshRenderer* renderer : explodeFX->GetComponentsInChildren<engine::MeshRenderer>(true))
        renderer->SetMaterial(mat);
    for (engine::ParticleSystem* particles : explodeFX->GetComponentsInChildren<engine::ParticleSystem>(true))
        particles->SetMaterial(mat);
}

void Death_explode::InstantDeath(engine::SceneObject* unit) {
    if (!main || unit != main) return;
    // The burst has to go first: left under the fighter, it would be switched off along with it.
    ExplodeFx();
    main->SetActive(false);
}

void Death_explode::ExplodeFx() {
    if (!explodeFX) return;
    // Without a parent the burst no longer depends on the fighter's active state.
    explodeFX->SetParent(nullptr);
    explodeFX->SetActive(true);
}
