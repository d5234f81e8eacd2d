#pragma once

#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "game/combat/BombHand.h"
#include "tests/game/combat/CombatFixture.h"
#include "tests/support/FighterBody.h"

namespace test {

// Stands in for a fighter's bomb component on a level where bombs need charges: answers the bomb-charge
// question for its own fighter and takes the charges, through the helpers the real ones use.
class ChargeAnswerer : public engine::Component {
  public:
    engine::SceneObject* main = nullptr;
    int charges = 0;
    int chargesMax = 1;

    void Request(engine::SceneObject* unit) {
        if (unit == main) BombHand::AnswerChargeRequest(main, charges, chargesMax);
    }
    void Pickup(engine::SceneObject* unit, int charge) {
        if (unit == main) charges = BombHand::Refilled(charges, charge, chargesMax);
    }

  protected:
    void OnFirstFrame() override {
        EventManager* bus = EventManager::Instance();
        bus->OnBombRuneCheckRequest.Subscribe(this, &ChargeAnswerer::Request);
        bus->OnBombItemPickup.Subscribe(this, &ChargeAnswerer::Pickup);
    }
};

// The combat arena with the pickup events recorded; pickups come from the shipped templates.
class PickupFixture : public CombatFixture {
  public:
    PickupFixture() {
        recorder->Listen(bus->OnRuneTaken);
        recorder->Listen(bus->OnHealTarget);
        recorder->Listen(bus->OnBombItemPickup);
        recorder->Listen(bus->OnRuneSpeed);
        recorder->Listen(bus->OnRuneRedBomb);
        recorder->Listen(bus->OnArcaneRune);
        recorder->Listen(bus->OnGoldTaken);
    }

    engine::SceneObject& Pickup(std::string_view templateName, const glm::vec3& position) {
        return Shipped(templateName).Instantiate(*scene, position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }

    // A body that touches pickups but has no component that answers their questions.
    engine::SceneObject& Body(const std::string& name, const std::string& tag, const glm::vec3& position) {
        engine::SceneObject& o = Object(name, position);
        o.SetTag(tag);
        FighterBody{.shape = FighterBody::Shape::Ball, .kinematic = true}.AddTo(o);
        return o;
    }

    ChargeAnswerer& Answerer(engine::SceneObject& fighter, int charges, int chargesMax) {
        ChargeAnswerer& answerer = fighter.AddComponent<ChargeAnswerer>();
        answerer.main = &fighter;
        answerer.charges = charges;
        answerer.chargesMax = chargesMax;
        return answerer;
    }

    static std::string Name(const engine::SceneObject& o) { return engine::TraceName(o); }
};

}  // namespace test
