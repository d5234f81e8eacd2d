/*
 * Loads assets and templates by name from JSON files under one root and keeps each result, good or
 * bad, in a cache. A lookup goes through Loaded, which fills a new entry once and throws its
 * stored problems whenever the entry is asked for. The Get functions let that error out, while the
 * Find functions turn it into problems of the file that made the reference. Reading an asset can
 * resolve references to further assets and templates, so loads nest. Assets may also come from
 * registered providers, which are asked only when neither the cache nor the disk has the name.
 */
#include "engine/data/AssetDatabase.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/data/JsonFile.h"
#include "engine/data/LoadError.h"
#include "engine/data/RequiredLinks.h"
#include "engine/data/Template.h"
#include "engine/data/TreeBuilder.h"

namespace engine {
namespace {

std::string Quote(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

std::filesystem::path FileIn(const std::filesystem::path& root, std::string_view folder, std::string_view name) {
    return root / folder / (std::string(name) + ".json");
}

// The cache entry of `name`, loading it on first use; throws the problems of a file that failed.
template <class Map, class Load>
typename Map::mapped_type& Loaded(Map& map, std::string_view name, Load&& load) {
    // The load below may add more entries to the same map, so this iterator and the references
    // handed out must survive insertion, as they do in std::map.
    auto it = map.find(name);
    if (it == map.end()) {
        // In the cache before it is read: a file that refers to itself finds itself.
        it = map.emplace(std::string(name), typename Map::mapped_type{}).first;
        load(it->first, it->second);
    }
    // A failed file stays cached with its problems, so later requests throw the same list without
    // reading it again. During a load the list is still empty, which lets files that refer to each
    // other get through.
    if (!it->second.problems.empty()) throw LoadError(it->second.problems);
    return it->second;
}

// Whether `file` is there to be read; only asked for a name not loaded yet.
bool IsRegularFile(const std::filesystem::path& file) {
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec);
}

// `get()` for a loader's reference: nullptr, with the problem at `path`, when the file is missing (`present` false:
// neither loaded nor a regular file) or broken. `label()` names the file in the message; it is only worked out for a
// missing one.
template <class Label, class Get>
auto FindNamed(std::string_view what, std::string_view name, bool present, Label&& label, const std::string& path,
               ProblemList& problems, Get&& get) -> decltype(&get()) {
    if (!present) {
        problems.Add(path, "missing " + std::string(what) + " " + Quote(name) + " (no " + label() + ")");
        return nullptr;
    }
    try {
        return &get();
    } catch (const LoadError& e) {
        problems.Add(path, std::string(what) + " " + Quote(name) + " has errors");
        // The broken file's own problems are passed on too, so the report shows the cause as well
        // as the reference that met it.
        problems.Merge(e.problems());
        return nullptr;
    }
}

}  // namespace

AssetDatabase::AssetDatabase(std::filesystem::path root) : root_(std::move(root)) {}

AssetDatabase::~AssetDatabase() = default;

std::filesystem::path AssetDatabase::LevelFile(std::string_view name) const {
    return FileIn(root_, "levels", name);
}
std::filesystem::path AssetDatabase::TemplateFile(std::string_view name) const {
    return FileIn(root_, "templates", name);
}
std::filesystem::path AssetDatabase::AssetFile(std::string_view name) const {
    return FileIn(root_, "data", name);
}

std::string AssetDatabase::Label(const std::filesystem::path& file) const {
    // The database's own files (root/folder/name.json) are named without asking the file system: resolving
    // links costs a system call per folder of the path, for each of the hundred-odd files a level loads.
    const std::filesystem::path inside = file.lexically_relative(root_);
    // With root "assets", the file "assets/data/a.json" is labelled "data/a.json". An empty result
    // or a dot step means the plain text comparison could not place the file inside the root.
    if (!inside.empty() && std::none_of(inside.begin(), inside.end(),
                                        [](const std::filesystem::path& step) { return step == "." || step == ".."; }))
        return inside.generic_string();
    std::error_code ec;
    const std::filesystem::path relative =
        std::filesystem::weakly_canonical(file, ec).lexically_relative(std::filesystem::weakly_canonical(root_, ec));
    // A file outside the root, or one whose path cannot be resolved, keeps the path it was given.
    if (ec || relative.empty() || *relative.begin() == "..") return file.generic_string();
    return relative.generic_string();
}

std::vector<AssetDatabase::Provider>& AssetDatabase::providers() {
    // Built on first use, so a provider can be added during static initialization whatever order
    // the source files are initialized in.
    static std::vector<Provider> list;
    return list;
}

void AssetDatabase::AddProvider(Provider provider) {
    if (std::find(providers().begin(), providers().end(), provider) == providers().end())
        providers().push_back(provider);
}

Asset* AssetDatabase::Provided(std::string_view name) const {
    std::error_code ec;
    // A cached asset or a file on disk takes precedence over the providers. The cache is looked at
    // first, which spares the file system call for loaded names.
    if (assets_.contains(name) || std::filesystem::exists(AssetFile(name), ec)) return nullptr;
    return FromProviders(name);
}

Asset* AssetDatabase::FromProviders(std::string_view name) {
    // Providers are asked in the order they were added, and the first one to return an asset wins.
    for (const Provider provider : providers())
        if (Asset* asset = provider(name)) return asset;
    return nullptr;
}

Asset& AssetDatabase::GetAsset(std::string_view name) {
    // A provided asset is not put in the cache, so the providers are asked again on the next
    // request.
    if (Asset* provided = Provided(name)) return *provided;
    return LoadedAsset(name);
}

Asset& AssetDatabase::LoadedAsset(std::string_view name) {
    return *Loaded(assets_, name, [this](const std::string& n, AssetEntry& e) { LoadAsset(n, e); }).asset;
}

const Template& AssetDatabase::GetTemplate(std::string_view name) {
    return *Loaded(templates_, name, [this](const std::string& n, TemplateEntry& e) { LoadTemplate(n, e); }).tmpl;
}

void AssetDatabase::LoadAsset(const std::string& name, AssetEntry& entry) {
    const std::filesystem::path file = AssetFile(name);
    ProblemList problems(Label(file));
    try {
        const nlohmann::json doc = JsonFile::Read(file, problems.file());
        // Stored in the entry before its fields are read, so a reference back to this asset during
        // ReadFields finds the object, though its fields may not be filled yet.
        entry.asset = NewAsset(doc, problems);
        if (entry.asset) {
            entry.asset->SetName(name);
            ReadFields(*entry.asset, doc, problems);
        }
    } catch (const LoadError& e) {
        problems.Merge(e.problems());
    }
    // Written last, after nested loads have finished; from then on Loaded refuses the entry if the
    // list is not empty.
    entry.problems = problems.items();
}

void AssetDatabase::LoadTemplate(const std::string& name, TemplateEntry& entry) {
    const std::filesystem::path file = TemplateFile(name);
    ProblemList problems(Label(file));
    // Created before the file is read so that a template that refers to itself has an address to
    // point at. Until the tree is moved in below, ready_ is not set here.
    entry.tmpl = std::make_unique<Template>(name);
    try {
        const nlohmann::json doc = JsonFile::Read(file, problems.file());
        PreparedTree tree = TreeBuilder(*this, problems).BuildTemplate(doc);
        // A tree built with problems is dropped whole instead of being kept in part.
        if (problems.empty()) {
            entry.tmpl->tree_ = std::move(tree);
            entry.tmpl->ready_ = true;
        }
    } catch (const LoadError& e) {
        problems.Merge(e.problems());
    }
    entry.problems = problems.items();
}

// A name already loaded is found without building its file's path or asking the file system.
Asset* AssetDatabase::FindAsset(std::string_view name, const std::string& path, ProblemList& problems) {
    bool present = assets_.contains(name);
    if (!present) {
        std::error_code ec;
        // One status query answers two questions: whether anything is at the path, which keeps the
        // providers out, and whether it is a regular file. A folder of that name is therefore
        // reported as a missing asset.
        const std::filesystem::file_status status = std::filesystem::status(AssetFile(name), ec);
        if (!std::filesystem::exists(status))
            if (Asset* provided = FromProviders(name)) return provided;
        present = std::filesystem::is_regular_file(status);
    }
    return FindNamed(
        "asset", name, present, [&] { return Label(AssetFile(name)); }, path, problems,
        [&]() -> Asset& { return LoadedAsset(name); });
}

const Template* AssetDatabase::FindTemplate(std::string_view name, const std::string& path, ProblemList& problems) {
    // Templates have no providers, so a name must be cached or have a regular file.
    const bool present = templates_.contains(name) || IsRegularFile(TemplateFile(name));
    return FindNamed(
        "template", name, present, [&] { return Label(TemplateFile(name)); }, path, problems,
        [&]() -> const Template& { return GetTemplate(name); });
}

// Hands the named target to the reference's accept callback and returns it, or returns null after
// a problem has been recorded at the reference's path.
const void* AssetDatabase::ResolveNamed(const JsonFieldReader::WrittenRef& ref, ProblemList& problems) {
    if (ref.kind == RefKind::Template) {
        const Template* found = FindTemplate(ref.text, ref.path, problems);
        if (found) ref.accept(found);
        return found;
    }
    Asset* found = FindAsset(ref.text, ref.path, problems);
    if (!found) return nullptr;
    const void* base = static_cast<const Asset*>(found);
    // The callback can turn down an asset of the wrong class; the message below then names both
    // the wanted class and the one found.
    if (ref.accept(base)) return base;
    const ComponentRegistry& registry = ComponentRegistry::Instance();
    problems.Add(ref.path, "expected an asset of class " + std::string(registry.NameOf(ref.type)) + ", got " +
                               Quote(ref.text) + " of class " + std::string(registry.NameOf(*found)));
    return nullptr;
}

// Each null return comes after a problem has been added, so LoadedAsset, which dereferences the
// pointer, is stopped by Loaded's check first.
std::unique_ptr<Asset> AssetDatabase::NewAsset(const nlohmann::json& doc, ProblemList& problems) const {
    if (!doc.is_object()) {
        problems.Add("", "expected a JSON object with \"type\" and \"fields\"");
        return nullptr;
    }
    // Unknown keys do not end the load, so one pass can report several mistakes in a file.
    for (const auto& [key, value] : doc.items())
        if (key != "type" && key != "fields") problems.Add(JsonFile::Step(key), "unknown key");
    auto fields = doc.find("fields");
    if (fields != doc.end() && !fields->is_object())
        problems.Add("/fields", "expected an object, got " + JsonFile::Brief(*fields));
    auto type = doc.find("type");
    if (type == doc.end() || !type->is_string()) {
        problems.Add("/type", type == doc.end() ? "missing" : "expected a class name, got " + JsonFile::Brief(*type));
        return nullptr;
    }
    std::unique_ptr<Asset> asset = ComponentRegistry::Instance().CreateAsset(type->get<std::string>());
    if (!asset) problems.Add("/type", "unknown asset class " + Quote(type->get<std::string>()));
    return asset;
}

void AssetDatabase::ReadFields(Asset& asset, const nlohmann::json& doc, ProblemList& problems) {
    const std::string type(ComponentRegistry::Instance().NameOf(asset));
    ReadFieldValues(asset, doc, type, problems);
    // Checked after the references are resolved, since a link still counts as unset before that.
    for (const std::string& field : RequiredLinks::Missing(asset, {}))
        problems.Add("", type + "." + field + ": a required link is not set");
}

void AssetDatabase::ReadFieldValues(Asset& asset, const nlohmann::json& doc, const std::string& type,
                                    ProblemList& problems) {
    auto fields = doc.find("fields");
    // Without "fields" the asset keeps the values it was created with. A value of another type was
    // already reported by NewAsset, so nothing is added here.
    if (fields == doc.end() || !fields->is_object()) return;
    JsonFieldReader reader(*fields, "/fields", type, problems);
    asset.Fields(reader);
    reader.Finish();
    // The reader only collects references while the asset lists its fields; they are resolved here
    // in a second step, which may load other files.
    for (const JsonFieldReader::WrittenRef& ref : reader.references()) {
        if (ref.kind == RefKind::Asset || ref.kind == RefKind::Template)
            ResolveNamed(ref, problems);
        else
            problems.Add(ref.path, "an asset cannot refer to scene objects");
    }
}

void AssetDatabase::ThrowWrongType(std::string_view name, const Asset& asset, std::type_index wanted) const {
    const ComponentRegistry& registry = ComponentRegistry::Instance();
    // Laid out as file label, then place in the file, then message.
    throw LoadError({Label(AssetFile(name)) + ": /type: expected an asset of class " +
                     std::string(registry.NameOf(wanted)) + ", got " + std::string(registry.NameOf(asset))});
}

}  // namespace engine
