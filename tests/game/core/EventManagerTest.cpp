/*
 * Pins down how the game's event bus delivers its events: the trace of each raise, the order of
 * handlers, changes to the lists during a raise, nested raises, and which bus Instance() gives as
 * scenes come and go. Probes write their names to one shared log and a BusRecorder turns delivered
 * events into text, so most checks compare whole ordered lists, where a missing, extra or
 * misplaced call fails. Tests that only need subscription lists use a fresh EventManager outside
 * any scene, which starts without handlers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Event.h"
#include "engine/core/OperationList.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/core/EventManager.h"
#include "game/core/RegisterCore.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/FrameStepper.h"

namespace {

using engine::Runtime;
using engine::Scene;
using engine::SceneObject;
using Lines = std::vector<std::string>;

using test::kFrame;

// A bus handler: logs its name, then runs its action once (to change the bus in the middle of a raise).
struct Probe {
    std::string name;
    // Not owned. The probes of a test share one log, which is what makes the order between
    // receivers visible.
    Lines* log;
    std::function<void()> then;
    // Logs before acting, so whatever the action causes comes after this probe's own name.
    void Heard() {
        log->push_back(name);
        // The exchange empties the action before it runs. A raise nested inside it may reach this
        // probe again, and would otherwise start the action over and recurse without end.
        if (then) std::exchange(then, nullptr)();
    }
    // A second handler on the same receiver: it logs "A2" for probe A, so a test can tell which of
    // the two was called.
    void HeardToo() { log->push_back(name + "2"); }
};
using ProbeHandler = void (Probe::*)();

// A scene holding `buses` objects with an EventManager each, ready to be adopted.
std::unique_ptr<Scene> SceneWithBuses(Runtime& rt, int buses) {
    auto scene = std::make_unique<Scene>(rt, "t");
    // The objects are named Bus0, Bus1 and so on, and tests rely on this order when they index the
    // scene's roots.
    for (int i = 0; i < buses; ++i) scene->CreateStagedObject("Bus" + std::to_string(i)).AddComponent<EventManager>();
    return scene;
}

class EventManagerTest : public ::testing::Test {
  protected:
    // The order of creation matters: the expected texts below contain the ids it produces,
    // "Player#2" and "Bot#3". An object added ahead of these two would shift them.
    void SetUp() override {
        auto scene = std::make_unique<Scene>(rt, "t");
        bus = &scene->CreateStagedObject("Bus").AddComponent<EventManager>();
        player = &scene->CreateStagedObject("Player");
        bot = &scene->CreateStagedObject("Bot");
        recorder = &scene->CreateStagedObject("Recorder").AddComponent<test::BusRecorder>();
        // Ownership of the scene moves to the runtime here; the raw pointers taken above stay
        // usable as long as the runtime keeps this scene.
        rt.AdoptScene(std::move(scene));
        rt.Frame(kFrame);
    }
    // The trace callback is global and refers to a local variable of the test that set it, so it
    // must be gone before anything else raises an event.
    void TearDown() override { engine::EventTrace::Set(nullptr); }

    // Probes outlive the scene, so no raise during unload can reach a dead one.
    Lines log;
    Probe a{"A", &log, {}}, b{"B", &log, {}}, c{"C", &log, {}};
    Runtime rt;
    // Points into the scene owned by rt, as do the pointers below.
    EventManager* bus = nullptr;
    SceneObject* player = nullptr;
    SceneObject* bot = nullptr;
    test::BusRecorder* recorder = nullptr;
};

// --- Raising -----------------------------------------------------------------------------------------------

TEST_F(EventManagerTest, EveryRaiseWithoutSubscribersIsHarmlessAndTracedUnderItsEventAndArgumentNames) {
    Lines trace;
    // The callback runs as part of the raise, so a line is there to compare as soon as the raise
    // returns. The last argument is not checked.
    engine::EventTrace::Set([&](std::string_view event, const std::string& args, std::size_t) {
        trace.push_back(std::string(event) + " " + args);
    });
    const glm::vec3 v{1, 0, -2};
    // Pairs each raise with its exact trace line. The traced name is not simply "On" plus the
    // method name: RuneTakenBy appears as OnRuneTaken and RuneArcane as OnArcaneRune. Argument
    // names are part of the text too, so renaming one breaks its row.
    const std::vector<std::pair<std::function<void()>, std::string>> table = {
        {[&] { bus->GameStarted(); }, "OnGameStarted {}"},
        {[&] { bus->GameOver(); }, "OnGameOver {}"},
        {[&] { bus->TimerOver(); }, "OnTimerOver {}"},
        {[&] { bus->TeamWin(); }, "OnTeamWin {}"},
        {[&] { bus->PlayerDeath(); }, "OnPlayerDeath {}"},
        {[&] { bus->WIN(); }, "OnWIN {}"},
        {[&] { bus->ThisIsBossLevel(bot); }, R"(OnThisIsBossLevel {"boss":"Bot#3"})"},
        {[&] { bus->CreateBotPointers(); }, "OnCreateBotPointers {}"},
        {[&] { bus->CreateBOSSPointer(bot); }, R"(OnCreateBOSSPointer {"boss":"Bot#3"})"},
        {[&] { bus->CameraShake(v, true); }, R"(OnCameraShake {"pos":[1,0,-2],"checkForDist":true})"},
        {[&] { bus->CameraFarLittle(); }, "OnCameraFarLittle {}"},
        {[&] { bus->CameraInBombDirection(v); }, R"(OnCameraInBombDirection {"dir":[1,0,-2]})"},
        {[&] { bus->DamageTarget(bot, 2, player); },
         R"(OnDamageTarget {"target":"Bot#3","dmg":2,"bombOwner":"Player#2"})"},
        {[&] { bus->TargetKiiledBy(bot, player); }, R"(OnTargetKiiledBy {"target":"Bot#3","bombOwner":"Player#2"})"},
        {[&] { bus->EnemyTeamMemberDead(bot); }, R"(OnEnemyTeamMemberDead {"target":"Bot#3"})"},
        {[&] { bus->PlayerTeamMemberDead(bot); }, R"(OnPlayerTeamMemberDead {"target":"Bot#3"})"},
        {[&] { bus->KiilTargetInstantly(bot); }, R"(OnKiilTargetInstantly {"target":"Bot#3"})"},
        {[&] { bus->BowlBall_Kill(bot); }, R"(OnBowlBall_Kill {"target":"Bot#3"})"},
        {[&] { bus->PushTarget(bot, v, 4.5f); }, R"(OnPushTarget {"target":"Bot#3","dir":[1,0,-2],"power":4.5})"},
        {[&] { bus->HealTarget(bot, 1); }, R"(OnHealTarget {"target":"Bot#3","heal":1})"},
        {[&] { bus->PlayerStunned(false); }, R"(OnPlayerStunned {"state":false})"},
        {[&] { bus->BotStunned(bot, true); }, R"(OnBotStunned {"bot":"Bot#3","state":true})"},
        {[&] { bus->VibrateCreate(); }, "OnVibrateCreate {}"},
        {[&] { bus->ScoreChanged(); }, "OnScoreChanged {}"},
        {[&] { bus->RebakeNavMesh(); }, "OnRebakeNavMesh {}"},
        {[&] { bus->GamersPlaceAtWin(player, 0); }, R"(OnGamersPlaceAtWin {"gamer":"Player#2","place":0})"},
        {[&] { bus->AllHappy(); }, "OnAllHappy {}"},
        {[&] { bus->IamBOSS(bot); }, R"(OnIamBOSS {"boss":"Bot#3"})"},
        {[&] { bus->GoldTaken(); }, "OnGoldTaken {}"},
        {[&] { bus->BombItemPickup(bot, 3); }, R"(OnBombItemPickup {"pickuper":"Bot#3","charge":3})"},
        {[&] { bus->ChildCollected(bot); }, R"(OnChildCollected {"child":"Bot#3"})"},
        {[&] { bus->RuneTakenBy(bot, player); }, R"(OnRuneTaken {"rune":"Bot#3","picker":"Player#2"})"},
        {[&] { bus->RuneSpeed(player, 1.5f, 5); }, R"(OnRuneSpeed {"target":"Player#2","spdBonus":1.5,"duration":5})"},
        {[&] { bus->RuneRedBomb(player, 1, 0.5f, 6); },
         R"(OnRuneRedBomb {"target":"Player#2","dmgBonus":1,"radiusBonus":0.5,"duration":6})"},
        {[&] { bus->RuneArcane(player, 0.25f, 7); },
         R"(OnArcaneRune {"target":"Player#2","cdReduction":0.25,"duration":7})"},
        {[&] { bus->HealthRuneCheckRequest(player); }, R"(OnHealthRuneCheckRequest {"runePicker":"Player#2"})"},
        {[&] { bus->HealthRuneCheckAnswer(player, true); },
         R"(OnHealthRuneCheckAnswer {"healWaiter":"Player#2","needHeal":true})"},
        {[&] { bus->BombRuneCheckRequest(bot); }, R"(OnBombRuneCheckRequest {"runePicker":"Bot#3"})"},
        {[&] { bus->BombRuneCheckAnswer(bot, false); },
         R"(OnBombRuneCheckAnswer {"healWaiter":"Bot#3","needHeal":false})"},
    };
    // Guards against rows lost or added by accident; a new event needs its own row and a higher
    // count here.
    ASSERT_EQ(table.size(), 39u);
    for (const auto& [raise, expected] : table) {
        // With the trace emptied first, the comparison below demands exactly one line per raise,
        // so a raise that set off another event would fail.
        trace.clear();
        raise();
        EXPECT_EQ(trace, Lines{expected});
    }
}

// Delivery depends on two conditions: the event is held back only when the target owns the bomb
// and UnitCanDmgHimself is off. The four cases cover all combinations.
TEST_F(EventManagerTest, DamageTargetReachesHandlersUnlessItIsAnUnallowedOwnBlast) {
    struct Case {
        bool unitCanDmgHimself;
        bool ownBlast;
        bool delivered;
    };
    const Case cases[] = {{false, false, true}, {false, true, false}, {true, false, true}, {true, true, true}};
    // Subscribed once, outside the loop; the recorder is merely cleared between cases, since
    // listening again would record each event twice.
    recorder->Listen(bus->OnDamageTarget);
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "UnitCanDmgHimself " << k.unitCanDmgHimself << ", own blast " << k.ownBlast);
        recorder->Clear();
        bus->UnitCanDmgHimself = k.unitCanDmgHimself;
        // An own blast is one whose owner is the target itself, here the bot.
        SceneObject* owner = k.ownBlast ? bot : player;
        bus->DamageTarget(bot, 2, owner);
        // With the player as owner this gives "OnDamageTarget(Bot#3, 2, Player#2)". An undelivered
        // event expects no lines at all.
        const Lines expected =
            k.delivered ? Lines{"OnDamageTarget(Bot#3, 2, " + owner->name() + "#" + std::to_string(owner->id()) + ")"}
                        : Lines{};
        EXPECT_EQ(recorder->lines(), expected);
    }
}

// --- Subscription lists ------------------------------------------------------------------------------------

TEST_F(EventManagerTest, SubscribeAppendsAndUnsubscribeRemovesTheLatestEntryOfTheSamePair) {
    // One step on the subscription list: subscribe or unsubscribe a pair made of receiver and
    // handler.
    struct Op {
        bool subscribe;
        Probe* who;
        ProbeHandler handler;
    };
    struct Case {
        const char* what;
        std::vector<Op> ops;
        Lines calls;
    };
    const ProbeHandler h = &Probe::Heard, h2 = &Probe::HeardToo;
    // In the second case the list is A, A2, A, A2 and the removal must take the third entry,
    // giving A, A2, A2; removing the first would give A2, A, A2. The interleaved case works the
    // same way: A, B, A becomes A, B and not B, A.
    const Case cases[] = {
        {"a pair subscribed twice runs twice", {{true, &a, h}, {true, &a, h}}, {"A", "A"}},
        {"only the later entry of the pair goes",
         {{true, &a, h}, {true, &a, h2}, {true, &a, h}, {true, &a, h2}, {false, &a, h}},
         {"A", "A2", "A2"}},
        {"the same handler on another receiver is another pair", {{true, &a, h}, {true, &b, h}, {false, &a, h}}, {"B"}},
        {"receivers interleaved keep their order",
         {{true, &a, h}, {true, &b, h}, {true, &a, h}, {false, &a, h}},
         {"A", "B"}},
        {"removing a pair that is not there changes nothing", {{true, &a, h}, {false, &b, h}, {false, &a, h2}}, {"A"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // A new bus for each case, so entries left from the case before cannot add calls.
        EventManager fresh;
        for (const Op& op : k.ops) {
            if (op.subscribe)
                fresh.OnGameStarted.Subscribe(op.who, op.handler);
            else
                fresh.OnGameStarted.Unsubscribe(op.who, op.handler);
        }
        log.clear();
        fresh.GameStarted();
        EXPECT_EQ(log, k.calls);
    }
}

// A raise goes through the handlers that were subscribed when it began. In the second case A
// removes B before B's turn, yet the first raise still logs A, B; only the next one logs A alone.
TEST_F(EventManagerTest, AHandlerRemovedDuringARaiseStillRunsInItAndNotInTheNext) {
    struct Case {
        const char* what;
        Probe* removed;
        Lines next;
    };
    const Case cases[] = {{"itself", &a, {"B"}}, {"a later handler", &b, {"A"}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EventManager fresh;
        // The lambda refers to fresh and k, which end with this iteration. The first raise uses it
        // up before that, and the second raise therefore changes nothing in the list.
        a.then = [&] { fresh.OnGameStarted.Unsubscribe(k.removed, &Probe::Heard); };
        fresh.OnGameStarted.Subscribe(&a, &Probe::Heard);
        fresh.OnGameStarted.Subscribe(&b, &Probe::Heard);
        log.clear();
        fresh.GameStarted();
        EXPECT_EQ(log, (Lines{"A", "B"}));
        log.clear();
        fresh.GameStarted();
        EXPECT_EQ(log, k.next);
    }
}

// The counterpart for additions: B joins the list while A runs but is not called by the raise in
// progress. The action runs once, so the second raise does not subscribe B again.
TEST_F(EventManagerTest, AHandlerSubscribedDuringARaiseFirstRunsOnTheNextRaise) {
    a.then = [&] { bus->OnGameStarted.Subscribe(&b, &Probe::Heard); };
    bus->OnGameStarted.Subscribe(&a, &Probe::Heard);
    bus->GameStarted();
    EXPECT_EQ(log, (Lines{"A"}));
    log.clear();
    bus->GameStarted();
    EXPECT_EQ(log, (Lines{"A", "B"}));
}

// --- Nesting -----------------------------------------------------------------------------------------------

TEST_F(EventManagerTest, ANestedRaiseOfAnotherEventCompletesBeforeTheOuterHandlerContinues) {
    // The raise of TimerOver is a plain nested call: A logs, B runs to its end, A goes on with "A
    // done", and only then does the outer raise move on to C.
    a.then = [&] {
        bus->TimerOver();
        log.push_back("A done");
    };
    bus->OnGameStarted.Subscribe(&a, &Probe::Heard);
    bus->OnGameStarted.Subscribe(&c, &Probe::Heard);
    bus->OnTimerOver.Subscribe(&b, &Probe::Heard);
    bus->GameStarted();
    EXPECT_EQ(log, (Lines{"A", "B", "A done", "C"}));
}

TEST_F(EventManagerTest, ANestedRaiseOfTheSameEventRunsTheWholeListInsideTheOuterHandler) {
    // The outer raise calls A, whose action raises the same event again. That inner raise calls A,
    // its action now spent, and then C; after "A done" the outer raise still owes its own call to
    // C. This gives A, A, C, A done, C.
    a.then = [&] {
        bus->GameStarted();
        log.push_back("A done");
    };
    bus->OnGameStarted.Subscribe(&a, &Probe::Heard);
    bus->OnGameStarted.Subscribe(&c, &Probe::Heard);
    bus->GameStarted();
    EXPECT_EQ(log, (Lines{"A", "A", "C", "A done", "C"}));
}

// --- Scene controls ----------------------------------------------------------------------------------------

TEST_F(EventManagerTest, WinCalledByNameFromASceneControlRunsItsHandlers) {
    // Two independent listeners on one event, so the call by name has to run the whole list and
    // not just one handler.
    recorder->Listen(bus->OnWIN);
    bus->OnWIN.Subscribe(&a, &Probe::Heard);
    engine::OperationList ops;
    bus->Operations(ops);
    const std::function<void()>* win = ops.Find("WIN");
    // Find gives a null pointer for an unknown name, so the test must stop here before the call
    // below dereferences it.
    ASSERT_NE(win, nullptr);
    (*win)();
    EXPECT_EQ(recorder->lines(), (Lines{"OnWIN()"}));
    EXPECT_EQ(log, (Lines{"A"}));
}

// --- One bus per scene -------------------------------------------------------------------------------------

TEST(EventManagerSingletonTest, ASecondBusInTheSameSceneDeactivatesItsOwnObject) {
    Runtime rt;
    // Both buses come alive in the same scene; the first root keeps the role of Instance() and the
    // second gives way.
    Scene& scene = rt.AdoptScene(SceneWithBuses(rt, 2));
    rt.Frame(kFrame);
    SceneObject& first = *scene.roots()[0];
    SceneObject& second = *scene.roots()[1];
    EXPECT_EQ(EventManager::Instance(), first.GetComponent<EventManager>());
    EXPECT_TRUE(first.activeSelf());
    // The whole object goes inactive, so other components placed beside a second bus would stop
    // with it.
    EXPECT_FALSE(second.activeSelf());
}

TEST(EventManagerSingletonTest, EachSceneGetsItsOwnBus) {
    Runtime rt;
    rt.AdoptScene(SceneWithBuses(rt, 1));
    rt.Frame(kFrame);
    // Replaces the first scene. Had Instance() still named the old bus, the new one would count as
    // a second bus and its object would be switched off.
    Scene& next = rt.AdoptScene(SceneWithBuses(rt, 1));
    rt.Frame(kFrame);
    SceneObject& busObject = *next.roots()[0];
    EXPECT_TRUE(busObject.activeSelf());
    EXPECT_EQ(EventManager::Instance(), busObject.GetComponent<EventManager>());
    // No frame is needed: Instance() has to be null as soon as a scene without a bus has taken
    // over.
    rt.AdoptScene(SceneWithBuses(rt, 0));
    EXPECT_EQ(EventManager::Instance(), nullptr);
}

TEST(EventManagerSingletonTest, IsRegisteredUnderItsClassName) {
    RegisterCoreComponents();
    const auto made = engine::ComponentRegistry::Instance().CreateComponent("EventManager");
    // A cast of a null pointer gives null, so this one check covers both an unknown name and a
    // wrong type.
    EXPECT_NE(dynamic_cast<EventManager*>(made.get()), nullptr);
}

}  // namespace
