#pragma once

#include <memory>
#include <string>

#include "engine/render/GlApi.h"
#include "engine/render/ImageRgba.h"

namespace engine {

// An OpenGL 3.3 core context with no window (EGL on Mesa's surfaceless platform, falling back to the default
// display), drawing into its own framebuffer of a fixed size. For headless screenshots and tests.
class OffscreenContext {
  public:
    // Null, with the reason in `why`, when no context can be made on this machine.
    static std::unique_ptr<OffscreenContext> Create(int width, int height, std::string* why = nullptr);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // Binds the context's framebuffer as the draw target.
    void Bind() const;
    ImageRgba ReadPixels() const;

  private:
    OffscreenContext() = default;
    bool MakeFramebuffer();

    void* display_ = nullptr;
    void* context_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    GLuint fbo_ = 0;
    GLuint color_ = 0;
    GLuint depth_ = 0;
};

}  // namespace engine
