/*
 * Times how long bots stand still and keeps the longest spell. Sample gathers frame time and
 * passes it on in steps to Look, which updates one Watch per eligible bot and drops the rest.
 */
#include "app/BotIdleWatch.h"

#include <glm/geometric.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TraceValue.h"
#include "engine/nav/NavAgent.h"
#include "game/bots/Bot_move_order.h"
#include "game/combat/Hitpoints.h"
#include "game/core/Tags.h"

namespace app {
namespace {

// An agent on the mesh that has come where it was sent: the bot waits there for its next order by design.
bool WaitsWhereItWasSent(const engine::SceneObject& bot) {
    const auto* agent = bot.GetComponent<engine::NavAgent>();
    // The distances are compared only for an enabled agent on the mesh; a switched-off agent gives
    // false, so its bot's stillness counts.
    return agent && agent->isActiveAndEnabled() && agent->isOnNavMesh() &&
           agent->remainingDistance() <= agent->stoppingDistance();
}

}  // namespace

void BotIdleWatch::Sample(const engine::Scene& scene, double dt) {
    // Ids and anchors belong to one scene, so they are dropped with it; longest_ stays, as it
    // covers the whole run.
    if (&scene != scene_) {
        scene_ = &scene;
        watches_.clear();
        sinceLook_ = 0.0;
    }
    sinceLook_ += dt;
    // The small slack absorbs rounding, so frames adding up to a hair under 0.1 still trigger the
    // look.
    if (sinceLook_ + 1e-9 < kSampleSeconds) return;
    Look(scene, sinceLook_);
    sinceLook_ = 0.0;
}

void BotIdleWatch::Look(const engine::Scene& scene, double dt) {
    for (Watch& w : watches_) w.seen = false;
    for (const engine::SceneObject* found : scene.FindAllWithTag(Tags::Bot)) {
        const engine::SceneObject& bot = *found;
        const auto* brain = bot.GetComponent<Bot_move_order>();
        if (!brain || !brain->isActiveAndEnabled() || !brain->isFreeToWalk()) continue;
        const auto* hitpoints = bot.GetComponent<Hitpoints>();
        if (!hitpoints || hitpoints->hp <= 0) continue;
        const glm::vec3 position = bot.transform().position();
        Watch& w = WatchFor(bot.id(), position);
        w.seen = true;
        // The anchor stays put while the bot is still, so slow drift adds up: at 0.1 per look, the
        // third look finds 0.3 and restarts the count.
        if (glm::distance(position, w.anchor) > kStillRadius || WaitsWhereItWasSent(bot)) {
            w.anchor = position;
            w.still = 0.0;
            continue;
        }
        w.still += dt;
        if (w.still > longest_.seconds) longest_ = {engine::TraceName(bot), w.still};
    }
    // A bot not free to walk this frame starts afresh when it is again.
    std::erase_if(watches_, [](const Watch& w) { return !w.seen; });
}

BotIdleWatch::Watch& BotIdleWatch::WatchFor(int id, const glm::vec3& position) {
    for (Watch& w : watches_)
        if (w.id == id) return w;
    return watches_.emplace_back(Watch{id, position, 0.0, false});
}

}  // namespace app
