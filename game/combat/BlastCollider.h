#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Collider;
class SceneObject;
}  // namespace engine

class Bomb;

// What every blast volume of a bomb or barrel shares: the lists of what it gathered (each object at most
// once), the damage it deals, and the hits every blast applies in the same way: to walls through the wall
// manager, to fighters and to hats through the bus. Once game over has been heard a blast applies nothing.
class BlastCollider : public engine::Component {
  public:
    // Where a blast comes from and how it pushes: fighters are pushed away from a point 5 units below
    // `position`, hats from a point 2 units below it, twice as hard.
    struct Source {
        glm::vec3 position;
        engine::SceneObject* owner;
        bool pushTarget;
        float pushPower;
    };

    int damage = 0;
    std::vector<engine::SceneObject*> wallsTouched;
    std::vector<engine::SceneObject*> humansTouched;
    std::vector<engine::SceneObject*> hatsTouched;

    // Bus handler.
    void GameOVerEvent();

  protected:
    void OnTriggerEnter(const engine::Collider& other) override { Gather(other); }
    void OnTriggerStay(const engine::Collider& other) override { Gather(other); }
    void OnTriggerLeave(const engine::Collider& other) override { Release(other); }

    // Sorts a body in the volume into its list by tag.
    virtual void Gather(const engine::Collider& other) = 0;
    // Drops a body that left the volume from the lists that forget: a fighter (the boss too), a wall or a hat
    // leaves its list; doors, barrels and bricks stay gathered for the blast.
    virtual void Release(const engine::Collider& other);

    void SubscribeGameOver();
    // A fresh showing starts with empty wall and fighter lists; the other lists keep what they held.
    void ClearWallsAndHumans();
    // The blast of `bomb` on the gathered walls (one hit each), fighters (damaged, then pushed unless they are
    // the boss) and hats (pushed twice as hard); nothing once the blast or its bomb has heard game over.
    void HitWallsFightersAndHats(const Bomb& bomb) const;
    void HitWallsFightersAndHats(const Source& source) const;
    // True once the blast or its bomb has heard game over.
    bool Silenced(const Bomb& bomb) const;
    static Source SourceOf(const Bomb& bomb);

    // One hit to each gathered door (thrown away from `from`) and barrel, through their managers.
    static void HitDoors(const std::vector<engine::SceneObject*>& doors, const glm::vec3& from);
    static void HitBarrels(const std::vector<engine::SceneObject*>& barrels);

    static void ListOnce(std::vector<engine::SceneObject*>& list, engine::SceneObject& obj);
    static void Unlist(std::vector<engine::SceneObject*>& list, const engine::SceneObject& obj);

    bool gameOver = false;

  private:
    void HitWalls() const;
    void HitFighters(const Source& source) const;
    void PushHats(const Source& source) const;
};
