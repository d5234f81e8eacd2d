/*
 * Hides HUD pieces in answer to match events from the bus. The bomb and joystick pieces go at
 * once, while the counters go through Win, which schedules DelayedDisable. The counters may also
 * be hidden from the first frame by the level's settings.
 */
#include "game/core/PlayerUI.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/OperationList.h"
#include "engine/core/SceneObject.h"
#include "game/core/EventManager.h"
#include "game/core/GameSettings.h"

namespace {

constexpr float kCountersLinger = 1.5f;

void Hide(engine::SceneObject* obj) {
    if (obj) obj->SetActive(false);
}

}  // namespace

void PlayerUI::Fields(engine::FieldVisitor& v) {
    v.Field("bombUI", bombUI);
    v.Field("joyUI", joyUI);
    v.Field("childsUI", childsUI);
    v.Field("botAliveUI", botAliveUI);
}

void PlayerUI::Operations(engine::OperationList& ops) {
    ops.Add("DelayedDisable", [this] { DelayedDisable(); });
}

void PlayerUI::OnFirstFrame() {
    if (EventManager* bus = EventManager::Instance()) {
        bus->OnGameOver.Subscribe(this, &PlayerUI::GameOverEv);
        bus->OnAllHappy.Subscribe(this, &PlayerUI::DisableJoystick);
        bus->OnWIN.Subscribe(this, &PlayerUI::Win);
        // Game over has two handlers: GameOverEv hides the bomb piece at once, and this one starts
        // the counters' delay.
        bus->OnGameOver.Subscribe(this, &PlayerUI::Win);
        bus->OnPlayerDeath.Subscribe(this, &PlayerUI::Win);
        bus->OnTimerOver.Subscribe(this, &PlayerUI::Win);
        bus->OnTeamWin.Subscribe(this, &PlayerUI::Win);
    }
    const GameSettings* settings = GameSettings::Instance();
    // Missing settings count as a no, so the counters are hidden then too.
    if (!settings || !settings->childsUI) Hide(childsUI);
    if (!settings || !settings->botsALiveUI) Hide(botAliveUI);
}

void PlayerUI::GameOverEv() {
    Hide(bombUI);
}

void PlayerUI::DisableJoystick() {
    Hide(joyUI);
}

void PlayerUI::Win() {
    // Several end events may each schedule this; hiding an already hidden piece changes nothing.
    Invoke("DelayedDisable", kCountersLinger, [this] { DelayedDisable(); });
}

void PlayerUI::DelayedDisable() {
    Hide(childsUI);
    Hide(botAliveUI);
}
