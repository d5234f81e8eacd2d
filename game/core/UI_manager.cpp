/*
 * Shows or hides three HUD pieces once, on the first frame, from the level's settings. Later
 * changes to the settings are not followed.
 */
#include "game/core/UI_manager.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "game/core/GameSettings.h"

namespace {

void ShowIf(engine::SceneObject* obj, bool shown) {
    if (obj) obj->SetActive(shown);
}

}  // namespace

void UI_manager::Fields(engine::FieldVisitor& v) {
    v.Field("ratingUI", ratingUI);
    v.Field("killBars", killBars);
    v.Field("timer", timer);
}

void UI_manager::OnFirstFrame() {
    const GameSettings* settings = GameSettings::Instance();
    // Without settings each condition is false, so all three pieces are hidden.
    ShowIf(ratingUI, settings && settings->liveRatingUI);
    ShowIf(killBars, settings && settings->killBarUI);
    ShowIf(timer, settings && settings->useTimer);
}
