#include "bench/CrowdedMatch.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Template.h"
#include "engine/nav/NavSurface.h"
#include "game/combat/Bomb.h"
#include "game/core/Colliseum.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr float kRingRadius = 10.0f;

void Stretch(engine::Transform& t, float s) {
    const glm::vec3 p = t.position();
    t.SetPosition({p.x * s, p.y, p.z * s});
}

// The level's arena stretched by `s` on the floor plane, its navigation mesh built again to match.
void StretchArena(engine::Scene& scene, float s) {
    for (engine::SceneObject* root : scene.roots()) Stretch(root->transform(), s);
    if (engine::SceneObject* runes = scene.FindByName("Runes"))
        for (engine::SceneObject* place : runes->children()) Stretch(place->transform(), s);
    if (engine::SceneObject* floor = scene.FindWithTag("Floor")) {
        const glm::vec3 size = floor->transform().localScale();
        floor->transform().SetLocalScale({size.x * s, size.y, size.z * s});
    }
    if (Colliseum* arena = Colliseum::Instance()) arena->aiMoveRaduis *= s;
    engine::NavSurface* surface = nullptr;
    for (engine::Component* c : scene.components())
        if (!surface) surface = dynamic_cast<engine::NavSurface*>(c);
    if (!surface) return;
    const glm::vec3 size = surface->boxSize();
    surface->SetBox(surface->boxCenter(), {size.x * s, size.y, size.z * s});
    surface->Build();
}

}  // namespace

CrowdedMatch::CrowdedMatch(int fighters, unsigned seed, Arena arena) : runtime_(seed) {
    app::Game::RegisterComponents();
    game_.Install(runtime_);
    runtime_.LoadScene(kLevel);
    engine::Scene& scene = *runtime_.scene();
    const float s = arena == Arena::SameDensity
                        ? std::sqrt(static_cast<float>(fighters) / static_cast<float>(kShippedFighters))
                        : 1.0f;
    if (s > 1.0f) StretchArena(scene, s);
    const engine::Template& bot = game_.assets().GetTemplate("BotFreeForAll");
    const int present = static_cast<int>(scene.FindAllWithTag("Bot").size()) + 1;
    for (int i = present; i < fighters; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(fighters);
        bot.Instantiate(scene, {kRingRadius * s * std::sin(a), 0.0f, kRingRadius * s * std::cos(a)},
                        glm::quat(1, 0, 0, 0));
    }
}

void CrowdedMatch::Frame() {
    t_ += kFrame;
    runtime_.input().joystick = pilot_.Steer(*runtime_.scene(), t_);
    runtime_.Frame(kFrame);
}

void CrowdedMatch::KeepBombsInAir(int count) {
    const engine::Template& bomb = game_.assets().GetTemplate("Bomb");
    for (int live = liveBombs(); live < count; ++live) {
        const float a = 2.3999632f * static_cast<float>(thrown_++);  // golden-angle spiral
        const float r = 2.0f + static_cast<float>(thrown_ % 9);
        Bomb& b = *bomb.Instantiate(*runtime_.scene(), {r * std::sin(a), 3.0f, r * std::cos(a)}, glm::quat(1, 0, 0, 0))
                       .GetComponent<Bomb>();
        b.FitilFire(3.0f);
        b.ThrowMe({std::cos(a), 0.0f, -std::sin(a)}, 250.0f, false);
    }
}

bool CrowdedMatch::over() const {
    return runtime_.pendingScene().has_value() || runtime_.scene()->name() != kLevel;
}

int CrowdedMatch::liveBombs() const {
    int live = 0;
    for (const engine::Component* c : runtime_.scene()->components())
        if (const auto* bomb = dynamic_cast<const Bomb*>(c); bomb && bomb->active() && !bomb->exploded()) ++live;
    return live;
}
