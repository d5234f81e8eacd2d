#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The dotted name of the field a visitor is at inside a component or asset, for messages and schemas:
// "hp", "stats.hp", "waves[2].count".
class FieldPath {
  public:
    // The field `name` of the record being visited.
    std::string Of(std::string_view name) const { return prefixes_.back() + std::string(name); }

    // Fields visited next belong to the record `name`.
    void EnterRecord(std::string_view name) { prefixes_.push_back(Of(name) + "."); }
    // Items visited next belong to the list of records `name`.
    void EnterList(std::string_view name) { prefixes_.push_back(Of(name)); }
    // Fields visited next belong to an item of the list entered last.
    void EnterItem(std::size_t index) { prefixes_.push_back(prefixes_.back() + Item(index) + "."); }
    // Fields visited next belong to every item of the list entered last ("waves[].count").
    void EnterEveryItem() { prefixes_.push_back(prefixes_.back() + "[]."); }
    void Leave() { prefixes_.pop_back(); }

    // A list position as names write it: "[2]".
    static std::string Item(std::size_t index) { return "[" + std::to_string(index) + "]"; }

  private:
    std::vector<std::string> prefixes_{""};
};

}  // namespace engine
