/*
 * Binds the screen-interface types to their names in the single shared component registry, with
 * the components first and the sprite asset last.
 */
#include "engine/ui/RegisterUiComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenPointer.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace engine {

void RegisterUiComponents() {
    ComponentRegistry& registry = ComponentRegistry::Instance();
    registry.Register<Canvas>("Canvas");
    registry.Register<RectTransform>("RectTransform");
    registry.Register<Text>("Text");
    registry.Register<Image>("Image");
    registry.Register<Joystick>("Joystick");
    registry.Register<ScreenPointer>("ScreenPointer");
    // Sprite derives from Asset, not Component, so it goes through the asset call.
    registry.RegisterAsset<Sprite>("Sprite");
}

}  // namespace engine
