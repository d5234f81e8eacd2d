#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/Game.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/data/FieldDumper.h"
#include "engine/data/JsonFieldReader.h"
#include "engine/data/ProblemList.h"

namespace {

// Every class's defaults, written out as a file would hold them and read back, are within the limits its
// fields declare: a limit that refuses its own default is a wrong limit (or a wrong default).
template <class T>
std::vector<std::string> DefaultsReadBack(T& made, T& fresh, const std::string& name) {
    engine::FieldDumper dumper;
    made.Fields(dumper);
    engine::ProblemList problems(name);
    engine::JsonFieldReader reader(dumper.result(), "", name, problems);
    fresh.Fields(reader);
    reader.Finish();
    return problems.items();
}

TEST(ComponentDefaultsTest, EveryRegisteredClassKeepsItsDefaultsWithinItsLimits) {
    app::Game::RegisterComponents();
    const engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    for (const std::string& name : registry.ComponentNames()) {
        auto made = registry.CreateComponent(name), fresh = registry.CreateComponent(name);
        EXPECT_THAT(DefaultsReadBack(*made, *fresh, name), ::testing::IsEmpty());
    }
    for (const std::string& name : registry.AssetNames()) {
        auto made = registry.CreateAsset(name), fresh = registry.CreateAsset(name);
        EXPECT_THAT(DefaultsReadBack(*made, *fresh, name), ::testing::IsEmpty());
    }
}

}  // namespace
