#include "engine/platform/KeyValueStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

constexpr int kFormatVersion = 1;

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// "<path>: <operation>: <errno text>", for the step of a file operation that failed.
std::string Failure(const fs::path& path, std::string_view operation) {
    return path.string() + ": " + std::string(operation) + ": " + std::strerror(errno);
}

// Closes a POSIX file descriptor when it goes out of scope.
struct Descriptor {
    int fd;
    explicit Descriptor(int f) : fd(f) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
    // Closes now and reports whether the close succeeded (a close can report a late write error).
    bool Close() {
        const int f = fd;
        fd = -1;
        return ::close(f) == 0;
    }
};

std::string ReadText(const fs::path& path) {
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.fd < 0) throw std::runtime_error(Failure(path, "open"));
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(file.fd, buffer, sizeof buffer);
        if (n == 0) return text;
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw std::runtime_error(Failure(path, "read"));
        text.append(buffer, static_cast<std::size_t>(n));
    }
}

// Writes all of `text` to a fresh file at `path` and syncs it to the disk. Returns the problem, or "" on
// success.
std::string WriteSynced(const fs::path& path, std::string_view text) {
    Descriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (file.fd < 0) return Failure(path, "open");
    while (!text.empty()) {
        const ssize_t n = ::write(file.fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Failure(path, "write");
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    if (::fsync(file.fd) != 0) return Failure(path, "fsync");
    if (!file.Close()) return Failure(path, "close");
    return {};
}

// Makes a rename inside `folder` durable.
std::string SyncFolder(const fs::path& folder) {
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.fd < 0) return Failure(folder, "open");
    if (::fsync(dir.fd) != 0) return Failure(folder, "fsync");
    return {};
}

// Replaces `path` with `text` so that a crash at any moment leaves either the old or the new file.
std::string WriteAtomically(const fs::path& path, std::string_view text) {
    fs::path temporary = path;
    temporary += ".tmp";
    std::string problem = WriteSynced(temporary, text);
    if (problem.empty() && ::rename(temporary.c_str(), path.c_str()) != 0) problem = Failure(path, "rename");
    if (!problem.empty()) {
        ::unlink(temporary.c_str());
        return problem;
    }
    const fs::path folder = path.parent_path();
    return SyncFolder(folder.empty() ? fs::path(".") : folder);
}

// The first "<file>.bad-<N>" that does not exist yet, N counting from 1.
fs::path FreeBadName(const fs::path& file) {
    for (int n = 1;; ++n) {
        fs::path candidate = file;
        candidate += ".bad-" + std::to_string(n);
        std::error_code error;
        if (!fs::exists(fs::symlink_status(candidate, error))) return candidate;
    }
}

std::optional<int> ToInt(const json& value) {
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        if (n <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(n);
    } else if (value.is_number_integer()) {
        const auto n = value.get<std::int64_t>();
        if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max())
            return static_cast<int>(n);
    }
    return std::nullopt;
}

std::optional<float> ToFloat(const json& value) {
    if (!value.is_number()) return std::nullopt;
    const auto f = static_cast<float>(value.get<double>());
    return std::isfinite(f) ? std::optional<float>(f) : std::nullopt;
}

std::optional<std::string> ToString(const json& value) {
    return value.is_string() ? std::optional<std::string>(value.get<std::string>()) : std::nullopt;
}

}  // namespace

KeyValueStore::KeyValueStore(std::filesystem::path file) : file_(std::move(file)) {
    Load();
}

template <typename T>
T KeyValueStore::Find(const Map<T>& map, std::string_view key, T defaultValue) {
    const auto it = map.find(key);
    return it == map.end() ? std::move(defaultValue) : it->second;
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    return Find(ints_, key, defaultValue);
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    return Find(floats_, key, defaultValue);
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return Find(strings_, key, std::string(defaultValue));
}

bool KeyValueStore::HasKey(std::string_view key) const {
    return !TypeOf(key).empty();
}

void KeyValueStore::SetInt(std::string_view key, int value) {
    Set(ints_, "an int", key, value);
}

void KeyValueStore::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        Log::Warning("KeyValueStore: SetFloat(" + Quoted(key) + ") refused the non-finite value " +
                     std::to_string(value) + "; the key is unchanged");
        return;
    }
    Set(floats_, "a float", key, value);
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    Set(strings_, "a string", key, std::string(value));
}

template <typename T>
void KeyValueStore::Set(Map<T>& map, std::string_view type, std::string_view key, T value) {
    const std::string_view previous = TypeOf(key);
    if (!previous.empty() && previous != type) {
        Log::Warning("KeyValueStore: key " + Quoted(key) + " held " + std::string(previous) +
                     " and now holds " + std::string(type));
        Erase(key);
    }
    map.insert_or_assign(std::string(key), std::move(value));
    if (Save() && observer_) observer_(key);
}

std::string_view KeyValueStore::TypeOf(std::string_view key) const {
    if (ints_.contains(key)) return "an int";
    if (floats_.contains(key)) return "a float";
    if (strings_.contains(key)) return "a string";
    return {};
}

void KeyValueStore::Erase(std::string_view key) {
    // std::map::erase takes no heterogeneous key before C++23.
    const std::string owned(key);
    ints_.erase(owned);
    floats_.erase(owned);
    strings_.erase(owned);
}

void KeyValueStore::Load() {
    std::error_code error;
    if (!fs::exists(fs::symlink_status(*file_, error))) return;
    try {
        Parse(ReadText(*file_));
    } catch (const std::exception& problem) {
        ints_.clear();
        floats_.clear();
        strings_.clear();
        KeepAside(problem.what());
    }
}

void KeyValueStore::Parse(const std::string& text) {
    const json document = json::parse(text);
    if (!document.is_object()) throw std::runtime_error("the top level is not a JSON object");
    if (!document.contains("version")) throw std::runtime_error("\"version\" is missing");
    if (document["version"] != kFormatVersion) {
        throw std::runtime_error("\"version\" is " + document["version"].dump() + ", expected " +
                                 std::to_string(kFormatVersion));
    }
    for (const auto& [name, value] : document.items()) {
        if (name != "version" && name != "ints" && name != "floats" && name != "strings") {
            throw std::runtime_error("unknown member " + Quoted(name));
        }
    }
    LoadSection(document, "ints", "a 32-bit integer", ints_, ToInt);
    LoadSection(document, "floats", "a finite number", floats_, ToFloat);
    LoadSection(document, "strings", "a string", strings_, ToString);
}

template <typename T, typename Convert>
void KeyValueStore::LoadSection(const json& document, std::string_view section, std::string_view type,
                                Map<T>& map, Convert convert) {
    const std::string name(section);
    if (!document.contains(name)) throw std::runtime_error(Quoted(name) + " is missing");
    const json& entries = document[name];
    if (!entries.is_object()) throw std::runtime_error(Quoted(name) + " is not a JSON object");
    for (const auto& [key, value] : entries.items()) {
        const std::string where = Quoted(name) + "." + Quoted(key);
        if (HasKey(key))
            throw std::runtime_error(where + " is already stored as " + std::string(TypeOf(key)));
        std::optional<T> converted = convert(value);
        if (!converted)
            throw std::runtime_error(where + " is " + value.dump() + ", not " + std::string(type));
        map.emplace(key, std::move(*converted));
    }
}

void KeyValueStore::KeepAside(std::string_view problem) {
    const fs::path aside = FreeBadName(*file_);
    std::error_code error;
    fs::rename(*file_, aside, error);
    const std::string outcome =
        error ? "could not move it aside to " + aside.string() + " (" + error.message() + ")"
              : "kept it aside as " + aside.string();
    Log::Warning("KeyValueStore: cannot load " + file_->string() + ": " + std::string(problem) + "; " +
                 outcome + " and started with an empty store");
}

std::string KeyValueStore::Serialize() const {
    json document = {{"version", kFormatVersion},
                     {"ints", json::object()},
                     {"floats", json::object()},
                     {"strings", json::object()}};
    for (const auto& [key, value] : ints_) document["ints"][key] = value;
    for (const auto& [key, value] : floats_) document["floats"][key] = value;
    for (const auto& [key, value] : strings_) document["strings"][key] = value;
    return document.dump(2) + "\n";
}

bool KeyValueStore::Save() const {
    if (!file_) return true;
    std::string problem;
    try {
        problem = WriteAtomically(*file_, Serialize());
    } catch (const json::exception& encoding) {
        problem = encoding.what();
    }
    if (problem.empty()) return true;
    Log::Warning("KeyValueStore: cannot save " + file_->string() + ": " + problem +
                 "; the value is kept in memory");
    return false;
}

}  // namespace engine
