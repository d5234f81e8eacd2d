#include "game/RegisterGame.h"

#include "game/audio/RegisterAudio.h"
#include "game/core/RegisterCore.h"
#include "game/player/RegisterPlayer.h"

void RegisterGameComponents() {
    RegisterCoreComponents();
    RegisterPlayerComponents();
    RegisterAudioComponents();
}
