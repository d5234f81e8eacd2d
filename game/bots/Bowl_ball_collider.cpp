#include "game/bots/Bowl_ball_collider.h"

#include "engine/core/SceneObject.h"
#include "game/combat/WallManager.h"
#include "game/core/EventManager.h"
#include "game/core/Tags.h"
#include "game/util/ColliderBody.h"

void Bowl_ball_collider::OnTriggerEnter(const engine::Collider& other) {
    engine::SceneObject& obj = ColliderBody::ObjectOf(other);
    if (obj.CompareTag(Tags::Player) || obj.CompareTag(Tags::Bot)) {
        if (const EventManager* bus = EventManager::Instance()) bus->BowlBall_Kill(&obj);
    }
    if (obj.CompareTag(Tags::Wall) || obj.CompareTag(Tags::Wall_unbreakable)) {
        if (WallManager* walls = WallManager::Instance()) walls->KillWall(&obj);
    }
    if (obj.CompareTag(Tags::Hats) || obj.CompareTag(Tags::GoldBar)) {
        glm::vec3 scale = obj.transform().localScale();
        scale.y = kSquashedHeight;
        obj.transform().SetLocalScale(scale);
    }
}
