/*
 * Lends out dust effects and takes them back when their particles die. An effect moves from the
 * queue to `playing_` and back, while its entries in `trans` and `rends` stay from its creation
 * on.
 */
#include "game/combat/WallDeastroyFX_pool.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Template.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"

void WallDeastroyFX_pool::Fields(engine::FieldVisitor& v) {
    v.Field("VX", VX);
    v.Field("enemiesQueue", enemiesQueue);
}

void WallDeastroyFX_pool::OnWake() {
    ClaimOrDeactivate(*this);
}

void WallDeastroyFX_pool::CreateFX(glm::vec3 pos, engine::Material* mat) {
    engine::SceneObject* fx = Take(pos);
    if (!fx) return;
    engine::ParticleSystem* particles = rends[fx];
    if (particles && mat) particles->SetMaterial(mat);
    playing_.push_back(fx);
}

engine::SceneObject* WallDeastroyFX_pool::Take(glm::vec3 pos) {
    if (!enemiesQueue.empty()) {
        engine::SceneObject* fx = enemiesQueue.front();
        enemiesQueue.erase(enemiesQueue.begin());
        // Moved before it is switched on, so the cloud does not appear at its previous place.
        trans[fx]->SetPosition(pos);
        fx->SetActive(true);
        return fx;
    }
    if (!VX) return nullptr;
    engine::SceneObject& fx = VX->Instantiate(scene(), pos, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    fx.SetActive(true);
    trans[&fx] = &fx.transform();
    rends[&fx] = fx.GetComponent<engine::ParticleSystem>();
    return &fx;
}

void WallDeastroyFX_pool::ReturnToPool(engine::SceneObject* obj) {
    // `trans` doubles as the list of effects made here; objects from elsewhere are ignored.
    if (!obj || !trans.contains(obj)) return;
    std::erase(playing_, obj);
    obj->SetActive(false);
    // An effect queued twice could be handed out for two walls at once.
    if (std::find(enemiesQueue.begin(), enemiesQueue.end(), obj) == enemiesQueue.end()) enemiesQueue.push_back(obj);
}

void WallDeastroyFX_pool::OnFrame() {
    // Works on a copy because ReturnToPool erases from `playing_` during the loop.
    const std::vector<engine::SceneObject*> shown = playing_;
    for (engine::SceneObject* fx : shown) {
        const engine::ParticleSystem* particles = rends[fx];
        if (!particles || !particles->isAlive()) ReturnToPool(fx);
    }
}
