#pragma once

#include <string_view>

namespace engine {
class KeyValueStore;
}

// A number the game keeps in the store under one key, within [min, max]. A hand-edited value of another type
// or out of range is refused for that key alone: a warning names the key and the fallback is used.
class SavedInt {
  public:
    SavedInt(std::string_view key, int min, int max) : key_(key), min_(min), max_(max) {}

    // The stored int, or `fallback` when the key is missing or its value is refused.
    int Read(const engine::KeyValueStore& store, int fallback) const;
    // True when the key holds something that Read refuses.
    bool HoldsRefused(const engine::KeyValueStore& store) const;
    // Reads the key; a refused value is warned about and replaced in the store by `fallback`, so that it is
    // refused once. A missing key stays missing. Returns what Read then gives.
    int Mend(engine::KeyValueStore& store, int fallback) const;
    void Write(engine::KeyValueStore& store, int value) const;

    std::string_view key() const { return key_; }

  private:
    bool HoldsInt(const engine::KeyValueStore& store) const;

    std::string_view key_;
    int min_;
    int max_;
};
