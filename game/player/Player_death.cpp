#include "game/player/Player_death.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/OperationList.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/combat/Hitpoints.h"
#include "game/core/EventManager.h"
#include "game/player/PlayerManager.h"

namespace {

// Lets Player hand its material to the PlayerManager first.
constexpr float kPaintDelay = 0.2f;

}  // namespace

void Player_death::Fields(engine::FieldVisitor& v) {
    v.Field("cameraMain", cameraMain);
    v.Field("hp", hp, engine::field::Required());
    v.Field("main", main);
    v.Field("explodeFX", explodeFX);
}

void Player_death::Operations(engine::OperationList& ops) {
    ops.Add("KostilNahooi", [this] { KostilNahooi(); });
}

// The water kills through OnExplode, which would otherwise leave the match running with no player.
void Player_death::OnFirstFrame() {
    if (hp) {
        hp->OnDeath.Subscribe(this, &Player_death::Death);
        hp->OnExplode.Subscribe(this, &Player_death::Death);
    }
    Invoke("KostilNahooi", kPaintDelay, [this] { KostilNahooi(); });
}

void Player_death::KostilNahooi() {
    const PlayerManager* manager = PlayerManager::Instance();
    if (!explodeFX || !manager || !manager->playerMat) return;
    for (engine::MeshRenderer* renderer : explodeFX->GetComponentsInChildren<engine::MeshRenderer>(true))
        renderer->SetMaterial(manager->playerMat);
}

void Player_death::Death() {
    if (dead) return;
    dead = true;
    KeepCameraOut();
    if (EventManager* bus = EventManager::Instance()) bus->PlayerDeath();
    if (explodeFX) {
        explodeFX->SetParent(nullptr);
        explodeFX->SetActive(true);
    }
    if (main) main->SetActive(false);
}

// A camera inside the stickman would vanish with it, so it is taken out where it stands. A camera on a
// holder of its own stays there: the rig stops following a dead player and brings the camera back to its
// holder at game over, which would throw a camera at the top of the scene to the world origin.
void Player_death::KeepCameraOut() {
    engine::SceneObject* camera = cameraMain ? cameraMain : scene().mainCamera();
    if (camera && main && camera->parent() && camera->IsDescendantOf(*main)) camera->SetParent(nullptr);
}
