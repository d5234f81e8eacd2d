/*
 * Sets up the freed-children counter from ChildModeCondition's list and adds one charge for each
 * child freed. If the settings are missing or the level is not won this way, it hides and does
 * nothing more.
 */
#include "game/bots/ChildsCollectedUI.h"

#include "engine/core/OperationList.h"
#include "game/bots/ChildModeCondition.h"
#include "game/core/EventManager.h"
#include "game/core/GameSettings.h"
#include "game/util/CounterParent.h"

namespace {
// Gives ChildModeCondition time to fill its list, which it does on its own first frame.
constexpr float kCheckDelay = 0.1f;
}

void ChildsCollectedUI::Operations(engine::OperationList& ops) {
    ops.Add("DelayCheck", [this] { DelayCheck(); });
}

void ChildsCollectedUI::OnFirstFrame() {
    const GameSettings* settings = GameSettings::Instance();
    if (!settings || !settings->collectChildToWIn) {
        CounterParent::Hide(object());
        return;
    }
    Invoke("DelayCheck", kCheckDelay, [this] { DelayCheck(); });
    if (EventManager* bus = EventManager::Instance())
        bus->OnChildCollected.Subscribe(this, &ChildsCollectedUI::ChildCollected);
}

void ChildsCollectedUI::DelayCheck() {
    const ChildModeCondition* condition = ChildModeCondition::Instance();
    // Starts at none lit; without a condition in the scene the column has no icons.
    Setup(0, condition ? static_cast<int>(condition->childsInScene.size()) : 0);
}

void ChildsCollectedUI::ChildCollected(engine::SceneObject*) {
    AddCharge();
}
