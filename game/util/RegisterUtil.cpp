#include "game/util/RegisterUtil.h"

#include "engine/core/ComponentRegistry.h"
#include "game/util/DelayDisable.h"
#include "game/util/RotationLock.h"
#include "game/util/TransformKacheli.h"
#include "game/util/TransformPosMove.h"
#include "game/util/TransformUnparent.h"
#include "game/util/Wateranimator.h"

void RegisterUtilComponents() {
    auto& registry = engine::ComponentRegistry::Instance();
    registry.Register<DelayDisable>("DelayDisable");
    registry.Register<TransformKacheli>("TransformKacheli");
    registry.Register<TransformPosMove>("TransformPosMove");
    registry.Register<TransformUnparent>("TransformUnparent");
    registry.Register<RotationLock>("RotationLock");
    registry.Register<Wateranimator>("Wateranimator");
}
