/*
 * Lists the tied-up children on the first frame and counts, from bus events, how many are freed
 * and how many are lost while still waiting. Every change of either count goes through CheckEnd,
 * which ends the match once the two together cover the list. On levels not won by freeing children
 * it neither subscribes nor searches.
 */
#include "game/bots/ChildModeCondition.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/bots/Bot.h"
#include "game/core/EventManager.h"
#include "game/core/GameSettings.h"
#include "game/core/Tags.h"

void ChildModeCondition::OnWake() {
    ClaimOrDeactivate(*this);
}

void ChildModeCondition::Fields(engine::FieldVisitor& v) {
    v.Field("collectChildToWin", collectChildToWin);
    v.Field("childsInScene", childsInScene);
}

void ChildModeCondition::OnFirstFrame() {
    const GameSettings* settings = GameSettings::Instance();
    if (!settings || !settings->collectChildToWIn) return;
    EventManager* bus = EventManager::Instance();
    if (!bus) {
        engine::Log::Error("ChildModeCondition: the scene has no EventManager", &object());
        return;
    }
    bus->OnChildCollected.Subscribe(this, &ChildModeCondition::ChildCollected);
    bus->OnKiilTargetInstantly.Subscribe(this, &ChildModeCondition::ChildLost);
    bus->OnBowlBall_Kill.Subscribe(this, &ChildModeCondition::ChildLost);
    bus->OnTargetKiiledBy.Subscribe(this, &ChildModeCondition::ChildKilled);
    FindChildren();
}

void ChildModeCondition::FindChildren() {
    for (engine::SceneObject* obj : scene().FindAllWithTag(Tags::Bot)) {
        const Bot* bot = obj->GetComponent<Bot>();
        // The list is also a field and may already hold entries; the AmIChild test keeps a child
        // from being listed, and so counted, twice.
        if (bot && bot->childMode && !AmIChild(obj)) childsInScene.push_back(obj);
    }
}

bool ChildModeCondition::AmIChild(const engine::SceneObject* obj) const {
    return std::find(childsInScene.begin(), childsInScene.end(), obj) != childsInScene.end();
}

bool ChildModeCondition::IsChild(const engine::SceneObject* obj) {
    const ChildModeCondition* instance = Instance();
    return instance && instance->AmIChild(obj);
}

void ChildModeCondition::ChildCollected(engine::SceneObject*) {
    ++childsCollected;
    CheckEnd();
}

// A child counts as lost only while it still waits to be freed; a freed child that dies is a fallen fighter.
bool ChildModeCondition::StillWaiting(const engine::SceneObject* obj) const {
    if (!AmIChild(obj)) return false;
    // Several events can report the same child, so one already counted as lost is refused here.
    if (std::find(lostChildren.begin(), lostChildren.end(), obj) != lostChildren.end()) return false;
    const Bot* bot = obj->GetComponent<Bot>();
    return bot && bot->childMode;
}

void ChildModeCondition::ChildLost(engine::SceneObject* obj) {
    // The kill events cover other fighters too; those are dropped here.
    if (!StillWaiting(obj)) return;
    lostChildren.push_back(obj);
    ++childsLost;
    CheckEnd();
}

void ChildModeCondition::ChildKilled(engine::SceneObject* obj, engine::SceneObject*) {
    ChildLost(obj);
}

void ChildModeCondition::CheckEnd() {
    // With no children listed the sum 0 would already reach the size 0 and end the match.
    if (ended || childsInScene.empty()) return;
    // With 3 children, 1 lost and 2 freed make 3 and the team wins; 3 lost and none freed make a
    // game over.
    if (childsCollected + childsLost < static_cast<int>(childsInScene.size())) return;
    const EventManager* bus = EventManager::Instance();
    if (!bus) return;
    // Set before the events go out, so that whatever they trigger cannot end the match a second
    // time.
    ended = true;
    if (childsCollected > 0) {
        bus->TeamWin();
        bus->AllHappy();
    } else {
        bus->GameOver();
    }
}
