#pragma once

#include <memory>

namespace engine {

// Backend data attached to an engine object (GPU buffers, textures); freed with its owner.
class BackendResource {
  public:
    virtual ~BackendResource() = default;
};

// An off-screen image a camera can draw into: a colour buffer and a depth buffer of `width` x `height`, or the
// depth buffer alone (`depthOnly`). Created by game code; the renderer makes its GPU side on first use.
class RenderTexture {
  public:
    RenderTexture(int width, int height, int depthBits, bool depthOnly);
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    int depthBits() const { return depthBits_; }
    bool depthOnly() const { return depthOnly_; }

    BackendResource* backend() const { return backend_.get(); }
    void SetBackend(std::unique_ptr<BackendResource> backend) { backend_ = std::move(backend); }

  private:
    int width_;
    int height_;
    int depthBits_;
    bool depthOnly_;
    std::unique_ptr<BackendResource> backend_;
};

}  // namespace engine
