#pragma once

#include "engine/audio/ClipLibrary.h"
#include "engine/audio/MusicSynth.h"
#include "engine/audio/SynthTrack.h"

namespace engine {

// Synthesises every clip the game plays, so the game ships no audio files. Each clip draws its randomness
// from a generator seeded by its own name: the same samples on every run, whatever else is added.
//
// Effects: "explosion" (variants "explosion_2", "explosion_3"), "fuse" (a loop), "fuse_start", "tick",
// "ticking" (a tick-tock loop for a bomb about to go off), "land",
// "footstep" (variants up to "footstep_4"), "pickup", "heal" (the health rune), "rune_speed", "rune_redbomb",
// "rune_arcane", "charge", "gold", "refuse", "splash", "applause", "horn", "rescue", "throw", "hit".
// Music loops: "music_menu", "music_level".
class SoundSynth {
  public:
    static constexpr int kExplosionVariants = 3;
    static constexpr int kFootstepVariants = 4;

    static ClipLibrary BuildLibrary();

  private:
    static MusicSynth::Song MenuSong();
    static MusicSynth::Song LevelSong();
    static void DrawExplosion(SynthTrack& track, int variant);
    static void DrawFuse(SynthTrack& track);
    static void DrawTick(SynthTrack& track);
    static void DrawTicking(SynthTrack& track);
    static void DrawFuseStart(SynthTrack& track);
    static void DrawLand(SynthTrack& track);
    static void DrawRuneSpeed(SynthTrack& track);
    static void DrawRuneRedBomb(SynthTrack& track);
    static void DrawRuneArcane(SynthTrack& track);
    static void DrawCharge(SynthTrack& track);
    static void DrawGold(SynthTrack& track);
    static void DrawRefuse(SynthTrack& track);
    static void DrawFootstep(SynthTrack& track, int variant);
    static void DrawPickup(SynthTrack& track);
    static void DrawHeal(SynthTrack& track);
    static void DrawSplash(SynthTrack& track);
    static void DrawApplause(SynthTrack& track);
    static void DrawHorn(SynthTrack& track);
    static void DrawRescue(SynthTrack& track);
    static void DrawThrow(SynthTrack& track);
    static void DrawHit(SynthTrack& track);
    // Short filtered noise bursts at random times in [from, to) seconds.
    static void Scatter(SynthTrack& track, int count, float from, float to, const SynthTrack::Shape& burst);
};

}  // namespace engine
