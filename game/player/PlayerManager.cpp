/*
 * Holds the scene's single record of the player and answers profile questions through HasData, so
 * a missing profile leads to a logged error and a default value instead of a null access.
 */
#include "game/player/PlayerManager.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/ui/Sprite.h"
#include "game/player/PlayerData.h"

// The claim is made on waking because Player looks the instance up in its first frame.
void PlayerManager::OnWake() {
    ClaimOrDeactivate(*this);
}

void PlayerManager::Fields(engine::FieldVisitor& v) {
    v.Field("data", data);
    v.Field("playerMat", playerMat);
    v.Field("player", player);
    v.Field("sucideBotsActivateRange", sucideBotsActivateRange, engine::field::AtLeast(0).Units("world units"));
    v.Field("hearSoundRadius", hearSoundRadius, engine::field::AtLeast(0).Units("world units"));
}

// Logs on every call that finds no profile, not just the first.
bool PlayerManager::HasData() const {
    if (data) return true;
    engine::Log::Error("PlayerManager: field 'data' (PlayerData) is not set", &object());
    return false;
}

glm::vec4 PlayerManager::GetPlayerColor() const {
    return HasData() ? data->playerColor : glm::vec4(1.0f);
}

engine::Sprite* PlayerManager::GetPlayerIcon() const {
    return HasData() ? data->playerIcon : nullptr;
}

std::string PlayerManager::GetPlayerName() const {
    return HasData() ? data->playerName : std::string();
}
