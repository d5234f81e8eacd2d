/*
 * Shows kills in a fixed set of text lines. The bus calls Kill, which picks a line, moves older
 * entries up if none was free, then writes the names and restarts that line's time. OnFrame counts
 * the times down and turns them into opacity, so a new entry becomes visible only at the next
 * frame. The parallel lists share one index, and LineCount keeps it within the shortest of them.
 */
#include "game/score/KillBar_ui.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/score/ScoreManager.h"

namespace {
// Changes only the opacity and keeps the colour set in the scene; an empty slot is skipped.
template <class Shown>
void SetAlphaOf(Shown* shown, float alpha) {
    if (!shown) return;
    glm::vec4 color = shown->color();
    color.a = alpha;
    shown->SetColor(color);
}
template <class Shown>
void SetActiveOf(Shown* shown, bool visible) {
    if (shown) shown->object().SetActive(visible);
}
}  // namespace

void KillBar_ui::Fields(engine::FieldVisitor& v) {
    v.Field("killers", killers, engine::field::Required());
    v.Field("targets", targets, engine::field::Required());
    v.Field("icons", icons, engine::field::Required());
    v.Field("lifeTimes", lifeTimes, engine::field::Units("s"));
    v.Field("fadeTimes", fadeTimes, engine::field::Units("s"));
    v.Field("alphas", alphas);
    v.Field("fadeTime", fadeTime, engine::field::AtLeast(0).Units("s"));
    v.Field("lifeTime", lifeTime, engine::field::AtLeast(0).Units("s"));
    v.Field("scorer", scorer);
}

void KillBar_ui::OnFirstFrame() {
    scorer = ScoreManager::Instance();
    if (EventManager* bus = EventManager::Instance())
        bus->OnTargetKiiledBy.Subscribe(this, &KillBar_ui::Kill);
    else
        engine::Log::Error("KillBar_ui: the scene has no EventManager", &object());
    if (targets.size() < killers.size() || icons.size() < killers.size())
        engine::Log::Error("KillBar_ui: fields 'targets' and 'icons' need as many entries as 'killers'", &object());
    // Sized here, so until the first frame LineCount is 0 and Kill does nothing. Starting times at
    // zero lets the first OnFrame hide each line once and then leave it alone.
    used.assign(killers.size(), false);
    lifeTimes.assign(killers.size(), 0.0f);
    fadeTimes.assign(killers.size(), 0.0f);
}

void KillBar_ui::OnFrame() {
    const float dt = scene().time().deltaTime;
    for (std::size_t line = 0; line < LineCount(); ++line) {
        // A negative time marks a line that has already faded out.
        if (lifeTimes[line] < 0.0f) continue;
        lifeTimes[line] -= dt;
        // The fade is the last part of the life time, not an addition to it: with 3 s of life and
        // a 1 s fade the line stays at full opacity for 2 s, and with 0.4 s left it is at 0.4.
        SetAlpha(line, fadeTime > 0.0f ? std::clamp(lifeTimes[line] / fadeTime, 0.0f, 1.0f) : 0.0f);
        engine::Log::Warning("Little optimipzation can be added here", &object());
    }
}

void KillBar_ui::Kill(engine::SceneObject* target, engine::SceneObject* killer) {
    // FindLine would return LineCount() - 1, which wraps round to a huge index when there are no
    // lines.
    if (LineCount() == 0) return;
    const std::size_t line = FindLine();
    // FindLine sets `firstFill`, so it has to run before this test.
    if (!firstFill) Scroll(line);
    if (killers[line]) killers[line]->SetText(NameOf(killer));
    if (targets[line]) targets[line]->SetText(NameOf(target));
    lifeTimes[line] = lifeTime;
}

// Switches the objects themselves, apart from the opacity that OnFrame controls; an id out of
// range is ignored.
void KillBar_ui::ShowLine(int id, bool visible) {
    if (id < 0 || static_cast<std::size_t>(id) >= LineCount()) return;
    const std::size_t line = static_cast<std::size_t>(id);
    SetActiveOf(killers[line], visible);
    SetActiveOf(targets[line], visible);
    SetActiveOf(icons[line], visible);
}

// Lines every list has an entry for; the others are never touched.
std::size_t KillBar_ui::LineCount() const {
    return std::min({killers.size(), targets.size(), icons.size(), used.size(), lifeTimes.size()});
}

std::size_t KillBar_ui::FindLine() {
    for (std::size_t line = 0; line < LineCount(); ++line)
        if (!used[line]) {
            used[line] = true;
            firstFill = true;
            return line;
        }
    firstFill = false;
    return LineCount() - 1;
}

// Goes from the top down so that each entry is copied before it is overwritten. `upTo` must be a
// valid line, since it is read as the last source. The remaining time moves with the names, so an
// entry keeps fading where it left off.
void KillBar_ui::Scroll(std::size_t upTo) {
    for (std::size_t k = 0; k < upTo; ++k) {
        if (killers[k] && killers[k + 1]) killers[k]->SetText(killers[k + 1]->text());
        if (targets[k] && targets[k + 1]) targets[k]->SetText(targets[k + 1]->text());
        lifeTimes[k] = lifeTimes[k + 1];
    }
}

// A fighter missing from the score table gets a made-up name, drawn anew on each call, so it may
// differ from one kill to the next.
std::string KillBar_ui::NameOf(const engine::SceneObject* fighter) const {
    const int id = scorer ? scorer->GetGamer(fighter) : -1;
    if (id >= 0) return scorer->nicknames[static_cast<std::size_t>(id)];
    return "Noname" + std::to_string(scene().random().Range(0, 100));
}

void KillBar_ui::SetAlpha(std::size_t line, float alpha) {
    SetAlphaOf(killers[line], alpha);
    SetAlphaOf(targets[line], alpha);
    SetAlphaOf(icons[line], alpha);
}
