#include "engine/data/StateWriter.h"

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/data/FieldDumper.h"
#include "engine/data/JsonValue.h"

namespace engine {
namespace {

// The limits and units of every class's fields, by class name, written once rather than beside each value.
using Schema = nlohmann::json;

nlohmann::json DumpComponent(Component& c, Schema& schema) {
    FieldDumper dumper;
    c.Fields(dumper);
    if (!dumper.schema().empty()) schema[std::string(c.typeName())].update(dumper.schema());
    return {{"type", c.typeName()}, {"enabled", c.enabled()}, {"fields", dumper.result()}};
}

nlohmann::json DumpObject(const SceneObject& o, Schema& schema) {
    nlohmann::json components = nlohmann::json::array();
    for (const auto& c : o.components()) components.push_back(DumpComponent(*c, schema));
    const Transform& t = o.transform();
    return {{"name", o.name()},
            {"id", o.id()},
            {"tag", o.tag()},
            {"layer", o.layer()},
            {"activeSelf", o.activeSelf()},
            {"activeInHierarchy", o.activeInHierarchy()},
            {"parent", o.parent() ? nlohmann::json(o.parent()->id()) : nlohmann::json(nullptr)},
            {"position", JsonValue<glm::vec3>::ToJson(t.position())},
            {"rotation", JsonValue<glm::vec3>::ToJson(t.eulerAngles())},
            {"scale", JsonValue<glm::vec3>::ToJson(t.lossyScale())},
            {"components", std::move(components)}};
}

}  // namespace

nlohmann::json DumpState(const Scene& scene) {
    nlohmann::json objects = nlohmann::json::array();
    Schema schema = nlohmann::json::object();
    for (const auto& o : scene.objects())
        if (!o->destroyed()) objects.push_back(DumpObject(*o, schema));
    return {{"scene", scene.name()},
            {"time", scene.time().time},
            {"frame", scene.time().frameCount},
            {"objects", std::move(objects)},
            {"schema", std::move(schema)}};
}

}  // namespace engine
