#pragma once

#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/JsonFieldReader.h"
#include "engine/data/PreparedTree.h"
#include "engine/data/ProblemList.h"

namespace engine {

class AssetDatabase;
class Component;

// Turns the object list of a scene file, or the root of a template file, into a checked PreparedTree.
// First pass: objects, template copies and components in file order, each component's fields read into a
// scratch copy of it (its prototype). Second pass: references resolved against the finished tree. Last:
// checks that need resolved references (required links left empty, operations called by name). Every problem goes to
// `problems`; the tree is only meant to be used when there are none.
class TreeBuilder {
  public:
    // Objects nest at most this deep in one file (children of children...); deeper ones are a problem, so
    // nothing recursive over the tree, here or in the scene it becomes, can exhaust the stack.
    static constexpr int kMaxObjectDepth = 64;

    TreeBuilder(AssetDatabase& assets, ProblemList& problems);
    ~TreeBuilder();

    // {"objects": [OBJECT, ...]}: "@root" is a virtual root whose children are the listed objects.
    PreparedTree BuildScene(const nlohmann::json& doc);
    // {"root": OBJECT}: "@root" is that object.
    PreparedTree BuildTemplate(const nlohmann::json& doc);

  private:
    struct Prototype {
        std::unique_ptr<Component> component;
        std::string path;
    };
    struct Pending {
        JsonFieldReader::WrittenRef ref;
        int node;
        int component;
        std::size_t layer;
    };

    bool CheckDocument(const nlohmann::json& doc, std::string_view key, bool (nlohmann::json::*isKind)() const,
                       std::string_view expected);
    void CheckKeys(const nlohmann::json& object, const std::string& path, std::initializer_list<std::string_view> keys);
    template <class T>
    void ReadKey(const nlohmann::json& object, std::string_view key, const std::string& path, T& out);
    void ReadPose(const nlohmann::json& object, const std::string& path, PreparedNode& node);

    void AddObject(const nlohmann::json& object, const std::string& path, int parent);
    void AddPlain(const nlohmann::json& object, const std::string& path, int parent);
    void AddInstance(const nlohmann::json& object, const std::string& path, int parent);
    void AddComponent(const nlohmann::json& component, const std::string& path, int node);
    void AddOverride(const std::string& key, const nlohmann::json& fields, const std::string& path, int root);
    void ReadLayer(std::unique_ptr<Component> prototype, const nlohmann::json& fields, const std::string& path,
                   int node, int component, std::vector<std::string_view> ownKeys);

    void ResolveAll();
    // Reports every required link the finished tree leaves empty, by object path and field.
    void CheckRequiredLinks();
    // "Bots/Bot 1": the names from the top of the file down to `node`.
    std::string ObjectPath(int node) const;
    // `object "Bots/Bot 1": Hitpoints`: whose fields a message is about.
    std::string Owner(int node, const std::string& type) const;
    std::optional<PreparedRef> ResolveInside(const JsonFieldReader::WrittenRef& ref);
    PreparedRef& Placeholder(const Pending& pending);
    int FindChild(int parent, std::string_view name) const;
    void CheckOperations();

    // A default-made component of a registered class: what references point at during checks.
    Component& StandIn(const std::string& type);
    const void* StandInTarget(const PreparedRef& ref);

    AssetDatabase* assets_;
    ProblemList* problems_;
    PreparedTree tree_;
    int base_ = -1;  // the node "@root" names; -1 is a scene's virtual root
    int depth_ = 0;  // how many objects enclose the one being added
    std::map<std::string, std::unique_ptr<Component>, std::less<>> standIns_;
    std::vector<Prototype> prototypes_;
    std::vector<Pending> pending_;
    // The components (node, index) this file writes and whose fields declare a required link, in tree order.
    // Template copies it leaves alone were checked with their template.
    std::set<std::pair<int, int>> linkChecks_;
};

}  // namespace engine
