/*
 * Walks the objects of a level and reports breakable scenery that is set up incompletely. Each
 * object goes through four piece checks, which share one test that tag, component and manager
 * belong together and go on to details when that test yields a component. The wall and door checks
 * also remember the first piece that leaves dust, and the dust pool is checked once after the
 * walk. Problems are collected in the caller's list, and the level itself is not changed.
 */
#include "game/combat/ScenerySetupCheck.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/SceneRules.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/combat/BrickManager.h"
#include "game/combat/Brick_8.h"
#include "game/combat/Door.h"
#include "game/combat/DoorManager.h"
#include "game/combat/Explosive.h"
#include "game/combat/ExplosiveCollider.h"
#include "game/combat/ExplosivesManager.h"
#include "game/combat/Wall.h"
#include "game/combat/WallDeastroyFX_pool.h"
#include "game/combat/WallManager.h"
#include "game/core/Tags.h"

namespace {

using engine::SceneObject;
using engine::SceneRules;

// The objects of one level and the problems found in them.
class Checker {
  public:
    Checker(const std::vector<SceneObject*>& objects, engine::ProblemList& problems)
        : objects_(objects), problems_(problems) {}

    // The dust check has to come last, because the walk is what fills `dustNeededBy_`.
    void Run() {
        for (const SceneObject* obj : objects_) {
            CheckWall(*obj);
            CheckBrick(*obj);
            CheckDoor(*obj);
            CheckBarrel(*obj);
        }
        CheckDustPool();
    }

  private:
    template <class T>
    const T* Somewhere() const {
        // Returns the first match in list order, or null. The entries are dereferenced untested,
        // so the list must hold no null object.
        for (const SceneObject* obj : objects_)
            if (const T* c = obj->GetComponent<T>()) return c;
        return nullptr;
    }
    void Report(const SceneObject& obj, const std::string& problem) { SceneRules::Report(problems_, obj, problem); }

    // An object with `tag` needs component T and manager M in the scene; a T elsewhere is never found by M.
    template <class T, class M>
    const T* Tagged(const SceneObject& obj, bool tagged, const char* type, const char* tags, const char* manager) {
        // An object with neither tag nor component passes silently with null, which tells the
        // caller to skip it. Having just one of the two is reported and also gives null, so the
        // detail checks run on properly tagged pieces alone.
        const T* component = obj.GetComponent<T>();
        if (tagged && !component) Report(obj, std::string("tagged ") + tags + " but has no " + type + " component");
        if (!tagged && component) Report(obj, std::string("has a ") + type + " component but is not tagged " + tags);
        if (!tagged || !component) return nullptr;
        // A missing manager is reported for every piece that needs it, yet the component is still
        // returned, so the piece's other problems show up in the same run.
        if (!Somewhere<M>()) Report(obj, std::string("the scene has no ") + manager + " for its " + type);
        return component;
    }

    void CheckWall(const SceneObject& obj) {
        const bool tagged = obj.CompareTag(Tags::Wall) || obj.CompareTag(Tags::Wall_unbreakable);
        const Wall* wall =
            Tagged<Wall, WallManager>(obj, tagged, "Wall", "\"Wall\" or \"Wall_unbreakable\"", "WallManager");
        // Keeps the first piece found: with three dusty walls and no pool, one problem is
        // reported, on the first wall, instead of three.
        if (wall && wall->destroyFX) dustNeededBy_ = dustNeededBy_ ? dustNeededBy_ : &obj;
    }

    void CheckBrick(const SceneObject& obj) {
        const Brick_8* brick =
            Tagged<Brick_8, BrickManager>(obj, obj.CompareTag(Tags::Brick_8), "Brick_8", "\"Brick_8\"", "BrickManager");
        if (!brick) return;
        // GetComponent is asked on the block's own object, separately from the small bodies listed
        // in `rigidBodies`.
        if (!obj.GetComponent<engine::BoxCollider>()) Report(obj, "the brick block has no BoxCollider of its own");
        if (brick->rigidBodies.empty()) Report(obj, "Brick_8 field rigidBodies lists no small brick body");
        for (const engine::RigidBody* body : brick->rigidBodies)
            if (!body) Report(obj, "Brick_8 field rigidBodies holds an unset entry");
    }

    void CheckDoor(const SceneObject& obj) {
        const Door* door =
            Tagged<Door, DoorManager>(obj, obj.CompareTag(Tags::Door), "Door", "\"Door\"", "DoorManager");
        if (!door) return;
        if (door->doorParts.empty()) Report(obj, "Door field doorParts lists no part");
        for (const engine::Transform* part : door->doorParts) {
            // An unset entry has no object to take a path from, so it is reported against the door
            // and skipped before `part` is dereferenced.
            if (!part) {
                Report(obj, "Door field doorParts holds an unset entry");
                continue;
            }
            const std::string name = "door part \"" + part->object().Path() + "\"";
            if (!part->object().GetComponent<engine::RigidBody>()) Report(obj, name + " has no RigidBody");
            if (!part->object().GetComponent<engine::MeshCollider>()) Report(obj, name + " has no MeshCollider");
        }
        // A door counts as leaving dust when it has `fxMat` as well, whereas for a wall
        // `destroyFX` alone is enough.
        if (door->destroyFX && door->fxMat) dustNeededBy_ = dustNeededBy_ ? dustNeededBy_ : &obj;
    }

    void CheckBarrel(const SceneObject& obj) {
        const Explosive* barrel = Tagged<Explosive, ExplosivesManager>(
            obj, obj.CompareTag(Tags::Explosive), "Explosive", "\"Explosive\"", "ExplosivesManager");
        if (!barrel) return;
        const ExplosiveCollider* blast = barrel->coliderScript;
        if (!blast) return;  // a required link: the file is refused before these checks run
        const engine::Collider* volume = blast->object().GetComponent<engine::Collider>();
        // One message covers both cases: no collider at all, and a collider that is not a trigger.
        if (!volume || !volume->isTrigger())
            Report(obj, "its blast volume \"" + blast->object().Path() + "\" has no trigger collider");
        // The link has to run both ways. If barrel A points at a volume whose `script` is barrel
        // B, A is reported.
        if (blast->script != barrel)
            Report(obj, "its blast volume \"" + blast->object().Path() + "\" names another barrel in field script");
    }

    // A level without dusty pieces needs no pool, and a pool whose effect is unset is then not
    // reported either. When the effect is missing, the report names the pool's object, since that
    // is where it has to be set.
    void CheckDustPool() {
        if (!dustNeededBy_) return;
        const WallDeastroyFX_pool* pool = Somewhere<WallDeastroyFX_pool>();
        if (!pool)
            Report(*dustNeededBy_, "leaves dust (destroyFX) but the scene has no WallDeastroyFX_pool");
        else if (!pool->effect())
            Report(pool->object(), "WallDeastroyFX_pool field VX (the dust effect) is not set");
    }

    const std::vector<SceneObject*>& objects_;
    engine::ProblemList& problems_;
    const SceneObject* dustNeededBy_ = nullptr;
};

}  // namespace

// A new Checker for each call means `dustNeededBy_` starts out null and nothing carries over from
// a level checked earlier.
void ScenerySetupCheck::Check(const std::vector<SceneObject*>& objects, engine::ProblemList& problems) {
    Checker(objects, problems).Run();
}

void ScenerySetupCheck::Register() {
    SceneRules::Add("breakable scenery", &ScenerySetupCheck::Check);
}
