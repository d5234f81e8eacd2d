/*
 * Ties the utility classes to the string names the registry knows them by. The components go
 * through one call and the single asset type through another. Helpers with just static functions,
 * such as ScreenRay, are not components and so have no entry.
 */
#include "game/util/RegisterUtil.h"

#include "engine/core/ComponentRegistry.h"
#include "game/util/AudioManagerTest.h"
#include "game/util/Bot_mouseClickMove.h"
#include "game/util/DelayDisable.h"
#include "game/util/EmitParticlesOnBallBounce.h"
#include "game/util/EmitParticlesOnKartBounce.h"
#include "game/util/EmitParticlesOnLand.h"
#include "game/util/FknPcOfShiet.h"
#include "game/util/MoveToMousePos.h"
#include "game/util/PlayerController.h"
#include "game/util/RaycastTest.h"
#include "game/util/Readme.h"
#include "game/util/RotationLock.h"
#include "game/util/Test3DSounds.h"
#include "game/util/TestAnim.h"
#include "game/util/TestDelemnie.h"
#include "game/util/TestKills.h"
#include "game/util/TestThrow.h"
#include "game/util/TextInputToInt.h"
#include "game/util/TransformKacheli.h"
#include "game/util/TransformPosMove.h"
#include "game/util/TransformUnparent.h"
#include "game/util/Wateranimator.h"
#include "game/util/botRenameEditor.h"

// Each entry states its class twice, as a type and as a string. The compiler checks the type but
// not the string, so renaming a class leaves its registered name as it was until that is edited
// too.
void RegisterUtilComponents() {
    auto& registry = engine::ComponentRegistry::Instance();
    registry.Register<DelayDisable>("DelayDisable");
    registry.Register<TransformKacheli>("TransformKacheli");
    registry.Register<TransformPosMove>("TransformPosMove");
    registry.Register<TransformUnparent>("TransformUnparent");
    registry.Register<RotationLock>("RotationLock");
    registry.Register<Wateranimator>("Wateranimator");
    // Development test components, kept by the test arena.
    registry.Register<Test3DSounds>("Test3DSounds");
    registry.Register<TestAnim>("TestAnim");
    registry.Register<TestDelemnie>("TestDelemnie");
    // Registered although the class is empty, as is FknPcOfShiet below.
    registry.Register<TestKills>("TestKills");
    registry.Register<TestThrow>("TestThrow");
    registry.Register<TextInputToInt>("TextInputToInt");
    registry.Register<RaycastTest>("RaycastTest");
    registry.Register<MoveToMousePos>("MoveToMousePos");
    registry.Register<Bot_mouseClickMove>("Bot_mouseClickMove");
    registry.Register<AudioManagerTest>("AudioManagerTest");
    registry.Register<PlayerController>("PlayerController");
    registry.Register<botRenameEditor>("botRenameEditor");
    registry.Register<EmitParticlesOnBallBounce>("EmitParticlesOnBallBounce");
    registry.Register<EmitParticlesOnKartBounce>("EmitParticlesOnKartBounce");
    registry.Register<EmitParticlesOnLand>("EmitParticlesOnLand");
    registry.Register<FknPcOfShiet>("FknPcOfShiet");
    // Readme derives from engine::Asset, not engine::Component, hence the separate call.
    // ReadmeSection needs no entry of its own here, being a plain struct held inside Readme.
    registry.RegisterAsset<Readme>("Readme");
}
