#pragma once

#include <array>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/GlApi.h"
#include "engine/render/ImageRgba.h"
#include "engine/render/ScreenCover.h"
#include "engine/render/ShadowBands.h"
#include "engine/render/ShadowReach.h"
#include "engine/ui/UiAtlas.h"
#include "engine/ui/UiBuilder.h"

namespace engine {

class Frustum;
class GpuMesh;
class RenderTexture;
class Scene;
class ShaderProgram;
struct Input;

// Draws a scene with OpenGL into the framebuffer bound when Render is called: depth cameras into their
// textures, the shadow map, then opaque meshes, outlines seen where in view, sky, outlines seen through what
// stands in front (these need a stencil buffer), decals, special materials, transparent meshes, particles,
// trails, and the screen interface on top. Needs a current OpenGL 3.3 context for its whole life.
class Renderer {
  public:
    struct Stats {
        int drawCalls = 0;
        std::size_t instances = 0;        // gathered from the scene
        std::size_t drawnInstances = 0;   // of those and their outlines, the ones in the camera's view
        std::size_t shadowInstances = 0;  // drawn into the shadow map
        std::size_t particles = 0;
        std::size_t uiVertices = 0;
    };
    static constexpr int kShadowMapSize = 1024;  // [Units: texels per side]
    // Soft shadows filter four times as many shadow-map taps as fast ones; a software rasteriser starts fast.
    enum class ShadowQuality { Soft, Fast };

    // Throws std::runtime_error naming the shader or font that failed.
    explicit Renderer(const std::filesystem::path& fontFile);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Builds and draws one frame of `scene` at `width` x `height` pixels.
    void Render(Scene& scene, const Input& input, int width, int height);
    // The pixels of the bound framebuffer, rows from the top.
    static ImageRgba ReadPixels(int width, int height);

    ShadowQuality shadowQuality() const { return shadowQuality_; }
    void SetShadowQuality(ShadowQuality quality);

    const Stats& stats() const { return stats_; }
    const DrawList& drawList() const { return list_; }
    const UiAtlas& atlas() const { return atlas_; }

  private:
    struct DepthTarget;

    GLuint TextureFor(const std::string& name);
    const GpuMesh* MeshFor(const std::string& name);
    void Upload(GLuint buffer, const void* data, std::size_t bytes);
    // Draws the instances whose bounds reach into `view` (outlines widened by their width) and whose radius is
    // below `belowRadius`; returns how many.
    std::size_t DrawVisible(const GpuMesh& mesh, const std::vector<DrawList::Instance>& instances, const Frustum& view,
                            bool outlines, float belowRadius = std::numeric_limits<float>::infinity());
    // The batches, opaque or `transparent`, each with its mesh shader; returns how many instances were drawn.
    std::size_t DrawBatches(const std::vector<DrawList::Batch>& batches, const Frustum& view, bool transparent);
    // The frame's opaque shadow casters into a depth target, with the program in use, each by its shape's shadow
    // shape and, when `banded`, the wide level boxes as bands_ has them; returns how many instances were drawn.
    std::size_t DrawCasters(const Frustum& view, bool banded);
    // How a mesh program lights: the colour as it is, lit with the shadow read, or lit where no shadow falls.
    enum class Shading { Unlit, Lit, LitUnshadowed };
    ShaderProgram& MeshShader(const DrawList::Batch& batch, Shading lit);
    // The casters' bounding spheres for this frame's shadow reach; each opaque batch's first caster number.
    void GatherShadowCasters();
    // Draws the visible instances of an opaque lit batch: the wide ones (floors, water) tile by tile, with the
    // shadow read only where a shadow may fall, the rest as usual. Returns how many were drawn.
    std::size_t DrawReceivers(const DrawList::Batch& batch, std::size_t batchIndex, const GpuMesh& mesh,
                              const Frustum& view);
    void DrawByReach(const GpuMesh& mesh, const DrawList::Instance& instance, std::size_t self,
                     const std::vector<char>& hidden, ShaderProgram& shadowed, ShaderProgram& unshadowed);
    // Marks the screen tiles where a wide plane of batch `batchIndex` lies wholly behind the top of a wide box
    // or plane of an earlier batch (the sea under the floor), into hidden_; empty for any other receiver.
    void MarkHiddenTiles(const DrawList::Batch& batch, std::size_t batchIndex, const GpuMesh& mesh,
                         const DrawList::Instance& instance);
    bool TileHidden(const ScreenCover& receiver, std::size_t batchIndex, int column, int row) const;
    void DrawDepthCameras();
    // The lowest point of any mesh the camera may see: everything that reads the shadow map is one.
    float LowestSeen();
    void DrawShadowMap();
    // Whether a wide opaque box or plane hides the whole screen, so the sky drawn behind it would show nowhere.
    bool SkyHidden();
    void DrawSky();
    void SortOpaqueBySize();
    void DrawOpaque();
    // Outlines that show only where the object is in view: their hulls under the ordinary depth test.
    void DrawVisibleOutlines();
    // Outlines that also, or only, show where something stands in front of the object.
    void DrawMaskedOutlines();
    void DrawOutlineBatches(const std::vector<DrawList::Batch>& batches, float push);
    bool HasStencil(GLint framebuffer);
    void DrawSpecials();
    void DrawParticles();
    void DrawTriangles(const std::vector<DrawList::Vertex>& vertices, const glm::mat4& viewProj, GLuint texture);
    void DrawInterface(const Scene& scene, const Input& input, int width, int height);
    void SetFrameUniforms(ShaderProgram& shader);
    void SetMeshFrameUniforms();

    UiAtlas atlas_;
    FrameBuilder frames_;
    UiBuilder ui_;
    DrawList list_;
    std::vector<UiBuilder::Vertex> uiVertices_;
    std::vector<DrawList::Vertex> scratch_;
    std::vector<DrawList::Instance> visible_;
    std::vector<float> sizes_;  // scratch of SortOpaqueBySize
    std::vector<std::size_t> order_;
    std::vector<DrawList::Batch> sorted_;
    ShadowReach reach_;
    ShadowBands bands_;
    std::vector<std::size_t> firstCaster_;  // per batch, its first instance's caster number
    // The wide opaque boxes and planes of this frame, by batch in drawing order, and a receiver's hidden tiles.
    struct Cover {
        std::size_t batch;
        ScreenCover cover;
    };
    std::vector<Cover> covers_;
    std::vector<char> hidden_;
    Stats stats_;
    ShadowQuality shadowQuality_ = ShadowQuality::Soft;
    glm::mat4 viewProj_{1.0f};
    int width_ = 1;
    int height_ = 1;
    bool stencil_ = false;  // the target framebuffer has a stencil buffer
    bool warnedNoStencil_ = false;

    // Mesh programs by surface (plain, textured, checker, grid) * 3 + shading.
    std::array<std::unique_ptr<ShaderProgram>, 12> meshShaders_;
    std::unique_ptr<ShaderProgram> depth_, outline_, viewCone_, particle_, colored_, sky_;
    GLuint instanceBuffer_ = 0;
    GLuint particleBuffer_ = 0;
    GLuint particleVao_ = 0;
    GLuint quadBuffer_ = 0;
    GLuint triangleBuffer_ = 0;
    GLuint triangleVao_ = 0;
    GLuint skyVao_ = 0;
    GLuint skyBuffer_ = 0;
    GLuint shadowFbo_ = 0;
    GLuint shadowTexture_ = 0;
    GLuint atlasTexture_ = 0;
    std::map<std::string, GLuint> textures_;
    std::map<std::string, std::unique_ptr<GpuMesh>> meshes_;
};

}  // namespace engine
