#include "engine/platform/KeyValueStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/JsonFile.h"
#include "engine/platform/RegularFile.h"

namespace engine {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

constexpr int kFormatVersion = 1;
// A store holds a few dozen keys; a file far larger than that is not one.
constexpr std::size_t kMaxFileBytes = std::size_t{16} << 20;
// How many files kept aside are kept; older ones are removed as new ones come.
constexpr std::size_t kKeptBadFiles = 3;
// Symbolic links followed before the chain is taken for a loop (the kernel's own limit).
constexpr int kMaxLinkHops = 40;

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

// Writes all of `text` to a fresh file at `path` and syncs it to the disk. Returns the problem, or "" on
// success. Whatever was left at `path` (a half-written file, a FIFO, a link) is removed first and the file is
// made new, so the write can neither block nor land somewhere else.
std::string WriteSynced(const fs::path& path, std::string_view text) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return Failure(path, "unlink");
    Descriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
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

// Replaces `path` with `text` so that a crash at any moment leaves either the old or the new file. The folder
// is locked for the whole write: a second game on the same data folder writes through the same temporary, and
// without the lock one could rename the other's half-written file into place.
std::string WriteAtomically(const fs::path& path, std::string_view text) {
    const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.fd < 0) return Failure(folder, "open");
    while (::flock(dir.fd, LOCK_EX) != 0)
        if (errno != EINTR) return Failure(folder, "lock");
    fs::path temporary = path;
    temporary += ".tmp";
    std::string problem = WriteSynced(temporary, text);
    if (problem.empty() && ::rename(temporary.c_str(), path.c_str()) != 0) problem = Failure(path, "rename");
    if (!problem.empty()) {
        ::unlink(temporary.c_str());
        return problem;
    }
    // Makes the rename durable.
    if (::fsync(dir.fd) != 0) return Failure(folder, "fsync");
    return {};
}

// The N of every "<file>.bad-<N>" next to `file`, in increasing order.
std::vector<std::uint32_t> KeptAsideNumbers(const fs::path& file) {
    const std::string prefix = file.filename().string() + ".bad-";
    std::vector<std::uint32_t> numbers;
    std::error_code error;
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        std::uint32_t n = 0;
        const char* first = name.data() + prefix.size();
        const char* last = name.data() + name.size();
        const auto [end_, status] = std::from_chars(first, last, n);
        if (status == std::errc() && end_ == last && n < std::numeric_limits<std::uint32_t>::max())
            numbers.push_back(n);
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

fs::path KeptAsideName(const fs::path& file, std::uint32_t n) {
    fs::path name = file;
    name += ".bad-" + std::to_string(n);
    return name;
}

// `file` with every symbolic link on it followed, so a linked store is read and written where it really is.
// A chain longer than the kernel follows is left as it is; opening it then fails with ELOOP.
fs::path FollowLinks(fs::path file) {
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(file, error))) return file;
        const fs::path target = fs::read_symlink(file, error);
        if (error) return file;
        file = target.is_absolute() ? target : file.parent_path() / target;
    }
    return file;
}

std::optional<int> ToInt(const json& value) {
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        if (n <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(n);
    } else if (value.is_number_integer()) {
        const auto n = value.get<std::int64_t>();
        if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) return static_cast<int>(n);
    }
    return std::nullopt;
}

// A number beyond a float's range is refused before it is narrowed (that conversion is undefined).
std::optional<float> ToFloat(const json& value) {
    if (!value.is_number()) return std::nullopt;
    const double d = value.get<double>();
    if (!(std::abs(d) <= static_cast<double>(std::numeric_limits<float>::max()))) return std::nullopt;
    return static_cast<float>(d);
}

std::optional<std::string> ToString(const json& value) {
    return value.is_string() ? std::optional<std::string>(value.get<std::string>()) : std::nullopt;
}

}  // namespace

KeyValueStore::KeyValueStore(std::filesystem::path file) : file_(std::move(file)), target_(FollowLinks(*file_)) {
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

int KeyValueStore::GetIntInRange(std::string_view key, int defaultValue, int min, int max) const {
    const int value = GetInt(key, defaultValue);
    if (value >= min && value <= max) return value;
    const int clamped = std::clamp(value, min, max);
    Log::Warning("KeyValueStore: key " + Quoted(key) + " holds " + std::to_string(value) + ", outside " +
                 std::to_string(min) + ".." + std::to_string(max) + "; read as " + std::to_string(clamped));
    return clamped;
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
    if (previous == type && map.find(key)->second == value && !unsaved_) {
        if (observer_) observer_(key);
        return;
    }
    if (!previous.empty() && previous != type) {
        Log::Warning("KeyValueStore: key " + Quoted(key) + " held " + std::string(previous) + " and now holds " +
                     std::string(type));
        Erase(key);
    }
    map.insert_or_assign(std::string(key), std::move(value));
    unsaved_ = true;
    if (holding_) {
        held_ = true;
        if (observer_) observer_(key);
        return;
    }
    if (Save() && observer_) observer_(key);
}

void KeyValueStore::WriteHeld() {
    holding_ = false;
    if (!held_) return;
    held_ = false;
    Save();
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
    const RegularFile::Result read = RegularFile::Read(target_, kMaxFileBytes);
    switch (read.status) {
        case RegularFile::Status::Missing:
            return;
        case RegularFile::Status::Read:
            break;
        case RegularFile::Status::TooLarge:
            KeepAside(read.problem);
            return;
        case RegularFile::Status::NotRegular:
        case RegularFile::Status::Unreadable:
            StopSaving(read.problem);
            return;
    }
    std::string problem;
    try {
        problem = Parse(read.text);
    } catch (const std::exception& e) {
        problem = e.what();
    }
    if (problem.empty()) return;
    ints_.clear();
    floats_.clear();
    strings_.clear();
    KeepAside(problem);
}

std::string KeyValueStore::Parse(const std::string& text) {
    const json document = JsonFile::Parse(text, "JSON");
    if (!document.is_object()) return "the top level is not a JSON object";
    const auto version = document.find("version");
    if (version == document.end()) return "\"version\" is missing";
    if (*version != kFormatVersion)
        return "\"version\" is " + JsonFile::Brief(*version) + ", expected " + std::to_string(kFormatVersion);
    for (const auto& [name, value] : document.items()) {
        if (name != "version" && name != "ints" && name != "floats" && name != "strings")
            return "unknown member " + Quoted(name);
    }
    for (const char* section : {"ints", "floats", "strings"}) {
        const auto entries = document.find(section);
        if (entries == document.end()) return Quoted(section) + " is missing";
        if (!entries->is_object()) return Quoted(section) + " is not a JSON object";
    }
    LoadSection(document["ints"], "ints", "a 32-bit integer", ints_, ToInt);
    LoadSection(document["floats"], "floats", "a finite number", floats_, ToFloat);
    LoadSection(document["strings"], "strings", "a string", strings_, ToString);
    return {};
}

// A key with a value of the wrong type, or already read from an earlier section, is dropped alone; the rest
// of the store is kept.
template <typename T, typename Convert>
void KeyValueStore::LoadSection(const json& entries, std::string_view section, std::string_view type, Map<T>& map,
                                Convert convert) {
    for (const auto& [key, value] : entries.items()) {
        const std::string where = Quoted(section) + "." + Quoted(key);
        std::string problem;
        if (HasKey(key)) {
            problem = "is already stored as " + std::string(TypeOf(key)) + ", which is kept";
        } else if (std::optional<T> converted = convert(value)) {
            map.emplace(key, std::move(*converted));
            continue;
        } else {
            problem = "is " + JsonFile::Brief(value) + ", not " + std::string(type) + "; the key reads as unset";
        }
        Log::Warning("KeyValueStore: " + file_->string() + ": " + where + " " + problem);
    }
}

// The file goes aside first and the warning after, so the next start never meets the same bad file; the
// problem quotes at most a short piece of the content.
void KeyValueStore::KeepAside(std::string_view problem) {
    const std::vector<std::uint32_t> kept = KeptAsideNumbers(target_);
    const fs::path aside = KeptAsideName(target_, kept.empty() ? 1 : kept.back() + 1);
    std::error_code error;
    fs::rename(target_, aside, error);
    if (error) {
        StopSaving(std::string(problem) + "; it could not be moved aside to " + aside.string() + " (" +
                   error.message() + ")");
        return;
    }
    // Only the newest few are kept, so a file that goes bad at every start does not fill the folder.
    for (std::size_t i = 0; i + kKeptBadFiles <= kept.size(); ++i) {
        std::error_code ignored;
        fs::remove(KeptAsideName(target_, kept[i]), ignored);
    }
    Log::Warning("KeyValueStore: cannot load " + file_->string() + ": " + std::string(problem) + "; kept it aside as " +
                 aside.string() + " and started with an empty store");
}

// The file is there but cannot be used: it is left untouched, and the game plays on with values kept in
// memory only, rather than replacing the progress it could not read.
void KeyValueStore::StopSaving(std::string_view problem) {
    saving_ = false;
    Log::Warning("KeyValueStore: cannot load " + file_->string() + ": " + std::string(problem) +
                 "; the file is left as it is and progress is not saved in this run");
}

std::string KeyValueStore::Serialize() const {
    json document = {
        {"version", kFormatVersion}, {"ints", json::object()}, {"floats", json::object()}, {"strings", json::object()}};
    for (const auto& [key, value] : ints_) document["ints"][key] = value;
    for (const auto& [key, value] : floats_) document["floats"][key] = value;
    for (const auto& [key, value] : strings_) document["strings"][key] = value;
    return document.dump(2) + "\n";
}

bool KeyValueStore::Save() {
    if (!file_) {
        unsaved_ = false;
        return true;
    }
    if (!saving_) {
        saveFailed_ = true;
        return false;
    }
    std::string problem;
    try {
        problem = WriteAtomically(target_, Serialize());
    } catch (const json::exception& encoding) {
        problem = encoding.what();
    }
    if (problem.empty()) {
        saveFailureSaid_ = false;
        unsaved_ = false;
        return true;
    }
    saveFailed_ = true;
    // Said once while saving keeps failing: a full disk would otherwise repeat it at every set.
    if (!saveFailureSaid_)
        Log::Warning("KeyValueStore: cannot save " + file_->string() + ": " + problem + "; values are kept in memory");
    saveFailureSaid_ = true;
    return false;
}

}  // namespace engine
