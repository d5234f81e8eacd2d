#include <benchmark/benchmark.h>

#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/audio/SoundSynth.h"

namespace {

// Start-up cost of synthesising every clip of the game.
void BM_SynthesiseClipLibrary(benchmark::State& state) {
    for (auto _ : state) {
        engine::ClipLibrary library = engine::SoundSynth::BuildLibrary();
        benchmark::DoNotOptimize(library.size());
    }
}
BENCHMARK(BM_SynthesiseClipLibrary)->Unit(benchmark::kMillisecond);

// One device buffer (1024 frames) with the music loop and a busy fight's worth of effects, pitched off 1.
void BM_MixerRender(benchmark::State& state) {
    const engine::ClipLibrary library = engine::SoundSynth::BuildLibrary();
    engine::Mixer mixer;
    const engine::SourceId music = mixer.CreateSource(engine::MixerGroup::Music);
    mixer.SetClip(music, &library.Get("music_level"));
    mixer.SetLoop(music, true);
    mixer.Play(music);
    for (int i = 0; i < static_cast<int>(state.range(0)); ++i) {
        const engine::SourceId source = mixer.CreateSource();
        mixer.SetClip(source, &library.Get("fuse"));
        mixer.SetLoop(source, true);
        mixer.SetPitch(source, 0.9f + 0.01f * static_cast<float>(i));
        mixer.Play(source);
    }
    std::vector<float> out(2 * 1024);
    for (auto _ : state) {
        mixer.Render(out.data(), 1024);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_MixerRender)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

}  // namespace
