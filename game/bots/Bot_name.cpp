/*
 * Settles a fighter's name on the first frame and, where a plate is wanted, makes one and keeps it
 * over the fighter on the screen. The plate is created hidden; the match start raises the started
 * flag and schedules the showing, while OnAfterFrame moves the plate as long as the flag holds.
 * The match end, a bowling ball or a death drops the flag, which stops the following and also
 * turns a showing still pending into nothing.
 */
#include "game/bots/Bot_name.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/OperationList.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Template.h"
#include "engine/render/Camera.h"
#include "engine/ui/Sprite.h"
#include "game/bots/Bot.h"
#include "game/bots/BotData.h"
#include "game/bots/Bot_manager.h"
#include "game/bots/Bot_name_containter.h"
#include "game/combat/Hitpoints.h"
#include "game/core/EventManager.h"
#include "game/core/GameSettings.h"
#include "game/util/ScreenOverlay.h"

namespace {

constexpr float kShowDelay = 1.0f;
const glm::vec3 kWorldUp{0.0f, 1.0f, 0.0f};

// A flag drawn uniformly from the registry's list; null when there is none to draw.
engine::Sprite* RandomFlag(engine::Random& random) {
    const Bot_manager* registry = Bot_manager::Instance();
    if (!registry || !registry->data || registry->data->botCountryFlags.empty()) return nullptr;
    const auto& flags = registry->data->botCountryFlags;
    return flags[static_cast<std::size_t>(random.Range(0, static_cast<int>(flags.size())))];
}

}  // namespace

void Bot_name::Fields(engine::FieldVisitor& v) {
    v.Field("GetRandomBotName", GetRandomBotName);
    v.Field("currentName", currentName);
    v.Field("main", main, engine::field::Required());
    v.Field("uiPrefab", uiPrefab);
    v.Field("uiOffset", uiOffset, engine::field::Units("world units"));
    v.Field("hp", hp, engine::field::Required());
    v.Field("botScript", botScript);
    v.Field("iAmPlayer", iAmPlayer);
}

void Bot_name::Operations(engine::OperationList& ops) {
    ops.Add("delayEnable", [this] { delayEnable(); });
}

void Bot_name::OnFirstFrame() {
    // Without a GameSettings in the scene showName keeps its default, true.
    if (const GameSettings* settings = GameSettings::Instance()) showName = settings->nicknamessUI;
    if (GetRandomBotName) {
        if (Bot_manager* registry = Bot_manager::Instance())
            currentName = registry->GetBotName();
        else
            engine::Log::Error("Bot_name: the scene has no Bot_manager to take a name from", &object());
    }
    engine::SceneObject* camera = scene().mainCamera();
    cam = camera ? camera->GetComponent<engine::Camera>() : nullptr;
    // Must come after the name is drawn: CreatePlate hands currentName to the plate once, and
    // later changes to it are not passed on.
    if (showName && iAmPlayer) CreatePlate();
}

void Bot_name::CreatePlate() {
    if (!uiPrefab) {
        engine::Log::Error("Bot_name: 'iAmPlayer' is set but field 'uiPrefab' is not", &object());
        return;
    }
    engine::SceneObject& copy = uiPrefab->Instantiate(scene());
    auto* container = copy.GetComponentInChildren<Bot_name_containter>(true);
    if (!container) {
        engine::Log::Error("Bot_name: template '" + uiPrefab->name() + "' has no Bot_name_containter", &object());
        // The useless copy is removed and ui stays null, so the fighter goes on without a plate
        // and without subscriptions.
        scene().Destroy(copy);
        return;
    }
    container->Setup(currentName, RandomFlag(scene().random()));
    // Following and hiding act on the container's own object, which need not be the root of the
    // copy.
    ui = &container->transform();
    ui->object().SetActive(false);
    Subscribe();
}

void Bot_name::Subscribe() {
    if (EventManager* bus = EventManager::Instance()) {
        bus->OnGameStarted.Subscribe(this, &Bot_name::GameStarted);
        bus->OnGameOver.Subscribe(this, &Bot_name::GameOverEvent);
        bus->OnBowlBall_Kill.Subscribe(this, &Bot_name::BowlKill);
    } else {
        engine::Log::Error("Bot_name: the scene has no EventManager", &object());
    }
    // Both ways of dying lead to the same handler; hiding twice is harmless, since HidePlate just
    // sets the same state again.
    if (hp) {
        hp->OnDeath.Subscribe(this, &Bot_name::Death);
        hp->OnExplode.Subscribe(this, &Bot_name::Death);
    }
}

void Bot_name::GameStarted() {
    if (botScript && botScript->childMode) {
        childModeWaitForPlayer = true;
        return;
    }
    StartFollowing();
}

void Bot_name::StartFollowing() {
    started = true;
    // OnAfterFrame already places the hidden plate during this delay, so it appears in the right
    // spot.
    Invoke("delayEnable", kShowDelay, [this] { delayEnable(); });
}

// A plate whose fighter died or whose match ended in the meantime has stopped following and stays hidden.
void Bot_name::delayEnable() {
    if (ui && started) ui->object().SetActive(true);
}

void Bot_name::OnAfterFrame() {
    // The flag is raised only after GameStarted found botScript set, hence no null check here. The
    // child's release is noticed by polling childMode each frame.
    if (childModeWaitForPlayer && !botScript->childMode) {
        childModeWaitForPlayer = false;
        StartFollowing();
    }
    if (!started || !showName || !ui || !cam || !main) return;
    somePos = ScreenOverlay::Follow(*ui, *cam, main->transform().position() + kWorldUp * uiOffset);
}

void Bot_name::GameOverEvent() {
    HidePlate();
}

void Bot_name::BowlKill(engine::SceneObject* target) {
    if (target == main) HidePlate();
}

void Bot_name::Death() {
    HidePlate();
}

void Bot_name::HidePlate() {
    started = false;
    // Dropping the wait as well keeps a child freed after the match end from starting to follow.
    childModeWaitForPlayer = false;
    if (ui) ui->object().SetActive(false);
}
