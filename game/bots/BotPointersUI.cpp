/*
 * Creates and hides the markers in answer to bus events. A request shows the canvas and goes
 * through MakePointer, which instantiates the template, records the target and marker pair and
 * binds the marker's BotPointer. The `botsPointerUI` list is the shared state: it prevents
 * duplicates and tells the kill handler which marker to hide.
 */
#include "game/bots/BotPointersUI.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Template.h"
#include "engine/render/Camera.h"
#include "game/bots/BotPointer.h"
#include "game/bots/Bot_manager.h"
#include "game/core/EventManager.h"

void BotPointersUI::Fields(engine::FieldVisitor& v) {
    v.Field("uiPrefab", uiPrefab, engine::field::Required());
    v.Field("canvas", canvas);
    v.Field("uiCamera", uiCamera);
    v.Field("colored", colored);
}

// Subscribed as it wakes: the boss calls for its marker on its own first frame, which may come before this
// component's.
void BotPointersUI::OnWake() {
    Subscribe();
}

void BotPointersUI::OnFirstFrame() {
    // A second try, for a scene whose bus was not available yet when this component woke.
    if (!subscribed && !Subscribe()) engine::Log::Error("BotPointersUI: the scene has no EventManager", &object());
    // The canvas is hidden only while there are no markers, because the boss may have asked for
    // its own before this frame.
    if (canvas && botsPointerUI.empty()) canvas->object().SetActive(false);
}

bool BotPointersUI::Subscribe() {
    EventManager* bus = EventManager::Instance();
    if (!bus) return false;
    bus->OnCreateBotPointers.Subscribe(this, &BotPointersUI::CreatePointers);
    bus->OnCreateBOSSPointer.Subscribe(this, &BotPointersUI::BossPointer);
    subscribed = true;
    return true;
}

// Called for again (the registry asks each time three bots are left), only bots without a marker get one, and
// the kill handler is subscribed once.
void BotPointersUI::CreatePointers() {
    ShowCanvas();
    if (const Bot_manager* registry = Bot_manager::Instance())
        for (engine::SceneObject* bot : registry->botsAlive) MakePointer(bot);
    EventManager* bus = EventManager::Instance();
    if (bus && !listening) {
        bus->OnTargetKiiledBy.Subscribe(this, &BotPointersUI::BotKilled);
        listening = true;
    }
}

void BotPointersUI::BossPointer(engine::SceneObject* boss) {
    ShowCanvas();
    MakePointer(boss);
}

void BotPointersUI::ShowCanvas() {
    if (canvas) canvas->object().SetActive(true);
}

void BotPointersUI::MakePointer(engine::SceneObject* target) {
    // A killed bot's marker is hidden but stays in the list, so a repeated request does not make
    // another for the same target.
    if (!target || !uiPrefab || MarkerOf(target)) return;
    engine::SceneObject& marker = uiPrefab->Instantiate(scene(), canvas ? &canvas->object() : &object());
    // Resets whatever scale the marker has after being placed under its parent.
    marker.transform().SetLocalScale(glm::vec3(1.0f));
    botsPointerUI.emplace_back(target, &marker);
    if (BotPointer* pointer = marker.GetComponent<BotPointer>())
        pointer->Setup(&target->transform(), uiCamera, colored);
    else
        engine::Log::Error("BotPointersUI: template '" + uiPrefab->name() + "' has no BotPointer", &object());
}

void BotPointersUI::BotKilled(engine::SceneObject* bot, engine::SceneObject*) {
    if (engine::SceneObject* marker = MarkerOf(bot)) marker->SetActive(false);
}

engine::SceneObject* BotPointersUI::MarkerOf(const engine::SceneObject* target) const {
    // Compares addresses only and never reads through the stored target.
    for (const auto& [t, marker] : botsPointerUI)
        if (t == target) return marker;
    return nullptr;
}
