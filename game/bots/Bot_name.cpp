#include "game/bots/Bot_name.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/bots/Bot_manager.h"

void Bot_name::Fields(engine::FieldVisitor& v) {
    v.Field("GetRandomBotName", GetRandomBotName);
    v.Field("currentName", currentName);
    v.Field("main", main);
}

void Bot_name::OnFirstFrame() {
    if (!GetRandomBotName) return;
    Bot_manager* registry = Bot_manager::Instance();
    if (!registry) {
        engine::Log::Error("Bot_name: the scene has no Bot_manager to take a name from", &object());
        return;
    }
    currentName = registry->GetBotName();
}
