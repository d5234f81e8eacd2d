#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/render/RegisterRenderComponents.h"
#include "game/util/RegisterUtil.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/SceneFixture.h"

namespace test {

// A scene of one object "Thing" carrying the components given (a JSON list), at the local pose given.
class UtilFixture : public ::testing::Test {
  protected:
    UtilFixture() {
        engine::RegisterRenderComponents();
        RegisterUtilComponents();
    }

    engine::SceneObject& LoadThing(const std::string& components, const std::string& pose = "") {
        scenes.Load(R"({"objects": [{"name": "Thing", )" + pose + R"("components": )" + components + "}]}");
        return scenes.Find("Thing");
    }
    void Frames(int n) { test::StepFrames(scenes.runtime(), n); }

    SceneFixture scenes;
};

}  // namespace test
