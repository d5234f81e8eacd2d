#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"

namespace engine {

// Maps class names used in scene, template and asset files to factories, and classes back to names.
// Filled once at start-up by each layer's registration function.
class ComponentRegistry {
  public:
    static ComponentRegistry& Instance();

    template <class T>
    void Register(std::string name) {
        static_assert(std::is_base_of_v<Component, T>);
        AddComponentType(std::move(name), typeid(T), [] { return std::unique_ptr<Component>(new T()); });
    }
    template <class T>
    void RegisterAsset(std::string name) {
        static_assert(std::is_base_of_v<Asset, T>);
        AddAssetType(std::move(name), typeid(T), [] { return std::unique_ptr<Asset>(new T()); });
    }

    // Names an asset class the engine makes itself (synthesised clips, mixer groups), for messages; files
    // cannot create one.
    template <class T>
    void NameAsset(std::string name) {
        static_assert(std::is_base_of_v<Asset, T>);
        names_[typeid(T)] = std::move(name);
    }

    // Null when the name is not registered.
    std::unique_ptr<Component> CreateComponent(std::string_view name) const;
    std::unique_ptr<Asset> CreateAsset(std::string_view name) const;

    // Every registered class name, in name order.
    std::vector<std::string> ComponentNames() const;
    std::vector<std::string> AssetNames() const;

    // The registered name of a class ("?" for unregistered classes).
    std::string_view NameOf(const Component& c) const;
    std::string_view NameOf(const Asset& a) const;
    std::string_view NameOf(std::type_index type) const;

  private:
    using ComponentFactory = std::function<std::unique_ptr<Component>()>;
    using AssetFactory = std::function<std::unique_ptr<Asset>()>;
    void AddComponentType(std::string name, std::type_index type, ComponentFactory factory);
    void AddAssetType(std::string name, std::type_index type, AssetFactory factory);

    std::map<std::string, ComponentFactory, std::less<>> components_;
    std::map<std::string, AssetFactory, std::less<>> assets_;
    std::map<std::type_index, std::string> names_;
};

}  // namespace engine
