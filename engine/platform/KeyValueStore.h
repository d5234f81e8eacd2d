#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Named values that survive closing the game: 32-bit ints, floats and strings under case-sensitive keys.
//
// Each key holds one value of one type. A set of another type replaces the key's old value (with a warning),
// and a get of a type the key does not hold returns the default.
//
// A store made with a file loads it at construction and rewrites it atomically at every set that changes it:
// the new content goes to "<file>.tmp", is synced, renamed over the file, and the folder is synced, so a crash
// leaves the old or the new file. A set of the value the file already holds writes nothing. Between
// HoldWrites() and WriteHeld() (a frame) sets are written once, at WriteHeld(). A symbolic link is followed: the file
// it points at is read and replaced, the link stays. The file is JSON:
// {"version":1,"ints":{...},"floats":{...},"strings":{...}}.
//
// What a bad file does, each with a warning naming the file:
// - malformed JSON, another shape or version, nesting too deep, too large: moved aside to
//   "<file>.bad-<N>" (N one more than the highest kept; only the newest three are kept), store starts empty;
// - one key of the wrong type, or a key in two sections: that key alone reads as unset, the others load;
// - not a regular file (a folder, FIFO, device) or not readable (permission): refused without blocking and
//   left as it is; the store starts empty and saves nothing in this run, so the progress is not replaced.
// A failed write is logged once (until a write succeeds again) and the value is still kept in memory.
class KeyValueStore {
  public:
    // Told the key after each set that was stored (for a file store: once the file was replaced, or holds the
    // value already). A set made while writes are held is told at once; if the write at WriteHeld() then
    // fails, saveFailed() says so.
    using WriteObserver = std::function<void(std::string_view key)>;

    // A store in memory only, written nowhere.
    KeyValueStore() = default;
    explicit KeyValueStore(std::filesystem::path file);

    int GetInt(std::string_view key, int defaultValue = 0) const;
    // GetInt held to min..max: a stored value outside is clamped, with a warning naming the key.
    int GetIntInRange(std::string_view key, int defaultValue, int min, int max) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    bool HasKey(std::string_view key) const;

    void SetInt(std::string_view key, int value);
    // JSON has no NaN or infinity: a non-finite value is refused with a warning and the key is left as it
    // was.
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    // Keeps the sets from now on in memory until WriteHeld(), which writes them all in one atomic write: a
    // crash meanwhile loses only those sets.
    void HoldWrites() { holding_ = true; }
    // Writes the sets held since HoldWrites(), if any, and writes each later set at once again.
    void WriteHeld();

    // True once a set of this run did not reach the file (a failed write, or a file the store would not
    // replace): the caller can tell the player that progress was not saved.
    bool saveFailed() const { return saveFailed_; }

    void SetWriteObserver(WriteObserver observer) { observer_ = std::move(observer); }
    const std::optional<std::filesystem::path>& file() const { return file_; }

  private:
    template <typename T>
    using Map = std::map<std::string, T, std::less<>>;

    template <typename T>
    static T Find(const Map<T>& map, std::string_view key, T defaultValue);
    template <typename T>
    void Set(Map<T>& map, std::string_view type, std::string_view key, T value);
    template <typename T, typename Convert>
    void LoadSection(const nlohmann::json& entries, std::string_view section, std::string_view type, Map<T>& map,
                     Convert convert);

    // The type a key holds, with its article ("an int"), or "" when it holds nothing.
    std::string_view TypeOf(std::string_view key) const;
    void Erase(std::string_view key);
    void Load();
    // Reads the document into the maps; returns what makes the whole file unusable, or "".
    std::string Parse(const std::string& text);
    void KeepAside(std::string_view problem);
    void StopSaving(std::string_view problem);
    std::string Serialize() const;
    bool Save();

    std::optional<std::filesystem::path> file_;
    std::filesystem::path target_;  // file_ with symbolic links followed
    bool saving_ = true;
    bool saveFailureSaid_ = false;
    bool saveFailed_ = false;
    bool holding_ = false;
    bool held_ = false;     // a set was made while holding and is not written yet
    bool unsaved_ = false;  // the memory holds a value the file does not (a held set, a failed write)
    Map<int> ints_;
    Map<float> floats_;
    Map<std::string> strings_;
    WriteObserver observer_;
};

}  // namespace engine
