/*
 * Assembles a bot from a fighter body, hit points and two scripts on one staged object, then
 * commits it and returns the movement component.
 */
#include "tests/support/WalkingBot.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/bots/Bot.h"
#include "game/bots/Bot_move_order.h"
#include "game/combat/Hitpoints.h"
#include "tests/support/FighterBody.h"

namespace test {

Bot_move_order& WalkingBot::AddTo(engine::Scene& scene, const glm::vec3& position) const {
    engine::SceneObject& o = scene.CreateStagedObject("Bot");
    o.transform().SetPosition(position);
    const auto body = FighterBody{.walks = true}.AddTo(o);
    auto& points = o.AddComponent<Hitpoints>();
    points.main = &o;
    points.hp = hp;
    auto& bot = o.AddComponent<Bot>();
    bot.childMode = child;
    auto& move = o.AddComponent<Bot_move_order>();
    move.hps = &points;
    move.agent = body.agent;
    move.rb = &body.body;
    move.main = &o;
    move.botScript = &bot;
    // Commit follows the wiring, so the scene receives the object with its hit points, child flag
    // and component pointers already set.
    scene.Commit(o);
    return move;
}

}  // namespace test
