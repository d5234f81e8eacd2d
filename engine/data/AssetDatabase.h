#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/data/JsonFieldReader.h"
#include "engine/data/ProblemList.h"

namespace engine {

class Template;

// The data files of one assets folder: levels/<name>.json, templates/<Name>.json, data/<Name>.json. Templates
// and assets are loaded on first use and kept for the whole run, shared by every scene; a file that failed
// keeps failing with the same problems.
class AssetDatabase {
  public:
    // Finds an asset the engine makes itself (a synthesised clip, a mixer group) by name; nullptr when it has
    // none of that name. What it returns must outlive every database.
    using Provider = Asset* (*)(std::string_view name);

    explicit AssetDatabase(std::filesystem::path root);
    AssetDatabase(const AssetDatabase&) = delete;
    AssetDatabase& operator=(const AssetDatabase&) = delete;
    ~AssetDatabase();

    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path LevelFile(std::string_view name) const;
    std::filesystem::path TemplateFile(std::string_view name) const;
    std::filesystem::path AssetFile(std::string_view name) const;
    // A file as messages name it: relative to the root when inside it ("levels/a.json"), else as given.
    std::string Label(const std::filesystem::path& file) const;

    // Adds a provider for every database of the process; a name with a data file is the file's. Adding one
    // twice keeps one.
    static void AddProvider(Provider provider);

    // Throw LoadError naming the file and every problem in it.
    Asset& GetAsset(std::string_view name);
    template <class T>
    T& Get(std::string_view name) {
        Asset& asset = GetAsset(name);
        if (auto* typed = dynamic_cast<T*>(&asset)) return *typed;
        ThrowWrongType(name, asset, typeid(T));
    }
    // A template that refers to itself by name gets itself back unfinished while it loads (ready() false).
    const Template& GetTemplate(std::string_view name);

    // For loaders: the named asset or template, or nullptr after adding the problem at `path` to `problems`.
    Asset* FindAsset(std::string_view name, const std::string& path, ProblemList& problems);
    const Template* FindTemplate(std::string_view name, const std::string& path, ProblemList& problems);
    // Resolves a reference to an asset or template and stores it in its field; nullptr after a problem.
    const void* ResolveNamed(const JsonFieldReader::WrittenRef& ref, ProblemList& problems);

    // Reading an asset file's document {"type": ..., "fields": {...}}: the asset of its class (nullptr after
    // a problem), then its fields.
    std::unique_ptr<Asset> NewAsset(const nlohmann::json& doc, ProblemList& problems) const;
    void ReadFields(Asset& asset, const nlohmann::json& doc, ProblemList& problems);

  private:
    struct AssetEntry {
        std::unique_ptr<Asset> asset;
        std::vector<std::string> problems;
    };
    struct TemplateEntry {
        std::unique_ptr<Template> tmpl;
        std::vector<std::string> problems;
    };

    // An engine-made asset of that name, when no data file and no loaded asset has it.
    Asset* Provided(std::string_view name) const;
    static Asset* FromProviders(std::string_view name);
    // The asset of the data file of that name, loaded on first use.
    Asset& LoadedAsset(std::string_view name);
    static std::vector<Provider>& providers();
    void LoadAsset(const std::string& name, AssetEntry& entry);
    // The values of the file's "fields" (of an asset of class `type`), references resolved.
    void ReadFieldValues(Asset& asset, const nlohmann::json& doc, const std::string& type, ProblemList& problems);
    void LoadTemplate(const std::string& name, TemplateEntry& entry);
    [[noreturn]] void ThrowWrongType(std::string_view name, const Asset& asset, std::type_index wanted) const;

    std::filesystem::path root_;
    std::map<std::string, AssetEntry, std::less<>> assets_;
    std::map<std::string, TemplateEntry, std::less<>> templates_;
};

}  // namespace engine
