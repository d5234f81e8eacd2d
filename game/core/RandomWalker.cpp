/*
 * Keeps a navigation agent moving between random points of a disc. OnFrame watches for arrival or
 * timeout, and NextDestination draws the new point and restarts the timer.
 */
#include "game/core/RandomWalker.h"

#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/nav/NavAgent.h"

void RandomWalker::Fields(engine::FieldVisitor& v) {
    v.Field("agent", agent, engine::field::Required());
    v.Field("centre", centre, engine::field::Units("world units"));
    v.Field("radius", radius, engine::field::AtLeast(0).Units("world units"));
    v.Field("interval", interval, engine::field::AtLeast(0).Units("s"));
    v.Field("timer", timer, engine::field::Units("s"));
}

void RandomWalker::OnFirstFrame() {
    if (!agent) {
        // Disabling the component keeps OnFrame from using the null agent.
        SetEnabled(false);
        return;
    }
    NextDestination();
}

void RandomWalker::OnFrame() {
    if (!agent->isActiveAndEnabled()) return;
    timer += scene().time().deltaTime;
    if (timer >= interval || agent->remainingDistance() <= agent->stoppingDistance()) NextDestination();
}

void RandomWalker::NextDestination() {
    timer = 0.0f;
    // Angle 0 points along +z and 90 along +x. The angle is drawn before the distance; swapping
    // the draws would change every seeded walk.
    const float angle = static_cast<float>(scene().random().Range(0, 360)) * 3.1415927f / 180.0f;
    // An even draw of distance, not area, favours the centre: half the points fall within radius /
    // 2.
    const float r = scene().random().Range(0.0f, radius);
    agent->SetDestination(centre + glm::vec3(std::sin(angle), 0.0f, std::cos(angle)) * r);
}
