/*
 * Builds the library of synthesised sound effects and the two music loops. A table of recipes
 * pairs each effect's name with its length, looping flag, peak and draw function; BuildLibrary
 * wraps each recipe in a clip whose callback makes a seeded track, draws on it, normalises it and
 * hands over the samples. The draw functions layer tones and noise, so their amplitudes set only
 * the balance between layers, while the recipe's peak sets the final level. Random details come
 * from the track's own generator, so adding or reordering draws changes the ones that follow.
 */
#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace engine {
namespace {

using Filter = SynthTrack::Filter;
using Mode = SynthFilter::Mode;
using Wave = SynthTrack::Wave;

// Combined with a clip's name to seed its track. Since the position in the table plays no part,
// recipes can be reordered without changing a sound, but renaming a clip or changing this value
// gives it a new seed.
constexpr std::uint64_t kSynthSeed = 0x5B1A57A0D10ULL;

// One clip: its length, whether it loops, how loud its loudest sample is and what it is made of.
struct Recipe {
    // Serves both as the clip's name in the library and as the input for its seed.
    std::string name;
    float seconds;
    bool looping;
    float peak;
    // Layers the sound onto an empty track of the length above. A std::function takes plain draw
    // functions as well as the lambdas that bind a variant number.
    std::function<void(SynthTrack&)> draw;
};

std::string VariantName(const std::string& base, int variant) {
    // The first variant keeps the bare name and the rest count from 2: "explosion", "explosion_2",
    // "explosion_3".
    return variant == 0 ? base : base + "_" + std::to_string(variant + 1);
}

Filter Sweep(Mode mode, float from, float to, float resonance = 0.707f) {
    return {.mode = mode, .from = from, .to = to, .resonance = resonance};
}

Filter Fixed(Mode mode, float cutoff, float resonance = 0.707f) {
    // A sweep whose two ends are equal, so the cutoff stays put.
    return Sweep(mode, cutoff, cutoff, resonance);
}

}  // namespace

ClipLibrary SoundSynth::BuildLibrary() {
    // The columns are name, seconds, looping, peak and draw function. The length has to leave room
    // for the last layer to end: the pickup's second note starts at 0.07 s and lasts 0.26 s, which
    // ends at 0.33 s of its 0.34 s. Only the fuse and the ticking loop.
    std::vector<Recipe> recipes = {
        {"fuse", 1.2f, true, 0.5f, DrawFuse},
        {"tick", 0.06f, false, 0.6f, DrawTick},
        {"pickup", 0.34f, false, 0.45f, DrawPickup},
        {"heal", 0.95f, false, 0.5f, DrawHeal},
        {"splash", 0.9f, false, 0.7f, DrawSplash},
        {"applause", 3.2f, false, 0.6f, DrawApplause},
        {"horn", 1.5f, false, 0.7f, DrawHorn},
        {"rescue", 1.1f, false, 0.55f, DrawRescue},
        {"throw", 0.4f, false, 0.5f, DrawThrow},
        {"hit", 0.3f, false, 0.75f, DrawHit},
        {"fuse_start", 0.5f, false, 0.55f, DrawFuseStart},
        {"ticking", 0.3f, true, 0.6f, DrawTicking},
        {"land", 0.25f, false, 0.7f, DrawLand},
        {"rune_speed", 0.45f, false, 0.5f, DrawRuneSpeed},
        {"rune_redbomb", 0.6f, false, 0.6f, DrawRuneRedBomb},
        {"rune_arcane", 0.8f, false, 0.5f, DrawRuneArcane},
        {"charge", 0.35f, false, 0.55f, DrawCharge},
        {"gold", 0.5f, false, 0.5f, DrawGold},
        {"refuse", 0.22f, false, 0.45f, DrawRefuse},
    };
    // Each explosion is 0.3 s longer than the one before: 1.8 s, 2.1 s and so on. The lambda binds
    // the variant because a recipe's draw function receives nothing but the track.
    for (int v = 0; v < kExplosionVariants; ++v)
        recipes.push_back({VariantName("explosion", v), 1.8f + 0.3f * static_cast<float>(v), false, 0.95f,
                           [v](SynthTrack& track) { DrawExplosion(track, v); }});
    for (int v = 0; v < kFootstepVariants; ++v)
        recipes.push_back(
            {VariantName("footstep", v), 0.15f, false, 0.45f, [v](SynthTrack& track) { DrawFootstep(track, v); }});

    ClipLibrary library;
    // Every clip is drawn the first time it is mixed.
    for (Recipe& recipe : recipes) {
        // The name is copied and the frame count computed before the call, because the recipe
        // itself is moved into the callback within the same argument list.
        std::string name = recipe.name;
        const int frames = SynthTrack::FrameCount(recipe.seconds);
        library.Add(std::make_unique<AudioClip>(std::move(name), frames, [recipe = std::move(recipe)] {
            // The track is created afresh from the recipe's own seconds and seed, so its length
            // agrees with the frame count given to the clip.
            SynthTrack track(recipe.seconds, Random::SeedFor(kSynthSeed, recipe.name), recipe.looping);
            recipe.draw(track);
            // Comes after the drawing, since the loudest sample is known only once the layers are
            // summed.
            track.Normalize(recipe.peak);
            return std::move(track).TakeSamples();
        }));
    }
    // Only the drawing of the music is put off; Render checks the song right here, so a bad
    // pattern throws while the library is being built.
    library.Add(MusicSynth::Render("music_menu", MenuSong(), Random::SeedFor(kSynthSeed, "music_menu")));
    library.Add(MusicSynth::Render("music_level", LevelSong(), Random::SeedFor(kSynthSeed, "music_level")));
    return library;
}

void SoundSynth::Scatter(SynthTrack& track, int count, float from, float to, const SynthTrack::Shape& burst) {
    // Held by reference so that the draws advance the track's generator; a copy would leave it
    // unmoved, and a second Scatter on the same track would repeat the first.
    Random& random = track.random();
    for (int i = 0; i < count; ++i) {
        // Each burst starts from a fresh copy, so the random scaling below never compounds from
        // one burst to the next.
        SynthTrack::Shape shape = burst;
        // The range bounds where a burst starts, not where it ends: one placed at `to` still
        // sounds for its full duration after it.
        shape.start = random.Range(from, to);
        shape.amplitude *= random.Range(0.3f, 1.0f);
        if (shape.filter) {
            // One factor moves both ends of the filter, which keeps the ratio of a sweep. A band
            // at 2500 Hz lands between 1750 and 3500 Hz.
            const float shift = random.Range(0.7f, 1.4f);
            shape.filter->from *= shift;
            shape.filter->to *= shift;
        }
        track.AddNoise(shape);
    }
}

// A sharp crack, a falling boom and a long darkening rumble with flying debris.
void SoundSynth::DrawExplosion(SynthTrack& track, int variant) {
    const auto v = static_cast<float>(variant);
    // The rumble spans the whole track. Higher variants start darker and decay more slowly:
    // variant 1 sweeps down from 2000 Hz instead of 2500. The formula limits the number of
    // variants, as variant 5 would start at 0 Hz, below the 90 Hz the sweep ends on.
    track.AddNoise({.duration = track.duration(),
                    .amplitude = 1.0f,
                    .envelope = {.attack = 0.002f, .decay = 0.5f + 0.1f * v, .release = 0.4f},
                    .filter = Sweep(Mode::LowPass, 2500.0f - 500.0f * v, 90.0f, 0.8f)});
    // The boom also drops by 10 Hz a variant, from 85 to 75 Hz for variant 1, but it ends at 30 Hz
    // in all of them.
    track.AddTone({.shape = {.duration = 1.0f,
                             .amplitude = 0.9f,
                             .envelope = {.attack = 0.002f, .decay = 0.25f, .release = 0.3f}},
                   .frequency = 85.0f - 10.0f * v,
                   .frequencyEnd = 30.0f});
    track.AddNoise({.duration = 0.06f,
                    .amplitude = 0.7f,
                    .envelope = {.attack = 0.0005f, .decay = 0.015f, .release = 0.02f},
                    .filter = Fixed(Mode::HighPass, 1200.0f)});
    // Debris begins at 0.08 s, once the 0.06 s crack is over, and the last piece ends by 0.92 s,
    // well within the shortest explosion. Variant 0 has 12 pieces, variant 1 has 16.
    Scatter(track, 12 + 4 * variant, 0.08f, 0.9f,
            {.duration = 0.02f,
             .amplitude = 0.3f,
             .envelope = {.attack = 0.0005f, .decay = 0.005f, .release = 0.005f},
             .filter = Fixed(Mode::BandPass, 2500.0f, 1.5f)});
}

// A steady two-band hiss with crackles; the track loops, so the hiss fading out past the end fades in at the
// start and the seam is inaudible.
void SoundSynth::DrawFuse(SynthTrack& track) {
    // With a 1.2 s track each hiss lasts 1.3 s: the release from 1.2 to 1.3 s falls on the first
    // 0.1 s of the loop, where the attack is rising. Attack, release and the extra length must
    // therefore stay equal, or the level dips or swells at the seam.
    const float overlap = 0.1f;
    const SynthTrack::Envelope crossfade{.attack = overlap, .release = overlap};
    track.AddNoise({.duration = track.duration() + overlap,
                    .amplitude = 0.5f,
                    .envelope = crossfade,
                    .filter = Fixed(Mode::BandPass, 5500.0f, 0.6f)});
    // The lower band has the same length and crossfade, so both bands meet the seam together.
    track.AddNoise({.duration = track.duration() + overlap,
                    .amplitude = 0.25f,
                    .envelope = crossfade,
                    .filter = Fixed(Mode::BandPass, 2500.0f, 0.8f)});
    // Crackles may start right up to the track's end, so a late one can run over the seam as the
    // hiss does.
    Scatter(track, 30, 0.0f, track.duration(),
            {.duration = 0.004f,
             .amplitude = 0.9f,
             .envelope = {.attack = 0.0003f, .release = 0.002f},
             .filter = Fixed(Mode::HighPass, 3000.0f)});
}

// A short woody click.
void SoundSynth::DrawTick(SynthTrack& track) {
    // Shared by both tones, so they start and die away together. The upper one, at 3300 Hz, is 1.5
    // times the lower and less than half as loud.
    const SynthTrack::Envelope click{.attack = 0.0003f, .decay = 0.006f, .release = 0.01f};
    track.AddTone({.shape = {.duration = 0.03f, .amplitude = 0.8f, .envelope = click}, .frequency = 2200.0f});
    track.AddTone({.shape = {.duration = 0.03f, .amplitude = 0.3f, .envelope = click}, .frequency = 3300.0f});
    // A 4 ms burst gives the click its hard edge; the tones outlast it and carry the pitch.
    track.AddNoise({.duration = 0.004f,
                    .amplitude = 0.4f,
                    .envelope = {.attack = 0.0003f, .release = 0.002f},
                    .filter = Fixed(Mode::HighPass, 4000.0f)});
}

// The ticking of a bomb about to go off, as a loop: a tick, then a lower tock 0.15 s later.
void SoundSynth::DrawTicking(SynthTrack& track) {
    // Reuses the single tick as it is, so a change to DrawTick is heard in this loop too.
    DrawTick(track);
    const SynthTrack::Envelope click{.attack = 0.0003f, .decay = 0.006f, .release = 0.01f};
    // The tock sits at half of the 0.3 s loop, so tick and tock stay evenly spaced across the
    // seam: 0, 0.15, 0.3 s. Changing the recipe's length alone would make the beat limp.
    track.AddTone(
        {.shape = {.start = 0.15f, .duration = 0.03f, .amplitude = 0.7f, .envelope = click}, .frequency = 1600.0f});
}

// A match striking: a scratchy burst that flares up into the fuse's hiss.
void SoundSynth::DrawFuseStart(SynthTrack& track) {
    // The band rises from 1500 to 4000 Hz, towards the 5500 Hz of the hiss that takes over.
    track.AddNoise({.duration = 0.08f,
                    .amplitude = 1.0f,
                    .envelope = {.attack = 0.001f, .decay = 0.03f, .release = 0.03f},
                    .filter = Sweep(Mode::BandPass, 1500.0f, 4000.0f, 1.2f)});
    // Starts at 0.05 s, before the scratch ends at 0.08 s, so its slow attack leaves no gap. The
    // filter matches the upper band of DrawFuse, and the two should change together for the burst
    // to lead into the loop.
    track.AddNoise({.start = 0.05f,
                    .duration = 0.45f,
                    .amplitude = 0.6f,
                    .envelope = {.attack = 0.05f, .decay = 0.2f, .release = 0.15f},
                    .filter = Fixed(Mode::BandPass, 5500.0f, 0.6f)});
    // The same kind of crackle as in DrawFuse and at the same density: 10 in 0.4 s and 30 in 1.2 s
    // are both 25 a second.
    Scatter(track, 10, 0.0f, 0.4f,
            {.duration = 0.004f,
             .amplitude = 0.8f,
             .envelope = {.attack = 0.0003f, .release = 0.002f},
             .filter = Fixed(Mode::HighPass, 3000.0f)});
}

// A heavy ball hitting the floor: a low knock with a short rattle.
void SoundSynth::DrawLand(SynthTrack& track) {
    // The knock falls by an octave, from 140 to 70 Hz, and lasts twice as long as the rattle over
    // it.
    track.AddTone({.shape = {.duration = 0.2f,
                             .amplitude = 1.0f,
                             .envelope = {.attack = 0.001f, .decay = 0.04f, .release = 0.05f}},
                   .frequency = 140.0f,
                   .frequencyEnd = 70.0f});
    track.AddNoise({.duration = 0.1f,
                    .amplitude = 0.5f,
                    .envelope = {.attack = 0.0005f, .decay = 0.02f, .release = 0.03f},
                    .filter = Sweep(Mode::LowPass, 2500.0f, 600.0f)});
}

// A quick upward whoosh ending in a bright chirp.
void SoundSynth::DrawRuneSpeed(SynthTrack& track) {
    track.AddNoise({.duration = 0.3f,
                    .amplitude = 0.6f,
                    .envelope = {.attack = 0.1f, .release = 0.1f},
                    .filter = Sweep(Mode::BandPass, 800.0f, 5000.0f, 2.0f)});
    // From note 76 to 100 is 24 semitones, two octaves, so the pitch rises fourfold. The chirp
    // runs from 0.05 to 0.4 s and is left alone when the whoosh ends at 0.3 s.
    track.AddTone({.shape = {.start = 0.05f,
                             .duration = 0.35f,
                             .amplitude = 0.5f,
                             .envelope = {.attack = 0.005f, .decay = 0.15f, .release = 0.1f}},
                   .frequency = MusicSynth::NoteFrequency(76),
                   .frequencyEnd = MusicSynth::NoteFrequency(100),
                   .wave = Wave::Triangle});
}

// A menacing growl that drops, then a hard low stab.
void SoundSynth::DrawRuneRedBomb(SynthTrack& track) {
    // Notes 50 to 38 are 12 semitones, so the growl sinks by one octave while the low-pass closes
    // over it.
    track.AddTone({.shape = {.duration = 0.45f,
                             .amplitude = 0.6f,
                             .envelope = {.attack = 0.01f, .decay = 0.3f, .release = 0.1f},
                             .filter = Sweep(Mode::LowPass, 3000.0f, 500.0f, 2.0f)},
                   .frequency = MusicSynth::NoteFrequency(50),
                   .frequencyEnd = MusicSynth::NoteFrequency(38),
                   .wave = Wave::Saw});
    // The stab enters at 0.3 s under the growl's last 0.15 s and ends at 0.6 s, exactly the length
    // of the recipe.
    track.AddTone({.shape = {.start = 0.3f,
                             .duration = 0.3f,
                             .amplitude = 0.7f,
                             .envelope = {.attack = 0.002f, .decay = 0.08f, .release = 0.1f}},
                   .frequency = 90.0f,
                   .frequencyEnd = 45.0f});
}

// Mysterious: a whole-tone arpeggio with a wide, slow vibrato over an airy shimmer.
void SoundSynth::DrawRuneArcane(SynthTrack& track) {
    // The notes lie 4 semitones apart, so the four of them span one octave.
    const int notes[] = {74, 78, 82, 86};
    for (int i = 0; i < 4; ++i) {
        const float start = 0.08f * static_cast<float>(i);
        // Each note lasts for whatever remains of the track, so all four end together: the last
        // starts at 0.24 s and sounds for 0.56 s of the 0.8 s.
        track.AddTone({.shape = {.start = start,
                                 .duration = track.duration() - start,
                                 .amplitude = 0.3f,
                                 .envelope = {.attack = 0.01f, .decay = 0.3f, .release = 0.15f}},
                       .frequency = MusicSynth::NoteFrequency(notes[i]),
                       .wave = Wave::Triangle,
                       .vibratoDepth = 0.3f,
                       .vibratoRate = 4.0f});
    }
    track.AddNoise({.duration = 0.7f,
                    .amplitude = 0.1f,
                    .envelope = {.attack = 0.2f, .release = 0.3f},
                    .filter = Fixed(Mode::BandPass, 7000.0f, 2.0f)});
}

// A mechanical reload: two clacks and a rising ping.
void SoundSynth::DrawCharge(SynthTrack& track) {
    // The clacks run from 0 to 0.03 s and from 0.08 to 0.11 s, leaving them apart from each other
    // and from the ping at 0.14 s.
    for (const float start : {0.0f, 0.08f})
        track.AddNoise({.start = start,
                        .duration = 0.03f,
                        .amplitude = 0.8f,
                        .envelope = {.attack = 0.0005f, .decay = 0.008f, .release = 0.01f},
                        .filter = Fixed(Mode::BandPass, 1800.0f, 2.5f)});
    // Seven semitones up, a fifth, ending at 0.34 s of the 0.35 s recipe.
    track.AddTone({.shape = {.start = 0.14f,
                             .duration = 0.2f,
                             .amplitude = 0.5f,
                             .envelope = {.attack = 0.002f, .decay = 0.07f, .release = 0.06f}},
                   .frequency = MusicSynth::NoteFrequency(84),
                   .frequencyEnd = MusicSynth::NoteFrequency(91)});
}

// A coin: two bell-like notes a fourth apart with their bright overtones.
void SoundSynth::DrawGold(SynthTrack& track) {
    // Pairs of start time and MIDI note; 83 to 88 is five semitones, the fourth.
    const std::pair<float, int> notes[] = {{0.0f, 83}, {0.08f, 88}};
    for (const auto& [start, note] : notes) {
        const float frequency = MusicSynth::NoteFrequency(note);
        // The first note keeps ringing under the second, and both stop at the end of the track:
        // 0.5 s and 0.42 s long.
        const SynthTrack::Shape shape{.start = start,
                                      .duration = track.duration() - start,
                                      .amplitude = 0.5f,
                                      .envelope = {.attack = 0.001f, .decay = 0.12f, .release = 0.08f}};
        track.AddTone({.shape = shape, .frequency = frequency});
        SynthTrack::Shape overtone = shape;
        overtone.amplitude = 0.15f;
        // The overtone is not a whole multiple of the note, which makes it ring like struck metal
        // instead of blending into the tone as a harmonic would.
        track.AddTone({.shape = overtone, .frequency = 2.76f * frequency});
    }
}

// A dull low double buzz: "no".
void SoundSynth::DrawRefuse(SynthTrack& track) {
    // The buzzes run from 0 to 0.09 s and from 0.11 to 0.2 s. The 0.02 s gap is what makes them
    // heard as two.
    for (const float start : {0.0f, 0.11f})
        track.AddTone({.shape = {.start = start,
                                 .duration = 0.09f,
                                 .amplitude = 0.5f,
                                 .envelope = {.attack = 0.003f, .release = 0.02f},
                                 .filter = Fixed(Mode::LowPass, 1200.0f)},
                       .frequency = 180.0f,
                       .wave = Wave::Square});
}

// A soft thump on the floor with a little scuff; variants differ in weight and brightness.
void SoundSynth::DrawFootstep(SynthTrack& track, int variant) {
    const auto v = static_cast<float>(variant);
    // Each variant opens the thump's filter by 150 Hz, so variant 1 starts at 850 Hz and sounds
    // brighter; the sweep ends at 300 Hz for all of them.
    track.AddNoise({.duration = 0.12f,
                    .amplitude = 1.0f,
                    .envelope = {.attack = 0.002f, .decay = 0.025f, .release = 0.04f},
                    .filter = Sweep(Mode::LowPass, 700.0f + 150.0f * v, 300.0f)});
    // The knock starts 8 Hz higher with each variant, 108 Hz for variant 1, and falls to the same
    // 60 Hz.
    track.AddTone({.shape = {.duration = 0.1f,
                             .amplitude = 0.6f,
                             .envelope = {.attack = 0.002f, .decay = 0.03f, .release = 0.03f}},
                   .frequency = 100.0f + 8.0f * v,
                   .frequencyEnd = 60.0f});
    // Comes 10 ms after the thump and much quieter, so it is heard as a trailing scrape.
    track.AddNoise({.start = 0.01f,
                    .duration = 0.05f,
                    .amplitude = 0.15f,
                    .envelope = {.attack = 0.005f, .decay = 0.015f, .release = 0.02f},
                    .filter = Fixed(Mode::BandPass, 2500.0f, 1.0f)});
}

// Two bright rising notes.
void SoundSynth::DrawPickup(SynthTrack& track) {
    // Takes the edge off the square waves. The second note lies near 1976 Hz, so its third
    // harmonic, about 5930 Hz, just fits under the cutoff and the higher ones are weakened.
    const Filter soft = Fixed(Mode::LowPass, 6000.0f);
    track.AddTone({.shape = {.duration = 0.07f, .amplitude = 0.5f, .filter = soft},
                   .frequency = MusicSynth::NoteFrequency(88),
                   .wave = Wave::Square});
    // Begins the moment the first note ends, seven semitones above it.
    track.AddTone({.shape = {.start = 0.07f,
                             .duration = 0.26f,
                             .amplitude = 0.5f,
                             .envelope = {.attack = 0.002f, .decay = 0.08f, .release = 0.08f},
                             .filter = soft},
                   .frequency = MusicSynth::NoteFrequency(95),
                   .wave = Wave::Square});
}

// A shimmering rising major arpeggio over a soft sparkle.
void SoundSynth::DrawHeal(SynthTrack& track) {
    // A major chord closed by its octave: 4, 7 and 12 semitones above the first note.
    const int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        const float start = 0.09f * static_cast<float>(i);
        // As the notes enter 0.09 s apart they pile up into the full chord and end together; the
        // last one starts at 0.27 s and lasts 0.68 s.
        const SynthTrack::Shape shape{.start = start,
                                      .duration = track.duration() - start,
                                      .amplitude = 0.4f,
                                      .envelope = {.attack = 0.01f, .decay = 0.25f, .release = 0.1f}};
        const float frequency = MusicSynth::NoteFrequency(notes[i]);
        track.AddTone({.shape = shape, .frequency = frequency, .vibratoDepth = 0.1f, .vibratoRate = 6.0f});
        // A quiet copy an octave up with the same timing brightens the note without being heard as
        // a second one.
        SynthTrack::Shape octave = shape;
        octave.amplitude = 0.1f;
        track.AddTone({.shape = octave, .frequency = 2.0f * frequency, .wave = Wave::Triangle});
    }
    track.AddNoise({.start = 0.05f,
                    .duration = 0.7f,
                    .amplitude = 0.08f,
                    .envelope = {.attack = 0.1f, .decay = 0.2f, .release = 0.2f},
                    .filter = Fixed(Mode::HighPass, 6000.0f)});
}

// A wash of water closing over itself, then a few bubbles.
void SoundSynth::DrawSplash(SynthTrack& track) {
    // The wash darkens from 7000 to 500 Hz as it fades; the shorter band-passed layer below gives
    // it body at the start.
    track.AddNoise({.duration = 0.85f,
                    .amplitude = 1.0f,
                    .envelope = {.attack = 0.003f, .decay = 0.2f, .release = 0.25f},
                    .filter = Sweep(Mode::LowPass, 7000.0f, 500.0f)});
    track.AddNoise({.duration = 0.4f,
                    .amplitude = 0.5f,
                    .envelope = {.attack = 0.005f, .decay = 0.1f, .release = 0.1f},
                    .filter = Sweep(Mode::BandPass, 900.0f, 400.0f)});
    Random& random = track.random();
    for (int i = 0; i < 8; ++i) {
        // Kept in a variable because the end of the glide depends on it: a bubble at 500 Hz rises
        // to 1100 Hz.
        const float frequency = random.Range(500.0f, 900.0f);
        // Members of a braced list are evaluated in order, so start, duration and amplitude take
        // their random values in that sequence. The latest bubble ends by 0.68 s of the 0.9 s
        // clip.
        track.AddTone({.shape = {.start = random.Range(0.08f, 0.6f),
                                 .duration = random.Range(0.04f, 0.08f),
                                 .amplitude = random.Range(0.1f, 0.25f),
                                 .envelope = {.attack = 0.003f, .decay = 0.02f, .release = 0.02f}},
                       .frequency = frequency,
                       .frequencyEnd = 2.2f * frequency});
    }
}

// A crowd clapping: hundreds of short claps whose density swells, holds and dies away, over a murmur.
void SoundSynth::DrawApplause(SynthTrack& track) {
    // The last clap may start here, and its 0.025 s still fit into the 0.1 s left over.
    const float end = track.duration() - 0.1f;
    // The crowd's level from 0 to 1: it rises over the first 0.4 s, holds, and falls over the last
    // 1.3 s. With `end` at 3.1 s it is 0.5 at 0.2 s, 1 from 0.4 to 1.8 s and 0.5 again at 2.45 s.
    const auto crowd = [end](float t) { return std::clamp(std::min(t / 0.4f, (end - t) / 1.3f), 0.0f, 1.0f); };
    Random& random = track.random();
    for (int i = 0; i < 260; ++i) {
        const float start = random.Range(0.0f, end);
        const float loudness = crowd(start);
        // Start times are spread evenly, and this drops a clap with a probability of one minus the
        // level, which thins out both ends. On average about 190 of the 260 remain. The level also
        // scales the amplitude below, so sparse claps are quieter as well.
        if (random.Range(0.0f, 1.0f) > loudness) continue;
        track.AddNoise({.start = start,
                        .duration = 0.025f,
                        .amplitude = loudness * random.Range(0.4f, 1.0f),
                        .envelope = {.attack = 0.0005f, .decay = 0.006f, .release = 0.008f},
                        .filter = Fixed(Mode::BandPass, random.Range(800.0f, 2400.0f), 1.3f)});
    }
    // The murmur's attack and release repeat the 0.4 s and 1.3 s of the crowd's curve, so the two
    // swell and fade together; change them as a pair.
    track.AddNoise({.duration = end,
                    .amplitude = 0.12f,
                    .envelope = {.attack = 0.4f, .release = 1.3f},
                    .filter = Fixed(Mode::BandPass, 1500.0f, 0.5f)});
}

// A brassy major chord with vibrato, opening up as it sounds.
void SoundSynth::DrawHorn(SynthTrack& track) {
    // The chord is built from a root with 4 and 7 semitones above it. The three notes share
    // length, envelope and vibrato, so they move as one instrument.
    for (const int note : {58, 62, 65})
        track.AddTone({.shape = {.duration = track.duration(),
                                 .amplitude = 0.3f,
                                 .envelope = {.attack = 0.06f, .release = 0.3f},
                                 .filter = Sweep(Mode::LowPass, 1800.0f, 2400.0f, 1.0f)},
                       .frequency = MusicSynth::NoteFrequency(note),
                       .wave = Wave::Saw,
                       .vibratoDepth = 0.12f,
                       .vibratoRate = 5.5f});
}

// A quick climbing fanfare ending on a held, singing high note.
void SoundSynth::DrawRescue(SynthTrack& track) {
    // Each note lasts 0.12 s but the next comes after 0.08 s, so neighbours overlap by 0.04 s and
    // the climb has no gaps.
    const int climb[] = {67, 72, 76, 79};
    for (int i = 0; i < 4; ++i)
        track.AddTone({.shape = {.start = 0.08f * static_cast<float>(i),
                                 .duration = 0.12f,
                                 .amplitude = 0.35f,
                                 .envelope = {.attack = 0.002f, .decay = 0.06f, .release = 0.03f},
                                 .filter = Fixed(Mode::LowPass, 4000.0f)},
                       .frequency = MusicSynth::NoteFrequency(climb[i]),
                       .wave = Wave::Square});
    // Starts at 0.32 s, the slot a fifth climbing note would take, which keeps the rhythm going.
    // It ends at 1.07 s of the 1.1 s clip.
    const SynthTrack::Shape held{.start = 0.32f,
                                 .duration = 0.75f,
                                 .amplitude = 0.4f,
                                 .envelope = {.attack = 0.005f, .decay = 0.3f, .release = 0.25f}};
    const float top = MusicSynth::NoteFrequency(84);
    track.AddTone(
        {.shape = held, .frequency = top, .wave = Wave::Triangle, .vibratoDepth = 0.15f, .vibratoRate = 6.0f});
    // Doubles the held note an octave up. Shape and vibrato must match the line above, or the two
    // drift apart instead of fusing.
    track.AddTone({.shape = held, .frequency = 2.0f * top, .vibratoDepth = 0.15f, .vibratoRate = 6.0f});
}

// Air rushing past: band-passed noise swept upwards.
void SoundSynth::DrawThrow(SynthTrack& track) {
    // Attack and release together take 0.35 of the 0.38 s, so the noise swells and fades with
    // hardly a steady part between.
    track.AddNoise({.duration = 0.38f,
                    .amplitude = 1.0f,
                    .envelope = {.attack = 0.15f, .release = 0.2f},
                    .filter = Sweep(Mode::BandPass, 500.0f, 2800.0f, 1.8f)});
}

// A punchy body blow: a falling thud with a slap on top.
void SoundSynth::DrawHit(SynthTrack& track) {
    // The thud falls from 170 to 55 Hz and outlasts the 0.06 s slap, which marks only the moment
    // of contact.
    track.AddTone({.shape = {.duration = 0.25f,
                             .amplitude = 1.0f,
                             .envelope = {.attack = 0.001f, .decay = 0.06f, .release = 0.08f}},
                   .frequency = 170.0f,
                   .frequencyEnd = 55.0f});
    track.AddNoise({.duration = 0.06f,
                    .amplitude = 0.6f,
                    .envelope = {.attack = 0.0005f, .decay = 0.012f, .release = 0.02f},
                    .filter = Fixed(Mode::LowPass, 3000.0f)});
}

// Calm: a warm pad, a plucked arpeggio and a light beat over IV-V-iii-vi.
MusicSynth::Song SoundSynth::MenuSong() {
    // A step lasts 60 / 400 = 0.15 s, so the four bars loop after 9.6 s. The pad holds one chord
    // for all 16 steps, 2.4 s, and its slow attack and release blend the changes. The bass plays
    // notes of 8, 4 and 4 steps an octave below the chord, the arpeggio single steps an octave
    // above. Snare and hat use 'o' throughout and so sound at half their amplitude, 0.2 and 0.15.
    // Each pattern must be exactly 16 characters long, or Render throws.
    return {.tempo = 100.0f,
            .bars = {{53, 57, 60}, {55, 59, 62}, {52, 55, 59}, {57, 60, 64}},
            .parts = {{.pattern = "c---------------",
                       .wave = Wave::Triangle,
                       .amplitude = 0.07f,
                       .envelope = {.attack = 0.35f, .release = 0.45f}},
                      {.pattern = "1-------1---5---",
                       .wave = Wave::Triangle,
                       .amplitude = 0.3f,
                       .transpose = -12,
                       .envelope = {.attack = 0.01f, .decay = 0.6f, .release = 0.1f}},
                      {.pattern = "1.3.5.3.8.5.3.5.",
                       .amplitude = 0.13f,
                       .transpose = 12,
                       .envelope = {.attack = 0.002f, .decay = 0.18f, .release = 0.05f}}},
            .drums = {{.drum = MusicSynth::Drum::Kick, .pattern = "x.......x.......", .amplitude = 0.6f},
                      {.drum = MusicSynth::Drum::Snare, .pattern = "....o.......o...", .amplitude = 0.4f},
                      {.drum = MusicSynth::Drum::Hat, .pattern = "..o...o...o...o.", .amplitude = 0.3f}},
            .peak = 0.6f};
}

// Driving: a bouncing bass, off-beat chord stabs and a bright arpeggio over I-vi-IV-V, four on the floor.
MusicSynth::Song SoundSynth::LevelSong() {
    // A step lasts 0.125 s, so the four bars loop after 8 s. The bass plays eight notes of two
    // steps each, two octaves below the chord: root 60 sounds as 36. The stabs enter on the third
    // step of each beat, where the hat also has its full hit, while the hat on the beat is soft at
    // 0.175. The kick marks all four beats and the snare the second and fourth. The peak equals
    // the menu song's, so both pieces reach the same highest sample.
    return {.tempo = 120.0f,
            .bars = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}},
            .parts = {{.pattern = "1-1-8-1-1-1-8-5-",
                       .wave = Wave::Saw,
                       .amplitude = 0.3f,
                       .transpose = -24,
                       .envelope = {.attack = 0.004f, .decay = 0.25f, .release = 0.02f},
                       .filter = Fixed(Mode::LowPass, 700.0f, 1.0f)},
                      {.pattern = "..c-..c-..c-..c-",
                       .wave = Wave::Square,
                       .amplitude = 0.07f,
                       .envelope = {.attack = 0.003f, .decay = 0.12f, .release = 0.03f},
                       .filter = Fixed(Mode::LowPass, 2200.0f)},
                      {.pattern = "1.5.8.5.3.5.8.5.",
                       .wave = Wave::Triangle,
                       .amplitude = 0.12f,
                       .transpose = 12,
                       .envelope = {.attack = 0.003f, .decay = 0.12f, .release = 0.03f}}},
            .drums = {{.drum = MusicSynth::Drum::Kick, .pattern = "x...x...x...x...", .amplitude = 0.9f},
                      {.drum = MusicSynth::Drum::Snare, .pattern = "....x.......x...", .amplitude = 0.55f},
                      {.drum = MusicSynth::Drum::Hat, .pattern = "o.x.o.x.o.x.o.x.", .amplitude = 0.35f}},
            .peak = 0.6f};
}

}  // namespace engine
