#include "game/bots/Bowl_ball_collider.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/combat/WallManager.h"
#include "game/core/EventManager.h"
#include "game/core/Tags.h"
#include "game/util/ColliderBody.h"

// The ball sees what lies on the floor (gold bars are trigger volumes themselves) but flattens a fighter only
// when it meets the fighter's body, not one of the fighter's reach volumes (auto-aim, bomb range).
void Bowl_ball_collider::OnTriggerEnter(const engine::Collider& other) {
    engine::SceneObject& obj = ColliderBody::ObjectOf(other);
    if ((obj.CompareTag(Tags::Player) || obj.CompareTag(Tags::Bot)) && !other.isTrigger()) {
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
