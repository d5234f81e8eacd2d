#include "game/pickups/SavedInt.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/KeyValueStore.h"

// The store answers a get of another type with the default: a key that gives back both of two different
// defaults holds no int.
bool SavedInt::HoldsInt(const engine::KeyValueStore& store) const {
    return store.GetInt(key_, 0) != 0 || store.GetInt(key_, 1) != 1;
}

bool SavedInt::HoldsRefused(const engine::KeyValueStore& store) const {
    if (!store.HasKey(key_)) return false;
    if (!HoldsInt(store)) return true;
    const int value = store.GetInt(key_);
    return value < min_ || value > max_;
}

// Read every frame by the gold counter and every step by the hat buyer: each question is asked of the store
// once.
int SavedInt::Read(const engine::KeyValueStore& store, int fallback) const {
    if (!store.HasKey(key_) || !HoldsInt(store)) return fallback;
    const int value = store.GetInt(key_);
    return value < min_ || value > max_ ? fallback : value;
}

int SavedInt::Mend(engine::KeyValueStore& store, int fallback) const {
    if (!HoldsRefused(store)) return Read(store, fallback);
    const std::string problem = HoldsInt(store) ? "holds " + std::to_string(store.GetInt(key_)) + ", outside " +
                                                      std::to_string(min_) + ".." + std::to_string(max_)
                                                : std::string("does not hold an int");
    engine::Log::Warning("saved progress: key \"" + std::string(key_) + "\" " + problem + "; using " +
                         std::to_string(fallback));
    store.SetInt(key_, fallback);
    return fallback;
}

void SavedInt::Write(engine::KeyValueStore& store, int value) const {
    store.SetInt(key_, value);
}
