#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/OffscreenContext.h"
#include "engine/render/Renderer.h"

namespace test {

// An off-screen GL context and a renderer for drawing tests; tests call Skip() first and skip cleanly when
// the machine has no GL.
struct GlTestContext {
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 360;

    // Empty on success, else why no context could be made.
    std::string Open() {
        std::string why;
        context = engine::OffscreenContext::Create(kWidth, kHeight, &why);
        if (!context) return why;
        renderer = std::make_unique<engine::Renderer>(std::filesystem::path(STICKBLAST_TEST_DIR) / ".." / "assets" /
                                                      "fonts" / "DejaVuSans-Bold.ttf");
        return {};
    }

    std::unique_ptr<engine::OffscreenContext> context;
    std::unique_ptr<engine::Renderer> renderer;
};

}  // namespace test
