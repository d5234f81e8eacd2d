/*
 * Turns a click point or the confirm key into a Button press. OnFrame serves the object the
 * component sits on, while PressAt is static so that other screens, such as the pause menu, can
 * use the same hit test without this component.
 */
#include "game/core/ScreenButtons.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Button.h"
#include "engine/platform/Input.h"
#include "engine/ui/RectTransform.h"

namespace {

// All four edges count as inside, so a point on a border shared by two Buttons hits both and the
// search order decides.
bool Contains(const engine::RectTransform::ScreenRect& r, glm::vec2 p) {
    return p.x >= r.min.x && p.y >= r.min.y && p.x <= r.min.x + r.size.x && p.y <= r.min.y + r.size.y;
}

}  // namespace

void ScreenButtons::Fields(engine::FieldVisitor& v) {
    v.Field("confirmButton", confirmButton);
}

bool ScreenButtons::PressAt(engine::SceneObject& screen, glm::vec2 point) {
    const auto buttons = screen.GetComponentsInChildren<engine::Button>();
    // Walks backwards so that the last match, drawn on top, is found first.
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
        auto* rect = (*it)->object().GetComponent<engine::RectTransform>();
        if (!rect || !Contains(rect->Screen(), point)) continue;
        (*it)->Press();
        return true;
    }
    return false;
}

void ScreenButtons::OnFrame() {
    const engine::Input::MenuPresses& menu = scene().runtime().input().menu;
    // A click that hits a Button uses up the frame, so confirm cannot press a second one.
    if (menu.click && PressAt(object(), menu.clickPoint)) return;
    if (menu.confirm && confirmButton) confirmButton->Press();
}
