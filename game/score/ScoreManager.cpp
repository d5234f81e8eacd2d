/*
 * Keeps the match score in parallel lists and turns bus events into points. Fighters enter through
 * AddGamer; the damage, kill and rune handlers then look up the scorer's index, add points,
 * rescale the fighter if increaseSize is set, and announce the change through ScoreRefreshed.
 * Readers get indices from Ranking or the living leader from GetTopScoreGamer. An index found in
 * gamers is used in the other lists without a further check, so the lists must grow together.
 */
#include "game/score/ScoreManager.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/SaturatingMath.h"
#include "engine/core/SceneObject.h"
#include "game/core/EventManager.h"
#include "game/core/Tags.h"

namespace {
// A null object is not a boss, so a null scorer goes on to the index lookup.
bool IsBoss(const engine::SceneObject* o) {
    return o && o->CompareTag(Tags::BOSS);
}
}  // namespace

// A scene may list fighters in the file; every per-fighter list is brought to their number, so an index
// from `gamers` is valid in each of them.
void ScoreManager::OnWake() {
    ClaimOrDeactivate(*this);
    // Stored values are kept and the gaps filled: with 3 gamers and a single stored score of 5,
    // points becomes 5, 0, 0. Entries beyond the number of gamers are cut.
    nicknames.resize(gamers.size());
    points.resize(gamers.size(), 0);
    alive.resize(gamers.size(), true);
}

void ScoreManager::Fields(engine::FieldVisitor& v) {
    v.Field("kill", kill, engine::field::Range(0, 1000).Units("points"));
    v.Field("damageTarget", damageTarget, engine::field::Range(0, 1000).Units("points"));
    v.Field("runePickup", runePickup, engine::field::Range(0, 1000).Units("points"));
    v.Field("increaseSize", increaseSize);
    v.Field("maxSize", maxSize, engine::field::Above(0));
    v.Field("maxPoints", maxPoints, engine::field::AtLeast(0).Units("points"));
    v.Field("gamers", gamers);
    v.Field("nicknames", nicknames);
    v.Field("points", points, engine::field::AtLeast(0).Units("points"));
    v.Field("player", player);
    v.Field("playerName", playerName);
}

void ScoreManager::OnFirstFrame() {
    EventManager* bus = EventManager::Instance();
    if (!bus) {
        engine::Log::Error("ScoreManager: the scene has no EventManager", &object());
        return;
    }
    bus->OnDamageTarget.Subscribe(this, &ScoreManager::DamageTarget);
    bus->OnTargetKiiledBy.Subscribe(this, &ScoreManager::TargetKilledBy);
    bus->OnRuneTaken.Subscribe(this, &ScoreManager::RuneTakenBy);
}

// Call once per fighter: GetGamer finds the first entry, so a second one would stay at 0 points.
void ScoreManager::AddGamer(engine::SceneObject* gamer, const std::string& nickname) {
    gamers.push_back(gamer);
    nicknames.push_back(nickname);
    points.push_back(0);
    alive.push_back(true);
}

engine::SceneObject* ScoreManager::GetTopScoreGamer() const {
    // Starts below 0, so a living fighter without points can still be the top one.
    int best = -999;
    engine::SceneObject* top = nullptr;
    for (std::size_t i = 0; i < gamers.size() && i < points.size() && i < alive.size(); ++i)
        if (points[i] > best && alive[i]) {
            best = points[i];
            top = gamers[i];
        }
    return top;
}

int ScoreManager::GetGamer(const engine::SceneObject* gamer) const {
    const auto it = std::find(gamers.begin(), gamers.end(), gamer);
    return it == gamers.end() ? -1 : static_cast<int>(it - gamers.begin());
}

std::vector<int> ScoreManager::Ranking() const {
    std::vector<int> order(std::min(gamers.size(), points.size()));
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    // Points of 20, 50, 50 give the order 1, 2, 0. A plain sort could swap the two equal fighters
    // between calls.
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        return points[static_cast<std::size_t>(a)] > points[static_cast<std::size_t>(b)];
    });
    return order;
}

// The size follows the points as they were before this award.
void ScoreManager::DamageTarget(engine::SceneObject* target, int, engine::SceneObject* damageR) {
    // Hurting oneself earns nothing.
    if (target == damageR || IsBoss(damageR)) return;
    const int id = RegisteredIndex(damageR, "damage points");
    if (id < 0) return;
    // Award resizes after adding, this handler before: a hit that takes 40 points to 50 sets the
    // size for 40.
    if (increaseSize) ChangeSize(id);
    int& total = points[static_cast<std::size_t>(id)];
    total = engine::SaturatingAdd(total, damageTarget);
    ScoreRefreshed();
}

void ScoreManager::TargetKilledBy(engine::SceneObject* target, engine::SceneObject* killeR) {
    if (IsBoss(killeR)) return;
    Award(RegisteredIndex(killeR, "kill points"), kill);
    // A boss has no entry, so looking it up would log a false set-up error.
    if (!IsBoss(target)) {
        const int victim = RegisteredIndex(target, "a death");
        if (victim >= 0) alive[static_cast<std::size_t>(victim)] = false;
    }
    ScoreRefreshed();
}

void ScoreManager::RuneTakenBy(engine::SceneObject*, engine::SceneObject* runePicker) {
    if (IsBoss(runePicker)) return;
    const int id = RegisteredIndex(runePicker, "pickup points");
    if (id < 0) return;
    Award(id, runePickup);
    ScoreRefreshed();
}

void ScoreManager::Award(int id, int amount) {
    if (id < 0) return;
    int& total = points[static_cast<std::size_t>(id)];
    total = engine::SaturatingAdd(total, amount);
    if (increaseSize) ChangeSize(id);
}

int ScoreManager::RegisteredIndex(engine::SceneObject* gamer, const char* what) {
    const int id = GetGamer(gamer);
    // Registered fighters leave with their index, already reported ones with -1 and no second
    // message.
    if (id >= 0 ||
        std::find(reportedUnregistered_.begin(), reportedUnregistered_.end(), gamer) != reportedUnregistered_.end())
        return id;
    reportedUnregistered_.push_back(gamer);
    engine::Log::Error(std::string("ScoreManager: ") + what + " for '" + (gamer ? gamer->Path() : "null") +
                           "', a fighter without ScoreTableAdd or ScoreTableAdd_player; it has no line",
                       &object());
    return -1;
}

void ScoreManager::ChangeSize(int id) {
    engine::SceneObject* gamer = gamers[static_cast<std::size_t>(id)];
    if (!gamer) return;
    const float earned = static_cast<float>(points[static_cast<std::size_t>(id)]);
    // With maxPoints 100 and 50 points, t is 0.5 and a maxSize of 1.4 gives a scale of 2.1. The
    // cap at 1 stops growth at twice maxSize; a maxPoints of 0 skips the division and gives that
    // full size at once.
    const float t = maxPoints > 0 ? std::min(earned / static_cast<float>(maxPoints), 1.0f) : 1.0f;
    gamer->transform().SetLocalScale(glm::vec3(maxSize * (1.0f + t)));
}

void ScoreManager::ScoreRefreshed() const {
    if (EventManager* bus = EventManager::Instance()) bus->ScoreChanged();
}
