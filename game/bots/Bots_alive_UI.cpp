/*
 * Fills the enemy counter from the bot registry shortly after the first frame, then takes one
 * charge off for each enemy death announced on the bus. When the settings are missing or do not
 * ask for the counter, it hides and neither schedules nor subscribes.
 */
#include "game/bots/Bots_alive_UI.h"

#include "engine/core/OperationList.h"
#include "game/bots/Bot_manager.h"
#include "game/core/EventManager.h"
#include "game/core/GameSettings.h"
#include "game/util/CounterParent.h"

namespace {
constexpr float kCheckDelay = 0.2f;
}

void Bots_alive_UI::Operations(engine::OperationList& ops) {
    ops.Add("DelayCheck", [this] { DelayCheck(); });
}

void Bots_alive_UI::OnFirstFrame() {
    const GameSettings* settings = GameSettings::Instance();
    if (!settings || !settings->botsALiveUI) {
        CounterParent::Hide(object());
        return;
    }
    Invoke("DelayCheck", kCheckDelay, [this] { DelayCheck(); });
    if (EventManager* bus = EventManager::Instance())
        bus->OnEnemyTeamMemberDead.Subscribe(this, &Bots_alive_UI::EnemyDead);
}

void Bots_alive_UI::DelayCheck() {
    const Bot_manager* registry = Bot_manager::Instance();
    const int enemies = registry ? static_cast<int>(registry->enemiesTeamBots.size()) : 0;
    // Full at the start: 4 enemies give 4 lit icons of 4.
    Setup(enemies, enemies);
}

void Bots_alive_UI::EnemyDead(engine::SceneObject*) {
    RemoveCharge();
}
