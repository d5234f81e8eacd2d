#pragma once

// Registers the components and sound-event assets of game/audio. Safe to call again.
void RegisterAudioComponents();
