#include <benchmark/benchmark.h>

#include <string>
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

// The budget case: 32 sources at once (music and a fight's effects, every one a different clip and pitch,
// routed through both groups) for one 10 ms buffer. Budget: 0.2 ms.
void BM_Mix32SourcesFor10Ms(benchmark::State& state) {
    const engine::ClipLibrary library = engine::SoundSynth::BuildLibrary();
    const std::vector<std::string> names = library.names();
    engine::Mixer mixer;
    for (int i = 0; i < 32; ++i) {
        const auto& clip = library.Get(names[static_cast<std::size_t>(i) % names.size()]);
        const engine::SourceId source =
            mixer.CreateSource(clip.name().starts_with("music") ? engine::MixerGroup::Music : engine::MixerGroup::Sfx);
        mixer.SetClip(source, &clip);
        mixer.SetLoop(source, true);
        mixer.SetPitch(source, 0.85f + 0.01f * static_cast<float>(i));
        mixer.SetSpatialGain(source, 0.5f + 0.015f * static_cast<float>(i));
        mixer.Play(source);
    }
    constexpr int kFrames = engine::Mixer::kDefaultSampleRate / 100;
    std::vector<float> out(2 * kFrames);
    for (auto _ : state) {
        mixer.Render(out.data(), kFrames);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_Mix32SourcesFor10Ms)->Unit(benchmark::kMicrosecond);

}  // namespace
