#include "engine/data/TreeBuilder.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/VectorMath.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/JsonFile.h"
#include "engine/data/JsonValue.h"
#include "engine/data/OperationCaller.h"
#include "engine/data/RequiredLinks.h"
#include "engine/data/Template.h"

namespace engine {
namespace {

constexpr std::string_view kRoot = "@root";
constexpr int kMaxLayer = 31;

std::string Quote(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

}  // namespace

TreeBuilder::TreeBuilder(AssetDatabase& assets, ProblemList& problems) : assets_(&assets), problems_(&problems) {}

TreeBuilder::~TreeBuilder() = default;

PreparedTree TreeBuilder::BuildScene(const nlohmann::json& doc) {
    base_ = -1;
    if (CheckDocument(doc, "objects", &nlohmann::json::is_array, "an array of objects")) {
        const nlohmann::json& objects = doc["objects"];
        for (std::size_t i = 0; i < objects.size(); ++i) AddObject(objects[i], "/objects" + JsonFile::Step(i), -1);
    }
    ResolveAll();
    CheckRequiredLinks();
    CheckOperations();
    return std::move(tree_);
}

PreparedTree TreeBuilder::BuildTemplate(const nlohmann::json& doc) {
    base_ = 0;
    if (CheckDocument(doc, "root", &nlohmann::json::is_object, "an object")) AddObject(doc["root"], "/root", -1);
    ResolveAll();
    CheckRequiredLinks();
    CheckOperations();
    return std::move(tree_);
}

bool TreeBuilder::CheckDocument(const nlohmann::json& doc, std::string_view key, bool (nlohmann::json::*isKind)() const,
                                std::string_view expected) {
    if (!doc.is_object()) {
        problems_->Add("", "expected a JSON object with " + Quote(key));
        return false;
    }
    CheckKeys(doc, "", {key});
    auto it = doc.find(key);
    if (it == doc.end()) {
        problems_->Add(JsonFile::Step(key), "missing");
        return false;
    }
    if (!((*it).*isKind)()) {
        problems_->Add(JsonFile::Step(key), "expected " + std::string(expected) + ", got " + JsonFile::Brief(*it));
        return false;
    }
    return true;
}

void TreeBuilder::CheckKeys(const nlohmann::json& object, const std::string& path,
                            std::initializer_list<std::string_view> keys) {
    for (const auto& [key, value] : object.items())
        if (std::find(keys.begin(), keys.end(), key) == keys.end())
            problems_->Add(path + JsonFile::Step(key), "unknown key");
}

template <class T>
void TreeBuilder::ReadKey(const nlohmann::json& object, std::string_view key, const std::string& path, T& out) {
    auto it = object.find(key);
    if (it == object.end()) return;
    T parsed = out;
    if (JsonValue<T>::Parse(*it, parsed))
        out = std::move(parsed);
    else
        problems_->Add(path + JsonFile::Step(key),
                       std::string("expected ") + JsonValue<T>::kExpected + ", got " + JsonFile::Brief(*it));
}

void TreeBuilder::ReadPose(const nlohmann::json& object, const std::string& path, PreparedNode& node) {
    ReadKey(object, "position", path, node.position);
    if (object.contains("rotation")) {
        glm::vec3 euler{0.0f};
        ReadKey(object, "rotation", path, euler);
        node.rotation = EulerToQuat(euler);
    }
    ReadKey(object, "scale", path, node.scale);
    ReadKey(object, "active", path, node.active);
}

void TreeBuilder::AddObject(const nlohmann::json& object, const std::string& path, int parent) {
    if (!object.is_object()) {
        problems_->Add(path, "expected an object, got " + JsonFile::Brief(object));
        return;
    }
    if (depth_ >= kMaxObjectDepth) {
        problems_->Add(path, "objects nested deeper than " + std::to_string(kMaxObjectDepth) + " levels");
        return;
    }
    if (object.contains("template"))
        AddInstance(object, path, parent);
    else
        AddPlain(object, path, parent);
}

void TreeBuilder::AddPlain(const nlohmann::json& object, const std::string& path, int parent) {
    CheckKeys(object, path,
              {"name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children"});
    PreparedNode node;
    node.parent = parent;
    if (!object.contains("name")) problems_->Add(path, "missing \"name\"");
    ReadKey(object, "name", path, node.name);
    ReadKey(object, "tag", path, node.tag);
    ReadKey(object, "layer", path, node.layer);
    if (node.layer < 0 || node.layer > kMaxLayer) {
        problems_->Add(path + "/layer", "expected a layer from 0 to 31, got " + std::to_string(node.layer));
        node.layer = 0;
    }
    ReadPose(object, path, node);
    const int index = tree_.Add(std::move(node));

    const auto list = [&](std::string_view key) -> const nlohmann::json* {
        auto it = object.find(key);
        if (it == object.end()) return nullptr;
        if (it->is_array()) return &*it;
        problems_->Add(path + JsonFile::Step(key), "expected an array, got " + JsonFile::Brief(*it));
        return nullptr;
    };
    if (const nlohmann::json* components = list("components"))
        for (std::size_t i = 0; i < components->size(); ++i)
            AddComponent((*components)[i], path + "/components" + JsonFile::Step(i), index);
    if (const nlohmann::json* children = list("children")) {
        ++depth_;
        for (std::size_t i = 0; i < children->size(); ++i)
            AddObject((*children)[i], path + "/children" + JsonFile::Step(i), index);
        --depth_;
    }
}

void TreeBuilder::AddInstance(const nlohmann::json& object, const std::string& path, int parent) {
    CheckKeys(object, path, {"template", "name", "active", "position", "rotation", "scale", "overrides"});
    const nlohmann::json& name = object["template"];
    const Template* source = nullptr;
    if (!name.is_string())
        problems_->Add(path + "/template", "expected a template name, got " + JsonFile::Brief(name));
    else if ((source = assets_->FindTemplate(name.get<std::string>(), path + "/template", *problems_)) &&
             !source->ready()) {
        problems_->Add(path + "/template", "template " + Quote(source->name()) + " places a copy of itself");
        source = nullptr;
    }
    // A template that failed leaves a bare object, so the rest of the file is still checked.
    const int root = source ? tree_.Append(source->tree(), parent) : tree_.Add(PreparedNode{.parent = parent});
    PreparedNode& node = tree_.node(root);
    if (!source && name.is_string()) node.name = name.get<std::string>();
    ReadKey(object, "name", path, node.name);
    ReadPose(object, path, node);
    auto overrides = object.find("overrides");
    if (!source || overrides == object.end()) return;
    if (!overrides->is_object()) {
        problems_->Add(path + "/overrides", "expected an object, got " + JsonFile::Brief(*overrides));
        return;
    }
    for (const auto& [key, fields] : overrides->items())
        AddOverride(key, fields, path + "/overrides" + JsonFile::Step(key), root);
}

void TreeBuilder::AddComponent(const nlohmann::json& component, const std::string& path, int node) {
    if (!component.is_object()) {
        problems_->Add(path, "expected an object, got " + JsonFile::Brief(component));
        return;
    }
    auto type = component.find("type");
    if (type == component.end() || !type->is_string()) {
        problems_->Add(path + "/type", type == component.end() ? "missing" : "expected a class name");
        return;
    }
    PreparedComponent prepared{type->get<std::string>()};
    std::unique_ptr<Component> prototype = ComponentRegistry::Instance().CreateComponent(prepared.type);
    if (!prototype) {
        problems_->Add(path + "/type", "unknown component class " + Quote(prepared.type));
        return;
    }
    ReadKey(component, "enabled", path, prepared.enabled);
    auto& components = tree_.node(node).components;
    components.push_back(std::move(prepared));
    ReadLayer(std::move(prototype), component, path, node, static_cast<int>(components.size()) - 1,
              {"type", "enabled"});
}

void TreeBuilder::AddOverride(const std::string& key, const nlohmann::json& fields, const std::string& path, int root) {
    const std::size_t colon = key.rfind(':');
    if (colon == std::string::npos) {
        problems_->Add(path, "an override is keyed \"<child path>:<ComponentType>\"");
        return;
    }
    const std::string_view type = std::string_view(key).substr(colon + 1);
    std::string_view rest = std::string_view(key).substr(0, colon);
    int node = root;
    while (!rest.empty() && node >= 0) {
        const std::size_t slash = rest.find('/');
        node = FindChild(node, rest.substr(0, slash));
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    }
    if (node < 0) {
        problems_->Add(path, "the copy has no object " + Quote(key.substr(0, colon)));
        return;
    }
    auto& components = tree_.node(node).components;
    auto it =
        std::find_if(components.begin(), components.end(), [&](const PreparedComponent& c) { return c.type == type; });
    if (it == components.end()) {
        problems_->Add(path, Quote(tree_.node(node).name) + " has no " + std::string(type) + " component");
        return;
    }
    if (!fields.is_object()) {
        problems_->Add(path, "expected an object, got " + JsonFile::Brief(fields));
        return;
    }
    ReadKey(fields, "enabled", path, it->enabled);
    // The override is read over the values the template gives, so its layer lines up with them.
    std::unique_ptr<Component> prototype = ComponentRegistry::Instance().CreateComponent(it->type);
    PreparedTree::Apply(*it, *prototype, [this](const PreparedRef& ref) { return StandInTarget(ref); });
    ReadLayer(std::move(prototype), fields, path, node, static_cast<int>(it - components.begin()), {"enabled"});
}

void TreeBuilder::ReadLayer(std::unique_ptr<Component> prototype, const nlohmann::json& fields, const std::string& path,
                            int node, int component, std::vector<std::string_view> ownKeys) {
    PreparedComponent& prepared = tree_.node(node).components[static_cast<std::size_t>(component)];
    JsonFieldReader reader(fields, path, Owner(node, prepared.type), *problems_, std::move(ownKeys));
    prototype->Fields(reader);
    reader.Finish();
    if (reader.metRequiredLink()) linkChecks_.emplace(node, component);
    auto& layers = prepared.layers;
    for (JsonFieldReader::WrittenRef& ref : reader.references())
        pending_.push_back({std::move(ref), node, component, layers.size()});
    layers.push_back(std::move(reader.layer()));
    prototypes_.push_back({std::move(prototype), path});
}

void TreeBuilder::ResolveAll() {
    for (const Pending& pending : pending_) {
        const JsonFieldReader::WrittenRef& ref = pending.ref;
        if (ref.kind == RefKind::Asset || ref.kind == RefKind::Template) {
            if (const void* named = assets_->ResolveNamed(ref, *problems_))
                Placeholder(pending) = PreparedRef{.kind = ref.kind, .named = named};
        } else if (std::optional<PreparedRef> inside = ResolveInside(ref)) {
            Placeholder(pending) = std::move(*inside);
        }
    }
}

PreparedRef& TreeBuilder::Placeholder(const Pending& pending) {
    FieldEntry& entry = tree_.node(pending.node)
                            .components[static_cast<std::size_t>(pending.component)]
                            .layers[pending.layer][pending.ref.entry];
    if (pending.ref.item < 0) return std::get<PreparedRef>(entry.value);
    return std::get<std::vector<PreparedRef>>(entry.value)[static_cast<std::size_t>(pending.ref.item)];
}

std::optional<PreparedRef> TreeBuilder::ResolveInside(const JsonFieldReader::WrittenRef& ref) {
    const auto fail = [&](const std::string& problem) -> std::optional<PreparedRef> {
        problems_->Add(ref.path, problem);
        return std::nullopt;
    };
    std::string_view rest = ref.text;
    if (rest.substr(0, kRoot.size()) != kRoot)
        return fail("expected a path starting with \"@root\", got " + Quote(ref.text));
    rest.remove_prefix(kRoot.size());
    std::string_view type;
    if (const std::size_t colon = rest.rfind(':'); colon != std::string_view::npos) {
        type = rest.substr(colon + 1);
        rest = rest.substr(0, colon);
    }
    if (!rest.empty() && rest.front() != '/') return fail("expected \"@root/<child>/...\", got " + Quote(ref.text));
    int node = base_;
    std::string walked(kRoot);
    while (!rest.empty()) {
        rest.remove_prefix(1);
        const std::string_view name = rest.substr(0, rest.find('/'));
        rest.remove_prefix(name.size());
        node = FindChild(node, name);
        if (node < 0)
            return fail("dangling reference " + Quote(ref.text) + ": no object " + Quote(name) + " under " +
                        Quote(walked));
        walked.append("/").append(name);
    }
    if (node < 0) return fail("\"@root\" of a scene file is not an object");
    if (ref.kind != RefKind::Component) {
        if (!type.empty())
            return fail("expected a reference to an object, got the component reference " + Quote(ref.text));
        return PreparedRef{.kind = ref.kind, .node = node};
    }
    if (type.empty())
        return fail("a component reference ends in \":<ComponentType>\" (as in \"@root/Player:RigidBody\"), got " +
                    Quote(ref.text));
    const auto& components = tree_.node(node).components;
    auto it =
        std::find_if(components.begin(), components.end(), [&](const PreparedComponent& c) { return c.type == type; });
    if (it == components.end())
        return fail("dangling reference " + Quote(ref.text) + ": " + Quote(walked) + " has no " + std::string(type) +
                    " component");
    if (!ref.accept(static_cast<const Component*>(&StandIn(it->type)))) {
        const std::string_view wanted = ComponentRegistry::Instance().NameOf(ref.type);
        return fail(wanted == "?" ? "a component of class " + it->type + " does not fit this field"
                                  : "expected a component of class " + std::string(wanted) + ", got " + it->type);
    }
    return PreparedRef{.kind = ref.kind,
                       .node = node,
                       .component = static_cast<int>(it - components.begin()),
                       .componentType = it->type};
}

void TreeBuilder::CheckRequiredLinks() {
    const ComponentRegistry& registry = ComponentRegistry::Instance();
    for (const auto& [node, index] : linkChecks_) {
        const PreparedComponent& c = tree_.node(node).components[static_cast<std::size_t>(index)];
        std::unique_ptr<Component> prototype = registry.CreateComponent(c.type);
        for (const std::string& field : RequiredLinks::Missing(*prototype, c.layers))
            problems_->Add("", Owner(node, c.type) + "." + field + ": a required link is not set");
    }
}

std::string TreeBuilder::ObjectPath(int node) const {
    std::string path = tree_.node(node).name;
    for (int up = tree_.node(node).parent; up >= 0; up = tree_.node(up).parent) path = tree_.node(up).name + "/" + path;
    return path;
}

std::string TreeBuilder::Owner(int node, const std::string& type) const {
    return "object " + Quote(ObjectPath(node)) + ": " + type;
}

int TreeBuilder::FindChild(int parent, std::string_view name) const {
    for (int i = parent + 1; i < tree_.size(); ++i)
        if (tree_.node(i).parent == parent && tree_.node(i).name == name) return i;
    return -1;
}

void TreeBuilder::CheckOperations() {
    for (const Prototype& prototype : prototypes_)
        if (auto* caller = dynamic_cast<const OperationCaller*>(prototype.component.get()))
            if (std::optional<std::string> problem = caller->CheckOperation())
                problems_->Add(prototype.path + "/operation", *problem);
}

Component& TreeBuilder::StandIn(const std::string& type) {
    auto it = standIns_.find(type);
    if (it == standIns_.end()) it = standIns_.emplace(type, ComponentRegistry::Instance().CreateComponent(type)).first;
    return *it->second;
}

const void* TreeBuilder::StandInTarget(const PreparedRef& ref) {
    if (!ref.internal()) return ref.named;
    if (ref.kind == RefKind::Component) return static_cast<const Component*>(&StandIn(ref.componentType));
    return nullptr;
}

}  // namespace engine
