#include "game/bots/Boss_dead_wallDestructor.h"

#include "engine/core/SceneObject.h"
#include "game/combat/WallManager.h"
#include "game/core/Tags.h"
#include "game/util/ColliderBody.h"

// Only breakable walls come down; the arena's unbreakable ones stand.
void Boss_dead_wallDestructor::OnTriggerEnter(const engine::Collider& other) {
    engine::SceneObject& obj = ColliderBody::ObjectOf(other);
    if (!obj.CompareTag(Tags::Wall)) return;
    if (WallManager* walls = WallManager::Instance()) walls->KillWall(&obj);
}
