/*
 * Calls the registration function of each game area in turn, so start-up code needs a single call;
 * a new area needs both its include here and its call in the list below.
 */
#include "game/RegisterGame.h"

#include "game/audio/RegisterAudio.h"
#include "game/bots/RegisterBots.h"
#include "game/camera/RegisterCamera.h"
#include "game/combat/RegisterCombat.h"
#include "game/core/RegisterCore.h"
#include "game/pickups/RegisterPickups.h"
#include "game/player/RegisterPlayer.h"
#include "game/score/RegisterScore.h"
#include "game/util/RegisterUtil.h"

void RegisterGameComponents() {
    RegisterCoreComponents();
    RegisterPlayerComponents();
    RegisterCameraComponents();
    RegisterAudioComponents();
    RegisterCombatComponents();
    RegisterBotsComponents();
    RegisterScoreComponents();
    RegisterPickupsComponents();
    RegisterUtilComponents();
}
