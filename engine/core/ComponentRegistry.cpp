/*
 * Keeps one process-wide table of factories by class name for components, another for assets, and
 * a shared map from C++ type back to name. Registration fills a factory table and the name map
 * together; creation looks up a factory by name and calls it, while NameOf goes the other way.
 */
#include "engine/core/ComponentRegistry.h"

namespace engine {

ComponentRegistry& ComponentRegistry::Instance() {
    static ComponentRegistry registry;
    return registry;
}

void ComponentRegistry::AddComponentType(std::string name, std::type_index type, ComponentFactory factory) {
    // Copied before the next line moves the string away. Registering a name again replaces its
    // factory.
    names_[type] = name;
    components_[std::move(name)] = std::move(factory);
}

void ComponentRegistry::AddAssetType(std::string name, std::type_index type, AssetFactory factory) {
    names_[type] = name;
    assets_[std::move(name)] = std::move(factory);
}

std::unique_ptr<Component> ComponentRegistry::CreateComponent(std::string_view name) const {
    auto it = components_.find(name);
    return it == components_.end() ? nullptr : it->second();
}

std::unique_ptr<Asset> ComponentRegistry::CreateAsset(std::string_view name) const {
    auto it = assets_.find(name);
    return it == assets_.end() ? nullptr : it->second();
}

namespace {

template <class Map>
std::vector<std::string> Keys(const Map& map) {
    std::vector<std::string> keys;
    keys.reserve(map.size());
    for (const auto& [name, factory] : map) keys.push_back(name);
    return keys;
}

}  // namespace

std::vector<std::string> ComponentRegistry::ComponentNames() const {
    return Keys(components_);
}

std::vector<std::string> ComponentRegistry::AssetNames() const {
    return Keys(assets_);
}

std::string_view ComponentRegistry::NameOf(const Component& c) const {
    // typeid on a reference to a polymorphic class yields the dynamic type, so a base reference
    // still finds the derived class's name.
    return NameOf(typeid(c));
}
std::string_view ComponentRegistry::NameOf(const Asset& a) const {
    return NameOf(typeid(a));
}

std::string_view ComponentRegistry::NameOf(std::type_index type) const {
    auto it = names_.find(type);
    // The view points into the string held by names_, so it stays valid until that type is given
    // another name.
    return it == names_.end() ? std::string_view("?") : std::string_view(it->second);
}

}  // namespace engine
