/*
 * Carries the game thread's requests to the audio thread and brings playback state back. Calls on
 * a source check its handle in sources_ and queue a Command; Render and Advance drain that queue
 * into voices_ before they move any voice, and end by publishing a Status for each. The changing
 * data the two threads share is pending_ and published_, each under its own mutex and exchanged by
 * swap, so neither thread waits while the other mixes or applies commands. A generation number
 * ties each Play to the reports about it.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Blocks of up to this many frames fit the storage reserved for the mono buffer, so Render need
// not enlarge it on the audio thread; a longer block makes it grow.
constexpr int kReservedFrames = 4096;

std::size_t Index(MixerGroup group) {
    return static_cast<std::size_t>(group);
}

std::string Describe(float value) {
    return std::isnan(value) ? "NaN" : std::to_string(value);
}

}  // namespace

Mixer::Mixer(int sampleRate) : sampleRate_(sampleRate) {
    if (sampleRate <= 0)
        throw std::invalid_argument("audio mixer: sample rate must be positive, got " + std::to_string(sampleRate));
    // A gain of 1 is 0 dB, which matches the zeros that groupDecibels_ starts with, so both sides
    // agree before the first SetGroupVolume.
    groupGains_.fill(1.0f);
    mono_.reserve(kReservedFrames);
}

// Half volume gives about -6 dB. A tiny positive volume can land below the floor, as 0.00001 gives
// -100 dB, but DecibelsToGain turns that into 0 as well.
float Mixer::LinearToDecibels(float volume) {
    return volume > 0.0f ? 20.0f * std::log10(volume) : kSilentDecibels;
}

// 20 dB gives a gain of 10 and -20 dB gives 0.1. The floor needs its own case because the formula
// would still leave 0.0001 at -80 dB.
float Mixer::DecibelsToGain(float decibels) {
    return decibels <= kSilentDecibels ? 0.0f : std::pow(10.0f, decibels / 20.0f);
}

// ---- game side ----

Mixer::SourceState* Mixer::Find(SourceId source, std::string_view operation) {
    const auto it = sources_.find(source);
    if (it != sources_.end()) return &it->second;
    Log::Warning("audio mixer: " + std::string(operation) + " on source " + std::to_string(source) +
                 ", which does not exist");
    return nullptr;
}

void Mixer::Send(const Command& command) {
    const std::lock_guard lock(commandMutex_);
    pending_.push_back(command);
}

SourceId Mixer::CreateSource(MixerGroup group) {
    // Incremented before use, so the first handle is 1 and 0 stays free to mean none.
    const SourceId source = ++lastSource_;
    sources_.emplace(source, SourceState{});
    Send({.kind = Command::Kind::Create, .source = source, .group = group});
    return source;
}

void Mixer::DestroySource(SourceId source) {
    if (!Find(source, "DestroySource")) return;
    // From here on the game side no longer knows the handle, while its voice lives on until the
    // audio thread takes up the Destroy.
    sources_.erase(source);
    Send({.kind = Command::Kind::Destroy, .source = source});
}

void Mixer::SetClip(SourceId source, const AudioClip* clip) {
    SourceState* state = Find(source, "SetClip");
    if (!state) return;
    state->hasClip = clip != nullptr;
    // Cleared here as well as by the queued command, so IsPlaying turns false at once and not only
    // after the next block.
    state->playing = false;
    Send({.kind = Command::Kind::Clip, .source = source, .clip = clip});
}

void Mixer::SetVolume(SourceId source, float volume) {
    // std::clamp would hand a NaN through unchanged, so it has to be caught before the command is
    // queued.
    if (std::isnan(volume)) {
        Log::Warning("audio mixer: SetVolume on source " + std::to_string(source) + " refused NaN");
        return;
    }
    if (Find(source, "SetVolume"))
        Send({.kind = Command::Kind::Volume, .source = source, .value = std::clamp(volume, 0.0f, 1.0f)});
}

void Mixer::SetPitch(SourceId source, float pitch) {
    // The negated comparison also catches NaN, for which "pitch > 0" is false; isfinite then rules
    // out infinity.
    if (!(pitch > 0.0f) || !std::isfinite(pitch)) {
        Log::Warning("audio mixer: SetPitch on source " + std::to_string(source) + " refused pitch " + Describe(pitch) +
                     " (it must be above 0)");
        return;
    }
    if (Find(source, "SetPitch")) Send({.kind = Command::Kind::Pitch, .source = source, .value = pitch});
}

void Mixer::SetLoop(SourceId source, bool loop) {
    if (Find(source, "SetLoop")) Send({.kind = Command::Kind::Loop, .source = source, .flag = loop});
}

void Mixer::SetSpatialGain(SourceId source, float gain) {
    if (std::isnan(gain)) {
        Log::Warning("audio mixer: SetSpatialGain on source " + std::to_string(source) + " refused NaN");
        return;
    }
    if (Find(source, "SetSpatialGain"))
        Send({.kind = Command::Kind::SpatialGain, .source = source, .value = std::clamp(gain, 0.0f, 1.0f)});
}

void Mixer::SetGroup(SourceId source, MixerGroup group) {
    if (Find(source, "SetGroup")) Send({.kind = Command::Kind::Group, .source = source, .group = group});
}

void Mixer::Play(SourceId source) {
    SourceState* state = Find(source, "Play");
    if (!state) return;
    // A new number for each Play lets reports about an earlier one be told apart. It travels with
    // the command, so both sides hold the same number for the same Play.
    ++state->generation;
    state->playing = state->hasClip;
    Send({.kind = Command::Kind::Play, .source = source, .generation = state->generation});
}

void Mixer::Stop(SourceId source) {
    SourceState* state = Find(source, "Stop");
    if (!state) return;
    state->playing = false;
    Send({.kind = Command::Kind::Stop, .source = source});
}

void Mixer::PlayOneShot(SourceId source, const AudioClip& clip, float volumeScale) {
    // A scale above 1 is passed on as it is; a negative one or NaN becomes 0.
    if (Find(source, "PlayOneShot"))
        Send({.kind = Command::Kind::OneShot,
              .source = source,
              .clip = &clip,
              .value = std::isnan(volumeScale) ? 0.0f : std::max(volumeScale, 0.0f)});
}

// The binary search needs published_ in handle order, which holds because Publish copies voices_
// front to back.
const Mixer::Status* Mixer::Published(SourceId source) const {
    const auto status = std::lower_bound(published_.begin(), published_.end(), source,
                                         [](const Status& s, SourceId id) { return s.source < id; });
    return status != published_.end() && status->source == source ? &*status : nullptr;
}

// Suppose Play number 1 has ended and the game calls Play again: the report still says generation
// 1, not playing, while the source is at 2, so the answer is true until a report for 2 says
// otherwise.
bool Mixer::IsPlaying(SourceId source) const {
    const auto it = sources_.find(source);
    if (it == sources_.end() || !it->second.playing) return false;
    const std::lock_guard lock(statusMutex_);
    const Status* status = Published(source);
    // Only the audio side's word on this very Play can end it; older news does not count.
    return !(status && status->generation == it->second.generation && !status->playing);
}

float Mixer::Position(SourceId source) const {
    // IsPlaying locks statusMutex_ itself, so it must finish before the lock below is taken; one
    // thread may not lock a std::mutex twice.
    if (!IsPlaying(source)) return 0.0f;
    const std::lock_guard lock(statusMutex_);
    const Status* status = Published(source);
    // A Play the audio side has not taken up yet is at its start.
    return status && status->generation == sources_.at(source).generation ? status->seconds : 0.0f;
}

void Mixer::SetGroupVolume(MixerGroup group, float decibels) {
    if (std::isnan(decibels)) {
        Log::Warning("audio mixer: volume of group " + std::string(MixerGroupName(group)) + " refused NaN");
        return;
    }
    const float clamped = std::clamp(decibels, kSilentDecibels, kMaxDecibels);
    // The game side keeps decibels for GroupVolume to read back, while the audio side gets the
    // finished gain and need not convert it for every block.
    groupDecibels_[Index(group)] = clamped;
    Send({.kind = Command::Kind::GroupVolume, .value = DecibelsToGain(clamped), .group = group});
}

float Mixer::GroupVolume(MixerGroup group) const {
    return groupDecibels_[Index(group)];
}

std::optional<MixerGroup> Mixer::ParameterGroup(std::string_view name) {
    if (name == kMusicVolumeParameter) return MixerGroup::Music;
    return std::nullopt;
}

bool Mixer::SetParameter(std::string_view name, float decibels) {
    const std::optional<MixerGroup> group = ParameterGroup(name);
    if (!group) {
        Log::Warning("audio mixer: no exposed parameter named \"" + std::string(name) + "\" (known: \"" +
                     std::string(kMusicVolumeParameter) + "\")");
        return false;
    }
    SetGroupVolume(*group, decibels);
    return true;
}

std::optional<float> Mixer::GetParameter(std::string_view name) const {
    const std::optional<MixerGroup> group = ParameterGroup(name);
    if (!group) return std::nullopt;
    return GroupVolume(*group);
}

// ---- audio side ----

void Mixer::ApplyCommands() {
    {
        // Only the swap happens under the lock. pending_ receives the emptied applying_, whose
        // capacity clear() keeps, so the two vectors trade their storage back and forth.
        const std::lock_guard lock(commandMutex_);
        applying_.swap(pending_);
    }
    for (const Command& command : applying_) Apply(command);
    applying_.clear();
}

Mixer::Voice* Mixer::FindVoice(SourceId source) {
    const auto it = std::lower_bound(voices_.begin(), voices_.end(), source,
                                     [](const Voice& v, SourceId id) { return v.source < id; });
    return it != voices_.end() && it->source == source ? &*it : nullptr;
}

void Mixer::Apply(const Command& command) {
    using Kind = Command::Kind;
    // This kind and Create are handled before the lookup because neither refers to a voice that
    // exists already.
    if (command.kind == Kind::GroupVolume) {
        groupGains_[Index(command.group)] = command.value;
        return;
    }
    if (command.kind == Kind::Create) {
        // Handles only grow, so appending keeps the voices in handle order.
        voices_.push_back({command.source, command.group, MixerVoice{}});
        return;
    }
    Voice* voice = FindVoice(command.source);
    if (!voice) return;
    MixerVoice& v = voice->voice;
    switch (command.kind) {
        case Kind::Destroy:
            // Erasing shifts the later voices down and keeps their order, but it invalidates voice
            // and v, so nothing may use them afterwards.
            voices_.erase(voices_.begin() + (voice - voices_.data()));
            break;
        case Kind::Clip:
            v.SetClip(command.clip);
            break;
        case Kind::Volume:
            v.SetVolume(command.value);
            break;
        case Kind::Pitch:
            v.SetPitch(command.value);
            break;
        case Kind::Loop:
            v.SetLoop(command.flag);
            break;
        case Kind::SpatialGain:
            v.SetSpatialGain(command.value);
            break;
        case Kind::Group:
            voice->group = command.group;
            break;
        case Kind::Play:
            v.Play(command.generation);
            break;
        case Kind::Stop:
            v.Stop();
            break;
        case Kind::OneShot:
            v.PlayOneShot(*command.clip, command.value);
            break;
        case Kind::Create:
        case Kind::GroupVolume:
            break;
    }
}

float Mixer::GroupGain(MixerGroup group) const {
    const float master = groupGains_[Index(MixerGroup::Master)];
    // With Master at 0.5 and Music at 0.5 a Music source gets 0.25. A source directly on Master
    // gets 0.5, as the master gain must not count twice.
    return group == MixerGroup::Master ? master : master * groupGains_[Index(group)];
}

void Mixer::Publish() {
    // The report is built before the lock is taken, so the game thread can be held up only by the
    // swap. status_ then holds the previous report, whose storage the next call reuses.
    status_.clear();
    for (const Voice& voice : voices_)
        status_.push_back({voice.source, voice.voice.generation(), voice.voice.playing(), voice.voice.seconds()});
    const std::lock_guard lock(statusMutex_);
    published_.swap(status_);
}

void Mixer::Render(float* stereoOut, int frames) {
    ApplyCommands();
    if (frames > 0) {
        mono_.assign(static_cast<std::size_t>(frames), 0.0f);
        for (Voice& voice : voices_) voice.voice.Mix(mono_.data(), frames, GroupGain(voice.group), sampleRate_);
        for (int i = 0; i < frames; ++i) {
            // The sum is clipped, not the single voices: two samples of 0.75 add up to 1.5 and
            // leave as 1. Both channels get the same value.
            const float sample = std::clamp(mono_[static_cast<std::size_t>(i)], -1.0f, 1.0f);
            stereoOut[2 * i] = sample;
            stereoOut[2 * i + 1] = sample;
        }
    }
    Publish();
}

// Even with 0 frames the commands are applied and the state is published, so the game side still
// sees its requests taken up.
void Mixer::Advance(int frames) {
    ApplyCommands();
    if (frames > 0)
        for (Voice& voice : voices_) voice.voice.Advance(frames, sampleRate_);
    Publish();
}

}  // namespace engine
