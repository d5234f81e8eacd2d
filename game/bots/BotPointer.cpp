/*
 * Keeps one on-screen marker aimed at its target. Waking looks up the camera and the player, Setup
 * binds the target and may tint the image, and each frame projects both positions to the screen,
 * lets ScreenPointer work out the pose and applies it. Until a target and a main camera are known,
 * the frame step does nothing.
 */
#include "game/bots/BotPointer.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenPointer.h"
#include "engine/ui/Sprite.h"
#include "game/bots/BotColor.h"
#include "game/bots/Bot_manager.h"
#include "game/bots/Levels_boss.h"
#include "game/player/PlayerManager.h"

void BotPointer::Fields(engine::FieldVisitor& v) {
    v.Field("arrowSprite", arrowSprite);
    v.Field("crossSprite", crossSprite);
    v.Field("pointerRectTransform", pointerRectTransform, engine::field::Required());
    v.Field("pointerImage", pointerImage, engine::field::Required());
    v.Field("shadow", shadow);
    v.Field("mainCamera", mainCamera);
    v.Field("uiCamera", uiCamera);
    v.Field("targetPosition", targetPosition, engine::field::Units("world units"));
    v.Field("player", player);
    v.Field("target", target);
    v.Field("toPosition", toPosition, engine::field::Units("px"));
    v.Field("fromPosition", fromPosition, engine::field::Units("px"));
    v.Field("dir", dir);
    v.Field("angle", angle, engine::field::Units("degrees"));
}

void BotPointer::OnWake() {
    // A camera assigned in the fields stays in use when the scene has no main camera.
    if (engine::SceneObject* cam = scene().mainCamera()) mainCamera = cam->GetComponent<engine::Camera>();
    const PlayerManager* players = PlayerManager::Instance();
    if (players && players->player) player = &players->player->transform();
}

void BotPointer::Setup(engine::Transform* _target, engine::Camera* cam, bool colored) {
    target = _target;
    uiCamera = cam;
    // The target and camera are already stored at this point, so leaving early skips only the
    // tint.
    if (!colored || Levels_boss::IsBossLevel() || !target || !pointerImage) return;
    const Bot_manager* registry = Bot_manager::Instance();
    // Without a registry, or without a scheme for this target, the image keeps its own colour.
    if (const BotColor* colors = registry ? registry->GetBotColorData(&target->object()) : nullptr)
        pointerImage->SetColor(colors->color);
}

// The screen layer draws in the main camera's pixels, so the marker is placed at the clamped screen point as
// it stands.
void BotPointer::OnFrame() {
    if (!target || target->object().destroyed() || !mainCamera) return;
    // A target that is gone from the scene (fallen into the water) takes its marker with it.
    if (!target->object().activeInHierarchy()) {
        object().SetActive(false);
        return;
    }
    targetPosition = target->position();
    // With no player the arrow's starting point falls back to the screen origin.
    const glm::vec3 from = player ? mainCamera->WorldToScreenPoint(player->position()) : glm::vec3(0.0f);
    const glm::vec2 size(mainCamera->pixelWidth(), mainCamera->pixelHeight());
    const engine::ScreenPointer::Pose pose = engine::ScreenPointer::Aim(
        mainCamera->WorldToScreenPoint(targetPosition), from, size, engine::ScreenPointer::kDefaultMargin);
    arrow = pose.offScreen;
    // These fields are refreshed only while the arrow shows; over a visible target they still hold
    // the values of the last arrow.
    if (arrow) {
        toPosition = pose.to;
        fromPosition = pose.from;
        dir = pose.dir;
        angle = pose.angle;
    }
    engine::ScreenPointer::Apply(pose, {object().GetComponent<engine::RectTransform>(), pointerRectTransform,
                                        pointerImage, shadow ? &shadow->object() : nullptr, arrowSprite, crossSprite});
}
