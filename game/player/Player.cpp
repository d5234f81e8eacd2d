/*
 * Applies the outline settings on waking and, in the first frame, hands the stickman and its body
 * material to the PlayerManager, where FighterLooks and Player_death pick the material up.
 */
#include "game/player/Player.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "game/player/PlayerManager.h"

void Player::Fields(engine::FieldVisitor& v) {
    v.Field("useViewIndicator", useViewIndicator);
    v.Field("outlinesEnable", outlinesEnable);
    v.Field("outlineColor", outlineColor, engine::field::Range(0, 1));
    v.Field("outline", outline);
    v.Field("viewObject", viewObject);
    v.Field("mesh", mesh, engine::field::Required());
    v.Field("killMe", killMe);
    v.Field("damageMe", damageMe);
}

void Player::OnWake() {
    if (!outline) {
        // A missing outline is an error only when outlines are wanted.
        if (outlinesEnable) engine::Log::Error("Player: field 'outline' (Outline) is not set", &object());
        return;
    }
    if (outlinesEnable) outline->SetColor(outlineColor);
    outline->SetEnabled(outlinesEnable);
}

void Player::OnFirstFrame() {
    if (viewObject) viewObject->SetActive(useViewIndicator);
    PlayerManager* manager = PlayerManager::Instance();
    if (!manager) {
        engine::Log::Error("Player: the scene has no PlayerManager", &object());
        return;
    }
    // Player_death reads this material after a short delay counted from its own first frame, so
    // registering it later could leave the burst unpainted.
    if (mesh) manager->playerMat = &mesh->OwnMaterial();
    manager->player = &object();
}
