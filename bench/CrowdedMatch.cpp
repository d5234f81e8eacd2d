/*
 * Fills a shipped level with a chosen number of fighters and keeps it busy for measuring. The
 * constructor stretches the arena if asked and then adds the missing bots, so they arrive on the
 * rebuilt navigation mesh. After that the caller alternates KeepBombsInAir and Frame and watches
 * over(), because a finished match gives way to another level.
 */
#include "bench/CrowdedMatch.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Template.h"
#include "engine/nav/NavSurface.h"
#include "game/combat/Bomb.h"
#include "game/core/Colliseum.h"
#include "tests/support/BombBuilder.h"
#include "tests/support/FrameStepper.h"

namespace {

using test::kFrame;
constexpr float kRingRadius = 10.0f;

// Scales the distance from the world origin on the floor plane and leaves the height alone.
void Stretch(engine::Transform& t, float s) {
    const glm::vec3 p = t.position();
    t.SetPosition({p.x * s, p.y, p.z * s});
}

// The level's arena stretched by `s` on the floor plane, its navigation mesh built again to match.
void StretchArena(engine::Scene& scene, float s) {
    for (engine::SceneObject* root : scene.roots()) Stretch(root->transform(), s);
    if (engine::SceneObject* runes = scene.FindByName("Runes"))
        for (engine::SceneObject* place : runes->children()) Stretch(place->transform(), s);
    // Moving the roots changes no sizes, so the floor itself has to be widened by the same factor.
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
    // Built last, once everything has moved and the box is wide enough to cover the stretched
    // floor.
    surface->Build();
}

}  // namespace

CrowdedMatch::CrowdedMatch(int fighters, unsigned seed, Arena arena) : level_(kLevel, seed) {
    engine::Scene& scene = level_.scene();
    // Area grows with the square of the stretch, hence the root: four times the shipped fighters
    // gives 2, which doubles both sides and keeps the density.
    const float s = arena == Arena::SameDensity
                        ? std::sqrt(static_cast<float>(fighters) / static_cast<float>(kShippedFighters))
                        : 1.0f;
    if (s > 1.0f) StretchArena(scene, s);
    const engine::Template& bot = level_.Template("BotFreeForAll");
    // The added one is the player, who does not carry the Bot tag.
    const int present = static_cast<int>(scene.FindAllWithTag("Bot").size()) + 1;
    // Fighters already there use up the first places on the ring. With 8 wanted and 4 present, the
    // new ones stand at 180, 225, 270 and 315 degrees. Nothing is added when enough are present.
    for (int i = present; i < fighters; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(fighters);
        bot.Instantiate(scene, {kRingRadius * s * std::sin(a), 0.0f, kRingRadius * s * std::cos(a)},
                        glm::quat(1, 0, 0, 0));
    }
}

void CrowdedMatch::Frame() {
    t_ += kFrame;
    level_.runtime().input().joystick = pilot_.Steer(level_.scene(), t_);
    level_.runtime().Frame(kFrame);
}

void CrowdedMatch::KeepBombsInAir(int count) {
    const engine::Template& bomb = level_.Template("Bomb");
    // Only tops up: bombs beyond the count are left alone.
    for (int live = liveBombs(); live < count; ++live) {
        const float a = 2.3999632f * static_cast<float>(thrown_++);  // golden-angle spiral
        // thrown_ has already gone up by one here, so throw number 0 gets angle 0 but radius 3.
        // The radius cycles through 2 to 10.
        const float r = 2.0f + static_cast<float>(thrown_ % 9);
        // The direction is at right angles to the radius, so bombs fly around the centre rather
        // than at it.
        test::BombBuilder::Thrown(level_.scene(), bomb, {r * std::sin(a), 3.0f, r * std::cos(a)},
                                  {std::cos(a), 0.0f, -std::sin(a)}, 250.0f);
    }
}

// The name check catches a level that has already been replaced, when no request is pending any
// more.
bool CrowdedMatch::over() const {
    return level_.runtime().pendingScene().has_value() || level_.scene().name() != kLevel;
}

int CrowdedMatch::liveBombs() const {
    int live = 0;
    // Exploded bombs can stay in the scene as components, so they have to be left out of the
    // count.
    for (const engine::Component* c : level_.scene().components())
        if (const auto* bomb = dynamic_cast<const Bomb*>(c); bomb && bomb->active() && !bomb->exploded()) ++live;
    return live;
}
