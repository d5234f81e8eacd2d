/*
 * Turns a scene into the OpenGL calls of one frame. Render has frames_ fill list_, which the later
 * passes read, and sorts its opaque batches before batch indices are stored. Depth cameras and the
 * shadow map are drawn first, into their own framebuffers; the caller's framebuffer then takes
 * opaque meshes, visible outlines, sky, masked outlines, blended layers and the interface, in that
 * order. Meshes and textures are built on first use and kept by name. Mesh draws share one
 * instance buffer, refilled before use, and the passes depend on the depth, culling and blend
 * state that Render sets and they put back.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/Material.h"
#include "engine/render/MeshData.h"
#include "engine/render/Outline.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ScreenCover.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/TextureArt.h"

namespace engine {
namespace {

// While a buffer is bound, glVertexAttribPointer reads its last argument as a byte offset into
// that buffer, although its type is a pointer.
const void* Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

// Writes to the texture bound to GL_TEXTURE_2D on the active unit, so the caller must bind it
// first.
void UploadLevel(int level, const ImageRgba& image) {
    glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, image.width(), image.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.bytes().data());
}

// The mipmap levels are filtered here rather than by glGenerateMipmap: a software rasteriser compiles a blit
// shader for that on its first use, which cost more than the whole chain takes on the CPU.
void UploadMipmaps(const ImageRgba& image) {
    ImageRgba level = image;
    // Level 0 is already uploaded by MakeTexture, so the chain starts at 1. It has to run until
    // both sides are 1, because a mipmapping filter treats a texture with missing levels as
    // incomplete and does not sample it properly.
    for (int i = 1; level.width() > 1 || level.height() > 1; ++i) {
        level = level.HalfSize();
        UploadLevel(i, level);
    }
}

// Leaves the new texture bound on the active unit, which UploadLevel and UploadMipmaps rely on.
// The caller owns the returned name and must delete it.
GLuint MakeTexture(const ImageRgba& image, bool mipmaps) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    UploadLevel(0, image);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    // Mipmapped textures repeat, so uv values beyond 1 tile the pattern. The others, the atlas and
    // colour targets, clamp, so linear filtering at an edge does not blend in the opposite side.
    const GLint wrap = mipmaps ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    if (mipmaps) UploadMipmaps(image);
    return t;
}

// A map read by comparison (the shadow map) keeps 32-bit float depths: a software rasteriser writes and
// compares them without packing them into 24 bits.
GLuint MakeDepthTexture(int width, int height, bool compare) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    const GLint format = compare ? GL_DEPTH_COMPONENT32F : GL_DEPTH_COMPONENT24;
    const GLenum type = compare ? GL_FLOAT : GL_UNSIGNED_INT;
    glTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, GL_DEPTH_COMPONENT, type, nullptr);
    // With comparison on, linear filtering blends the results of neighbouring comparisons, which
    // softens shadow edges. Plain depth textures use nearest, since a blend of two depths belongs
    // to neither surface.
    const GLint filter = compare ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (compare) {
        // Sampling now returns the outcome of a test instead of a depth: 1 where the reference is
        // less than or equal to the stored depth, meaning nothing nearer to the light was drawn
        // there.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    }
    return t;
}

// Instances whose bounds reach this far are drawn tile by tile, the shadow read only where a shadow may fall:
// few, and together most of the screen. [Units: world units]
constexpr float kWideReceiver = 5.0f;
// How much nearer (-1 to 1) a top face must be than a plane behind it to count as hiding it: far above the
// rasteriser's rounding of depths.
constexpr float kHiddenDepthMargin = 1e-4f;

// The world-aligned box around the instance of `mesh` drawn with `m`: its lowest and highest corners.
std::pair<glm::vec3, glm::vec3> WorldBox(const GpuMesh& mesh, const glm::mat4& m) {
    // The extremes start inverted, so the first corner replaces both.
    glm::vec3 lowest(1e30f), highest(-1e30f);
    // The bits of corner choose a side per axis: corner 5 is binary 101, giving highest x, lowest
    // y and highest z. All eight are transformed because under rotation a different corner may
    // become the extreme one.
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 local((corner & 1) ? mesh.boundsMax().x : mesh.boundsMin().x,
                              (corner & 2) ? mesh.boundsMax().y : mesh.boundsMin().y,
                              (corner & 4) ? mesh.boundsMax().z : mesh.boundsMin().z);
        const glm::vec3 world(m * glm::vec4(local, 1.0f));
        lowest = glm::min(lowest, world);
        highest = glm::max(highest, world);
    }
    return {lowest, highest};
}

// Mesa's CPU rasterisers and SwiftShader shade every pixel on the CPU.
bool IsSoftwareRasteriser() {
    // glGetString can return null on failure; the name is then treated as empty and matches no
    // software rasteriser.
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string renderer = name ? name : "";
    for (const char* software : {"llvmpipe", "softpipe", "SwiftShader"})
        if (renderer.find(software) != std::string::npos) return true;
    return false;
}

// The radius of a sphere around the instance of `mesh` drawn with `m`.
float WorldRadius(const GpuMesh& mesh, const glm::mat4& m) {
    // The columns of m hold the scaled axes, so the longest one gives the largest stretch: a mesh
    // radius of 0.5 scaled by 1, 2 and 3 gives 1.5. Callers place the sphere at the translation
    // column, m[3].
    return mesh.radius() *
           std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
}

// Half of a view angle of `degrees`, in radians: 0 to pi / 2, an angle that is not a number taking in all
// that is in front.
float HalfAngle(float degrees) {
    // Not-a-number fails both comparisons and so ends at 90 degrees. Otherwise 90 gives 45
    // degrees, 270 is capped to 180 and gives 90, and a negative angle gives 0; the result is in
    // radians.
    return degrees >= 0.0f ? glm::radians(std::min(degrees, 180.0f) * 0.5f)
                           : (degrees < 0.0f ? 0.0f : glm::radians(90.0f));
}

// Its tangent: a cone of 180 degrees takes in all that is in front of it.
float HalfAngleTan(float half) {
    // Near 90 degrees the tangent grows without bound and can turn negative once pi / 2 is rounded
    // to a float, so a huge positive number takes its place.
    return half < glm::radians(89.999f) ? std::tan(half) : 1e30f;
}

// The vertex array of coloured, textured triangles: position, uv, colour.
void SetTriangleLayout() {
    using V = DrawList::Vertex;
    // The vertex array and the vertex buffer must both be bound before the call: the pointers are
    // stored in the former and remember the latter.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(V), Offset(offsetof(V, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(V), Offset(offsetof(V, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(V), Offset(offsetof(V, color)));
}

// How a mesh's texture is drawn: the patterns the mesh shader computes per pixel are not read from a texture.
ShaderSources::MeshVariant::Surface SurfaceOf(const std::string& texture) {
    using Surface = ShaderSources::MeshVariant::Surface;
    // The result picks the shader in MeshShader, and tells DrawBatches whether a texture has to be
    // bound at all: it does so for Textured alone.
    if (texture.empty()) return Surface::Plain;
    if (texture == TextureArt::CheckerLook::kName) return Surface::Checker;
    if (texture == TextureArt::GridLook::kName) return Surface::Grid;
    return Surface::Textured;
}

}  // namespace

// A render texture's GPU side: a framebuffer with a depth texture, and a colour texture unless depth-only.
struct Renderer::DepthTarget : BackendResource {
    // Leaves its framebuffer bound. That is harmless to DrawDepthCameras, which binds the target
    // again before drawing, and Render later goes back to the caller's framebuffer.
    DepthTarget(const RenderTexture& t) {
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        depth = MakeDepthTexture(t.width(), t.height(), false);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth, 0);
        if (!t.depthOnly()) {
            color = MakeTexture(ImageRgba(t.width(), t.height()), false);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
        } else {
            // In OpenGL 3.3 a framebuffer whose draw buffer names a missing colour attachment is
            // incomplete, so the draw buffer is switched off. The setting is stored in the
            // framebuffer object and need not be repeated.
            const GLenum none = GL_NONE;
            glDrawBuffers(1, &none);
        }
    }
    ~DepthTarget() override {
        glDeleteTextures(1, &depth);
        if (color) glDeleteTextures(1, &color);
        glDeleteFramebuffers(1, &fbo);
    }
    GLuint fbo = 0, depth = 0, color = 0;
};

// Needs a current OpenGL context. Vertex arrays for particles, loose triangles and the sky are set
// up once here; later passes refill the buffers behind them without touching the layouts.
Renderer::Renderer(const std::filesystem::path& fontFile) : atlas_(fontFile), frames_(atlas_), ui_(atlas_) {
    using S = ShaderSources;
    // This first call compiles the mesh shaders whichever quality is chosen, because meshShaders_
    // is still empty.
    SetShadowQuality(IsSoftwareRasteriser() ? ShadowQuality::Fast : ShadowQuality::Soft);
    depth_ = std::make_unique<ShaderProgram>("depth", S::DepthVertex(), S::DepthFragment());
    outline_ = std::make_unique<ShaderProgram>("outline", S::OutlineVertex(), S::FlatFragment());
    viewCone_ = std::make_unique<ShaderProgram>("viewCone", S::ViewConeVertex(), S::ViewConeFragment());
    particle_ = std::make_unique<ShaderProgram>("particle", S::ParticleVertex(), S::TexturedFragment());
    colored_ = std::make_unique<ShaderProgram>("colored", S::ColoredVertex(), S::TexturedFragment());
    sky_ = std::make_unique<ShaderProgram>("sky", S::SkyVertex(), S::SkyFragment());

    // The instance buffer has to exist before the first MeshFor, which hands its name to the
    // GpuMesh it creates.
    glGenBuffers(1, &instanceBuffer_);
    glGenBuffers(1, &particleBuffer_);
    glGenBuffers(1, &triangleBuffer_);
    glGenBuffers(1, &quadBuffer_);
    glGenBuffers(1, &skyBuffer_);

    // Two triangles form a unit square centred on zero, shared by all particles; it is drawn with
    // six vertices per instance.
    const float quad[] = {-0.5f, -0.5f, 0, 0.5f, -0.5f, 0, 0.5f,  0.5f, 0,
                          -0.5f, -0.5f, 0, 0.5f, 0.5f,  0, -0.5f, 0.5f, 0};
    glGenVertexArrays(1, &particleVao_);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
    using P = DrawList::Particle;
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, sizeof(P), Offset(offsetof(P, centreSize)));
    // A divisor of 1 moves the attribute on once per particle instead of once per vertex, so the
    // six corners share one centre, size and colour.
    glVertexAttribDivisor(4, 1);
    glEnableVertexAttribArray(8);
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(P), Offset(offsetof(P, color)));
    glVertexAttribDivisor(8, 1);

    glGenVertexArrays(1, &triangleVao_);
    glBindVertexArray(triangleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, triangleBuffer_);
    SetTriangleLayout();

    const float sky[] = {-1, -1, 0, 1, -1, 0, 1, 1, 0, -1, -1, 0, 1, 1, 0, -1, 1, 0};
    glGenVertexArrays(1, &skyVao_);
    glBindVertexArray(skyVao_);
    glBindBuffer(GL_ARRAY_BUFFER, skyBuffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof sky, sky, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
    glBindVertexArray(0);

    shadowTexture_ = MakeDepthTexture(kShadowMapSize, kShadowMapSize, true);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    // The shadow framebuffer has depth alone, so its colour output is turned off to make it
    // complete.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    atlasTexture_ = MakeTexture(atlas_.image(), false);
    // OpenGL keeps an error until it is asked for, so this one check covers the calls above, and
    // would also report an error left pending from before the constructor.
    if (glGetError() != GL_NO_ERROR) throw std::runtime_error("renderer: OpenGL set-up failed");
}

// The context that made these objects must still be current. Meshes go first, as they were built
// on the instance buffer deleted below; the counts 5 and 3 must match the arrays beside them.
Renderer::~Renderer() {
    meshes_.clear();
    for (const auto& [name, t] : textures_) glDeleteTextures(1, &t);
    glDeleteTextures(1, &atlasTexture_);
    glDeleteTextures(1, &shadowTexture_);
    glDeleteFramebuffers(1, &shadowFbo_);
    const GLuint buffers[] = {instanceBuffer_, particleBuffer_, triangleBuffer_, quadBuffer_, skyBuffer_};
    glDeleteBuffers(5, buffers);
    const GLuint arrays[] = {particleVao_, triangleVao_, skyVao_};
    glDeleteVertexArrays(3, arrays);
}

// Rebuilds the whole table of mesh shaders when the quality changes. The new programs hold no
// uniform values yet, but SetMeshFrameUniforms sets them each time DrawOpaque runs, before the
// meshes are drawn.
void Renderer::SetShadowQuality(ShadowQuality quality) {
    if (meshShaders_[0] && quality == shadowQuality_) return;
    using S = ShaderSources;
    static constexpr std::array<std::string_view, 4> kSurfaceNames = {"", "Textured", "Checker", "Grid"};
    static constexpr std::array<std::string_view, 3> kShadingNames = {"", "Lit", "LitUnshadowed"};
    for (std::size_t i = 0; i < meshShaders_.size(); ++i) {
        // The table is laid out as surface * 3 + shading: i = 7 gives surface 2 and shading 1,
        // named "meshCheckerLit". MeshShader uses the same formula, and the two name tables follow
        // the order of the enums, so these must change together.
        const auto shading = static_cast<Shading>(i % 3);
        const S::MeshVariant variant{static_cast<S::MeshVariant::Surface>(i / 3), shading != Shading::Unlit,
                                     quality == ShadowQuality::Fast, shading == Shading::Lit};
        const std::string name = "mesh" + std::string(kSurfaceNames[i / 3]) + std::string(kShadingNames[i % 3]);
        meshShaders_[i] = std::make_unique<ShaderProgram>(name, S::MeshVertex(variant), S::MeshFragment(variant));
    }
    shadowQuality_ = quality;
}

ShaderProgram& Renderer::MeshShader(const DrawList::Batch& batch, Shading shading) {
    // An unlit batch overrides the shading asked for, so callers need not check. A grid texture
    // with LitUnshadowed otherwise lands on 3 * 3 + 2 = 11, the last entry.
    if (batch.unlit) shading = Shading::Unlit;
    return *meshShaders_[static_cast<std::size_t>(SurfaceOf(batch.texture)) * 3 + static_cast<std::size_t>(shading)];
}

GLuint Renderer::TextureFor(const std::string& name) {
    const auto it = textures_.find(name);
    if (it != textures_.end()) return it->second;
    // The result is stored even for an unknown name, so the warning appears once per name and not
    // once per frame. An empty name means no texture was wanted and is not warned about.
    if (!name.empty() && !TextureArt::IsKnown(name))
        Log::Warning("renderer: no procedural texture named \"" + name + "\"; drawing it plain");
    const GLuint t = MakeTexture(TextureArt::Make(name), true);
    textures_.emplace(name, t);
    return t;
}

// Does not return null: an unknown name warns once and is stored as an empty mesh, which drawing
// code detects with empty(). The pointer stays valid until the renderer is destroyed, since the
// mesh is held by unique_ptr and entries are not removed earlier.
const GpuMesh* Renderer::MeshFor(const std::string& name) {
    const auto it = meshes_.find(name);
    if (it != meshes_.end()) return it->second.get();
    const MeshData data = MeshData::Named(name);
    if (data.indices.empty()) Log::Warning("renderer: no mesh named \"" + name + "\"; it is not drawn");
    auto& slot = meshes_[name];
    slot = std::make_unique<GpuMesh>(data, instanceBuffer_);
    return slot.get();
}

void Renderer::Upload(GLuint buffer, const void* data, std::size_t bytes) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // glBufferData replaces the buffer's whole storage, so earlier draws still get the data they
    // were issued with. That lets one buffer serve many draws in the same frame.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), data, GL_STREAM_DRAW);
}

// The program must be in use, as SetMeshFrameUniforms makes sure. Units 0 and 1 have to match the
// units where DrawBatches binds the surface texture and DrawOpaque the shadow map.
void Renderer::SetFrameUniforms(ShaderProgram& s) {
    s.Set("uViewProj", viewProj_);
    s.Set("uLightViewProj", list_.lightViewProj);
    s.Set("uLightDir", list_.lightDirection);
    s.Set("uLightColor", list_.lightColor);
    s.Set("uSky", list_.skyColor);
    s.Set("uGround", list_.groundColor);
    s.Set("uEye", list_.eye);
    s.Set("uShadowStrength", list_.shadows ? list_.shadowStrength : 0.0f);
    s.Set("uShadowTexel", 1.0f / kShadowMapSize);
    s.Set("uTexture", 0);
    s.Set("uShadowMap", 1);
}

// Collects the instances whose bounding spheres touch the view into visible_ and draws them with
// one call, returning how many there were. The caller chooses the shader beforehand. DrawReceivers
// uses belowRadius to leave out the wide instances it has already drawn itself.
std::size_t Renderer::DrawVisible(const GpuMesh& mesh, const std::vector<DrawList::Instance>& instances,
                                  const Frustum& view, bool outlines, float belowRadius) {
    visible_.clear();
    for (const DrawList::Instance& i : instances) {
        const float radius = WorldRadius(mesh, i.model);
        // In outline batches uv.x widens the sphere, so an object just outside the view is kept
        // while its pushed-out rim may still show.
        if (radius < belowRadius && view.Intersects(glm::vec3(i.model[3]), radius + (outlines ? i.uv.x : 0.0f)))
            visible_.push_back(i);
    }
    if (visible_.empty()) return 0;
    Upload(instanceBuffer_, visible_.data(), visible_.size() * sizeof(DrawList::Instance));
    mesh.DrawInstanced(static_cast<GLsizei>(visible_.size()));
    ++stats_.drawCalls;
    return visible_.size();
}

// Runs twice a frame over the same list, once for opaque and once for transparent batches. The
// index i must count skipped batches too, because DrawReceivers uses it to look up firstCaster_
// and compare with covers_, both numbered by position in list_.batches.
std::size_t Renderer::DrawBatches(const std::vector<DrawList::Batch>& batches, const Frustum& view, bool transparent) {
    std::size_t drawn = 0;
    // Without shadows the map is clear and every read comes out lit.
    const Shading lit = list_.shadows ? Shading::Lit : Shading::LitUnshadowed;
    for (std::size_t i = 0; i < batches.size(); ++i) {
        const DrawList::Batch& b = batches[i];
        if (b.instances.empty() || b.transparent != transparent) continue;
        const GpuMesh* mesh = MeshFor(b.mesh);
        if (mesh->empty()) continue;
        if (SurfaceOf(b.texture) == ShaderSources::MeshVariant::Surface::Textured) {
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, TextureFor(b.texture));
        }
        // Lit, opaque, convex meshes are split so that large ones read the shadow map only where a
        // shadow may fall. The rest take the plain path, with the unshadowed shader when the frame
        // has no shadows.
        if (!transparent && !b.unlit && lit == Shading::Lit && MeshData::IsConvex(b.mesh)) {
            drawn += DrawReceivers(b, i, *mesh, view);
            continue;
        }
        MeshShader(b, lit).Use();
        drawn += DrawVisible(*mesh, b.instances, view, false);
    }
    return drawn;
}

// Draws casters into whichever depth target is bound, with depth_ in use and its matrix set.
// Banding is requested by the shadow map pass alone, after bands_.Begin; depth cameras draw
// earlier in the frame, before bands_ is ready.
std::size_t Renderer::DrawCasters(const Frustum& view, bool banded) {
    std::size_t drawn = 0;
    for (const DrawList::Batch& b : list_.batches) {
        // Emptiness is tested on the mesh that is named, before its shadow shape replaces it, so
        // an unknown name casts nothing.
        if (b.instances.empty() || b.transparent || !b.castShadows || MeshFor(b.mesh)->empty()) continue;
        const GpuMesh& mesh = *MeshFor(std::string(MeshData::ShadowShapeOf(b.mesh)));
        const bool bands = banded && MeshData::BoxFillOf(b.mesh) == MeshData::BoxFill::Solid;
        drawn += DrawVisible(
            mesh,
            bands ? bands_.For(b.instances, mesh.boundsMin(), mesh.boundsMax(), 2.0f * kWideReceiver) : b.instances,
            view, false);
    }
    return drawn;
}

// Prepares what DrawReceivers looks up: the casters in reach_, the number of each batch's first
// caster, and the wide surfaces that may hide others. It must follow SortOpaqueBySize, because it
// stores batch positions.
void Renderer::GatherShadowCasters() {
    reach_.Begin(viewProj_, list_.lightDirection, width_, height_);
    firstCaster_.clear();
    covers_.clear();
    std::size_t casters = 0;
    for (std::size_t index = 0; index < list_.batches.size(); ++index) {
        const DrawList::Batch& b = list_.batches[index];
        // Casters are numbered in the order they are added. If batch 0 casts with 3 instances,
        // batch 1 casts none and batch 2 casts with 2, the entries are 0, 3 and 3, and the second
        // instance of batch 2 is caster 4. Non-casting batches still need an entry to keep the
        // indices aligned.
        firstCaster_.push_back(casters);
        if (b.transparent) continue;
        const GpuMesh& mesh = *MeshFor(b.mesh);
        const MeshData::BoxFill fill = MeshData::BoxFillOf(b.mesh);
        for (const DrawList::Instance& i : b.instances) {
            // Smaller instances are left out of covers_, which keeps the list that TileHidden
            // searches per tile short.
            if (fill != MeshData::BoxFill::None && WorldRadius(mesh, i.model) >= kWideReceiver)
                covers_.push_back({index, ScreenCover(viewProj_, i.model, mesh.boundsMin(), mesh.boundsMax(),
                                                      fill == MeshData::BoxFill::TopFace)});
            if (!b.castShadows) continue;
            const auto [lowest, highest] = WorldBox(mesh, i.model);
            reach_.AddCaster(lowest, highest);
        }
        if (b.castShadows) casters += b.instances.size();
    }
}

void Renderer::MarkHiddenTiles(const DrawList::Batch& b, std::size_t batchIndex, const GpuMesh& mesh,
                               const DrawList::Instance& instance) {
    // Fills hidden_ with one flag per screen tile, row by row. For meshes that are not a top face
    // it stays empty, which means no tile has been marked.
    hidden_.clear();
    if (MeshData::BoxFillOf(b.mesh) != MeshData::BoxFill::TopFace) return;
    // The receiver's plane without its edges: where the plane is not, nothing of it is drawn anyway.
    const glm::vec3 lo(-INFINITY, mesh.boundsMin().y, -INFINITY), hi(INFINITY, mesh.boundsMax().y, INFINITY);
    const ScreenCover receiver(viewProj_, instance.model, lo, hi, true);
    hidden_.assign(static_cast<std::size_t>(reach_.columns() * reach_.rows()), 0);
    for (int row = 0; row < reach_.rows(); ++row)
        for (int column = 0; column < reach_.columns(); ++column)
            hidden_[static_cast<std::size_t>(row * reach_.columns() + column)] =
                TileHidden(receiver, batchIndex, column, row);
}

// Hidden where an earlier top face covers the whole tile nearer than the receiver's nearest point in it.
bool Renderer::TileHidden(const ScreenCover& receiver, std::size_t batchIndex, int column, int row) const {
    // The answer leans towards drawing: if the receiver does not cover the whole tile, or no cover
    // is clearly nearer, the tile is kept.
    glm::vec2 lo, hi;
    reach_.TileCorners(column, row, lo, hi);
    float nearest = 0.0f, farthest = 0.0f;
    if (!receiver.TopCovers(lo, hi, nearest, farthest)) return false;
    for (const Cover& c : covers_) {
        float coverNearest = 0.0f, coverFarthest = 0.0f;
        // Covers count only from batches earlier in the list, which are drawn before this
        // receiver. With the receiver's nearest depth at 0.5, the farthest depth of the cover must
        // be below 0.4999; comparing the extremes means the cover is in front across the whole
        // tile.
        if (c.batch < batchIndex && c.cover.TopCovers(lo, hi, coverNearest, coverFarthest) &&
            coverFarthest < nearest - kHiddenDepthMargin)
            return true;
    }
    return false;
}

// Draws wide instances one by one through DrawByReach, then the smaller ones together with the
// shadowed shader. Returns the number of instances drawn, not the number of draw calls.
std::size_t Renderer::DrawReceivers(const DrawList::Batch& b, std::size_t batchIndex, const GpuMesh& mesh,
                                    const Frustum& view) {
    ShaderProgram& shadowed = MeshShader(b, Shading::Lit);
    ShaderProgram& unshadowed = MeshShader(b, Shading::LitUnshadowed);
    std::size_t drawn = 0;
    for (std::size_t i = 0; i < b.instances.size(); ++i) {
        const DrawList::Instance& instance = b.instances[i];
        const float radius = WorldRadius(mesh, instance.model);
        // This is the counterpart of the belowRadius test in DrawVisible: radius 5.0 is handled
        // here and 4.99 in the shared draw below, so no instance is drawn twice.
        if (radius < kWideReceiver || !view.Intersects(glm::vec3(instance.model[3]), radius)) continue;
        // A receiver that casts no shadow has no caster number: every caster is kept.
        const std::size_t self = b.castShadows ? firstCaster_[batchIndex] + i : SIZE_MAX;
        MarkHiddenTiles(b, batchIndex, mesh, instance);
        DrawByReach(mesh, instance, self, hidden_, shadowed, unshadowed);
        ++drawn;
    }
    // DrawByReach ends with the unshadowed shader in use, so the shadowed one has to be selected
    // again for the remaining instances.
    shadowed.Use();
    return drawn + DrawVisible(mesh, b.instances, view, false, kWideReceiver);
}

// Draws one instance in screen rectangles, with the shadow-reading shader where a caster may reach
// and the cheaper one elsewhere. The instance is uploaded once and stays in the buffer for all its
// spans.
void Renderer::DrawByReach(const GpuMesh& mesh, const DrawList::Instance& instance, std::size_t self,
                           const std::vector<char>& hidden, ShaderProgram& shadowed, ShaderProgram& unshadowed) {
    const std::vector<ShadowReach::Span>& spans = reach_.SpansFor(WorldBox(mesh, instance.model).first.y, self, hidden);
    Upload(instanceBuffer_, &instance, sizeof instance);
    glEnable(GL_SCISSOR_TEST);
    // Looping over the two shaders outside the spans changes program twice per instance, however
    // many spans there are.
    for (const bool reached : {true, false}) {
        (reached ? shadowed : unshadowed).Use();
        for (const ShadowReach::Span& s : spans) {
            if (s.hidden || s.shadowed != reached) continue;
            glScissor(s.x, s.y, s.width, s.height);
            mesh.DrawInstanced(1);
            ++stats_.drawCalls;
        }
    }
    // A scissor left on would also clip later draws and clears.
    glDisable(GL_SCISSOR_TEST);
}

// Renders casters from the view of each depth camera into its texture, for DrawSpecials to read
// later in the frame. A camera in this list must have a target texture, as it is dereferenced
// unchecked.
void Renderer::DrawDepthCameras() {
    for (Camera* camera : list_.depthCameras) {
        RenderTexture& texture = *camera->targetTexture();
        // The GPU side is created on first use and then belongs to the texture. The cast below
        // holds because DepthTarget is the type stored here; another kind of backend on a render
        // texture would break it.
        if (!texture.backend()) texture.SetBackend(std::make_unique<DepthTarget>(texture));
        const auto& target = static_cast<const DepthTarget&>(*texture.backend());
        glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
        glViewport(0, 0, texture.width(), texture.height());
        glClear(GL_DEPTH_BUFFER_BIT | (texture.depthOnly() ? 0 : GL_COLOR_BUFFER_BIT));
        depth_->Use();
        const glm::mat4 viewProj = camera->projectionMatrix() * camera->worldToCameraMatrix();
        depth_->Set("uViewProj", viewProj);
        DrawCasters(Frustum(viewProj), false);
    }
}

// Finds the lowest world y among the boxes of instances in the camera's view, transparent ones
// included. With nothing in view it returns infinity, which is passed on to bands_.Begin.
float Renderer::LowestSeen() {
    const Frustum view(viewProj_);
    float lowest = INFINITY;
    for (const DrawList::Batch& b : list_.batches) {
        const GpuMesh& mesh = *MeshFor(b.mesh);
        for (const DrawList::Instance& i : b.instances)
            if (view.Intersects(glm::vec3(i.model[3]), WorldRadius(mesh, i.model)))
                lowest = std::min(lowest, WorldBox(mesh, i.model).first.y);
    }
    return lowest;
}

void Renderer::DrawShadowMap() {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    // The clear comes before the early return, so without shadows the map holds the farthest depth
    // throughout. It also comes before the scissor is enabled, because a scissor would keep the
    // border from being cleared.
    glClear(GL_DEPTH_BUFFER_BIT);
    if (!list_.shadows) return;
    depth_->Use();
    depth_->Set("uViewProj", list_.lightViewProj);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes stored depths away from the light, by slope and by a constant, so that lit surfaces
    // do not shadow themselves through rounding.
    glPolygonOffset(1.5f, 2.0f);
    // The casters leave the outermost texels alone, so reads outside the map's square come out lit.
    glEnable(GL_SCISSOR_TEST);
    // For a map of N texels a side this leaves 1 to N - 2 writable, a border one texel wide.
    glScissor(1, 1, kShadowMapSize - 2, kShadowMapSize - 2);
    // The bands depend on the camera's view and the light direction, so they are set up anew
    // before DrawCasters asks for them.
    bands_.Begin(viewProj_, list_.lightDirection, LowestSeen());
    stats_.shadowInstances = DrawCasters(Frustum(list_.lightViewProj), true);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// True when one wide opaque surface alone covers the screen in front of the sky's depth. Several
// surfaces that cover it together are not recognised, which costs a sky draw but does not change
// the picture.
bool Renderer::SkyHidden() {
    for (const DrawList::Batch& b : list_.batches) {
        const MeshData::BoxFill fill = MeshData::BoxFillOf(b.mesh);
        if (b.transparent || fill == MeshData::BoxFill::None) continue;
        const GpuMesh& mesh = *MeshFor(b.mesh);
        for (const DrawList::Instance& i : b.instances)
            if (WorldRadius(mesh, i.model) >= kWideReceiver &&
                ScreenCover(viewProj_, i.model, mesh.boundsMin(), mesh.boundsMax(), fill == MeshData::BoxFill::TopFace)
                    .CoversScreen(ShaderSources::kSkyDepth))
                return true;
    }
    return false;
}

void Renderer::DrawSky() {
    sky_->Use();
    const glm::vec3 base(list_.background);
    // The gradient comes from the background colour: a channel of 0.4 becomes 0.55 at the top, a
    // quarter of the way to white, and 0.32 at the bottom.
    sky_->Set("uTop", glm::mix(base, glm::vec3(1.0f), 0.25f));
    sky_->Set("uBottom", base * 0.8f);
    // Depth is tested but not written, so the sky fills what the meshes left free without changing
    // the depths later passes test against. Culling is off because the quad's corners run
    // counter-clockwise, while Render makes clockwise the front.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    ++stats_.drawCalls;
}

// Uniform values belong to a program, so each one needs its own copy, including those this frame
// may not use. The transparent pass later relies on the same values.
void Renderer::SetMeshFrameUniforms() {
    for (const auto& shader : meshShaders_) {
        shader->Use();
        SetFrameUniforms(*shader);
    }
}

// The big surfaces everything else stands on (floor, water) cover most of the screen behind the rest: drawn
// last, the depth test skips their pixels under the objects instead of shading them twice.
void Renderer::SortOpaqueBySize() {
    // Relies on opaque batches coming before transparent ones in the list. The transparent tail is
    // not touched, so its order is kept.
    const auto firstTransparent = std::find_if(list_.batches.begin(), list_.batches.end(),
                                               [](const DrawList::Batch& b) { return b.transparent; });
    sizes_.clear();
    for (auto b = list_.batches.begin(); b != firstTransparent; ++b) {
        const GpuMesh& mesh = *MeshFor(b->mesh);
        float largest = 0.0f;
        for (const DrawList::Instance& i : b->instances) largest = std::max(largest, WorldRadius(mesh, i.model));
        sizes_.push_back(largest);
    }
    order_.resize(sizes_.size());
    for (std::size_t i = 0; i < order_.size(); ++i) order_[i] = i;
    // Positions are sorted instead of the batches: largest radii 8, 0.5 and 3 give the order 1, 2,
    // 0. The stable sort keeps batches of equal size in their listed order.
    std::stable_sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) { return sizes_[a] < sizes_[b]; });
    sorted_.clear();
    // Batches are moved out in sorted order and then moved back, which avoids copying their
    // instance lists.
    for (std::size_t i : order_) sorted_.push_back(std::move(list_.batches[i]));
    std::move(sorted_.begin(), sorted_.end(), list_.batches.begin());
}

// GatherShadowCasters has to run before DrawBatches, which reads its results through
// DrawReceivers. The shadow map stays bound to unit 1 for the transparent pass.
void Renderer::DrawOpaque() {
    SetMeshFrameUniforms();
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    GatherShadowCasters();
    stats_.drawnInstances += DrawBatches(list_.batches, Frustum(viewProj_), false);
}

// A push of 0 draws the mesh's own shape and 1 the widened hull. The caller must have outline_ in
// use and its view matrix set.
void Renderer::DrawOutlineBatches(const std::vector<DrawList::Batch>& batches, float push) {
    outline_->Set("uPush", push);
    const Frustum view(viewProj_);
    for (const DrawList::Batch& b : batches) {
        if (b.instances.empty()) continue;
        const GpuMesh* mesh = MeshFor(b.mesh);
        if (!mesh->empty()) stats_.drawnInstances += DrawVisible(*mesh, b.instances, view, true);
    }
}

// Inverted hulls: only their back faces are drawn, pushed out, so the silhouette shows a rim around the mesh.
void Renderer::DrawVisibleOutlines() {
    using M = Outline::Mode;
    outline_->Use();
    outline_->Set("uViewProj", viewProj_);
    // Culling front faces leaves the far side of the hull, which lies behind the object itself.
    // The depth test then rejects it in front of the mesh and lets the rim around it through.
    glCullFace(GL_FRONT);
    DrawOutlineBatches(list_.outlines[static_cast<std::size_t>(M::OutlineVisible)], 1.0f);
    // Without a stencil buffer the other modes cannot leave the object's own pixels alone: drawn as visible.
    if (!stencil_) {
        DrawOutlineBatches(list_.outlines[static_cast<std::size_t>(M::OutlineAll)], 1.0f);
        DrawOutlineBatches(list_.outlines[static_cast<std::size_t>(M::OutlineHidden)], 1.0f);
    }
    glCullFace(GL_BACK);
}

// The objects' own shapes (their hulls unpushed, whatever is in front) mark the stencil buffer; the pushed
// hulls then draw only outside the marks, with no depth test for the whole outline or only behind something
// for the hidden part. Their depth is not written: they lie over what stands in front.
void Renderer::DrawMaskedOutlines() {
    using M = Outline::Mode;
    const auto& all = list_.outlines[static_cast<std::size_t>(M::OutlineAll)];
    const auto& hidden = list_.outlines[static_cast<std::size_t>(M::OutlineHidden)];
    auto empty = [](const std::vector<DrawList::Batch>& batches) {
        return std::all_of(batches.begin(), batches.end(),
                           [](const DrawList::Batch& b) { return b.instances.empty(); });
    };
    // Without a stencil buffer, DrawVisibleOutlines has already drawn both of these sets.
    if (!stencil_ || (empty(all) && empty(hidden))) return;
    outline_->Use();
    outline_->Set("uViewProj", viewProj_);
    glEnable(GL_STENCIL_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // Each covered pixel gets the value 1, with colour and depth writes off so that the marks do
    // not show. The buffer was cleared at the start of the frame, so unmarked pixels differ from
    // 1.
    glStencilFunc(GL_ALWAYS, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    // Both sets are marked before a hull of either is drawn, so a rim from one does not cover an
    // object from the other.
    DrawOutlineBatches(all, 0.0f);
    DrawOutlineBatches(hidden, 0.0f);

    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilFunc(GL_NOTEQUAL, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    DrawOutlineBatches(all, 1.0f);
    glEnable(GL_DEPTH_TEST);
    // The reversed test passes where the rim is farther away than the depth already stored,
    // meaning something stands in front of it.
    glDepthFunc(GL_GREATER);
    DrawOutlineBatches(hidden, 1.0f);

    // Puts back the depth, culling and mask state that Render set up, which the blended passes
    // after this still expect.
    glDepthFunc(GL_LEQUAL);
    glCullFace(GL_BACK);
    glDepthMask(GL_TRUE);
    glDisable(GL_STENCIL_TEST);
}

bool Renderer::HasStencil(GLint framebuffer) {
    // The window's own framebuffer, number 0, names its stencil buffer differently from
    // framebuffer objects; the wrong name is an OpenGL error.
    const GLenum attachment = framebuffer == 0 ? GL_STENCIL : GL_STENCIL_ATTACHMENT;
    GLint type = GL_NONE, bits = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
    // The size may be asked for only if something is attached; otherwise bits stays 0 and counts
    // as no stencil.
    if (type != GL_NONE)
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE,
                                              &bits);
    if (bits == 0 && !warnedNoStencil_) {
        Log::Warning(
            "renderer: the framebuffer has no stencil buffer; outlines seen through walls draw as visible only");
        warnedNoStencil_ = true;
    }
    return bits > 0;
}

void Renderer::DrawSpecials() {
    // The property ids are looked up on the first call and reused afterwards.
    static const int depthId = Material::PropertyToID("_ViewDepthTexture");
    static const int matrixId = Material::PropertyToID("_ViewSpaceMatrix");
    static const int angleId = Material::PropertyToID("_ViewAngle");
    viewCone_->Use();
    viewCone_->Set("uViewProj", viewProj_);
    for (const DrawList::Special& s : list_.specials) {
        if (s.material->shader() != "viewCone") continue;
        const RenderTexture* depth = s.material->GetRenderTexture(depthId);
        // The backend is null until a depth camera has drawn into the texture. Texture 0 is then
        // bound and uHasDepth set to 0, telling the shader not to count on the map.
        const auto* target = depth ? static_cast<const DepthTarget*>(depth->backend()) : nullptr;
        // Unit 2 leaves the surface texture on 0 and the shadow map on 1, which the transparent
        // batches still need afterwards.
        glActiveTexture(GL_TEXTURE2);
        glBindTexture(GL_TEXTURE_2D, target ? target->depth : 0);
        viewCone_->Set("_ViewDepthTexture", 2);
        viewCone_->Set("_ViewSpaceMatrix", s.material->GetMatrix(matrixId));
        // The same half angle sets the shader's limit and the index range below, so the two must
        // be derived together: 90 degrees gives a half of 45 and a tangent of 1.
        const float half = HalfAngle(s.material->GetFloat(angleId));
        viewCone_->Set("uHalfAngleTan", HalfAngleTan(half));
        viewCone_->Set("uHasDepth", target ? 1 : 0);
        const DrawList::Instance instance{s.model, s.material->color(), {0, 0, 1, 1}};
        Upload(instanceBuffer_, &instance, sizeof instance);
        // Of a half disc only the triangles within the angle: the shader would discard the others' pixels.
        const GpuMesh& mesh = *MeshFor(s.mesh);
        if (s.mesh == MeshData::kHalfDiscMesh) {
            const MeshData::IndexRange within = MeshData::HalfDiscWithin(half);
            mesh.DrawInstanced(1, within.first, within.count);
        } else {
            mesh.DrawInstanced(1);
        }
        ++stats_.drawCalls;
    }
}

// Draws all particles with one instanced call, in list order; the camera's right and up vectors
// are passed so the squares can face the viewer.
void Renderer::DrawParticles() {
    if (list_.particles.empty()) return;
    particle_->Use();
    particle_->Set("uViewProj", viewProj_);
    particle_->Set("uCameraRight", list_.cameraRight);
    particle_->Set("uCameraUp", list_.cameraUp);
    particle_->Set("uUvRect", atlas_.SpriteRect("soft"));
    particle_->Set("uTexture", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    Upload(particleBuffer_, list_.particles.data(), list_.particles.size() * sizeof(DrawList::Particle));
    glBindVertexArray(particleVao_);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(list_.particles.size()));
    ++stats_.drawCalls;
}

// Serves decals, trails and the interface alike. The vertices are unindexed, three to a triangle,
// and the caller sets blending, culling and depth state.
void Renderer::DrawTriangles(const std::vector<DrawList::Vertex>& vertices, const glm::mat4& viewProj, GLuint texture) {
    if (vertices.empty()) return;
    colored_->Use();
    colored_->Set("uViewProj", viewProj);
    colored_->Set("uTexture", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    Upload(triangleBuffer_, vertices.data(), vertices.size() * sizeof(DrawList::Vertex));
    glBindVertexArray(triangleVao_);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    ++stats_.drawCalls;
}

void Renderer::DrawInterface(const Scene& scene, const Input& input, int width, int height) {
    ui_.Build(scene, input, uiVertices_);
    stats_.uiVertices = uiVertices_.size();
    scratch_.clear();
    for (const UiBuilder::Vertex& v : uiVertices_) scratch_.push_back({glm::vec3(v.position, 0.0f), v.uv, v.color});
    // Maps pixels to clip space with the origin at the bottom left. At 800 x 600, (0, 0) goes to
    // (-1, -1), (400, 300) to (0, 0) and (800, 600) to (1, 1). The braces list columns, so the
    // last group is the shift.
    const glm::mat4 pixels = glm::mat4{{2.0f / static_cast<float>(width), 0, 0, 0},
                                       {0, 2.0f / static_cast<float>(height), 0, 0},
                                       {0, 0, 1, 0},
                                       {-1, -1, 0, 1}};
    // The interface lies over the scene in the order its vertices were built. Both settings stay
    // off afterwards; the next Render turns them on again.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    DrawTriangles(scratch_, pixels, atlasTexture_);
}

void Renderer::Render(Scene& scene, const Input& input, int width, int height) {
    stats_ = {};
    // At least one pixel each way, so a minimised window does not lead to a division by zero in
    // the interface matrix.
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    GLint target = 0;
    // The framebuffer bound by the caller is the target. It is remembered because the depth camera
    // and shadow passes bind their own, and bound again before the visible passes.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
    frames_.Build(scene, list_);
    stats_.instances = list_.InstanceCount();
    stats_.particles = list_.particles.size();
    viewProj_ = list_.projection * list_.view;
    // Has to come before GatherShadowCasters and DrawBatches, which identify batches by their
    // position.
    SortOpaqueBySize();

    // State is set in full for each frame, since the interface pass at the end of the last one
    // left depth testing and culling off.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    DrawDepthCameras();
    DrawShadowMap();

    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    glViewport(0, 0, width_, height_);
    stencil_ = HasStencil(target);
    // The sky covers every pixel the scene leaves: after the opaque meshes, so the depth test skips the rest.
    glStencilMask(0xFF);
    // Colour is not cleared: the pixels the meshes leave are painted by the sky, which is skipped
    // only when one surface fills the screen.
    glClear(GL_DEPTH_BUFFER_BIT | (stencil_ ? GL_STENCIL_BUFFER_BIT : 0));
    if (list_.hasCamera) {
        DrawOpaque();
        // Hands the opaque meshes to the rasteriser now, so with a software one its threads shade them while
        // this thread goes on with the rest; a GPU takes the flush as a hint.
        glFlush();
        // These outlines write depth, so the sky drawn next does not paint over them.
        DrawVisibleOutlines();
    }
    // Without a camera no meshes are drawn, so the sky is needed as the whole backdrop.
    if (!(list_.hasCamera && SkyHidden())) DrawSky();
    if (list_.hasCamera) {
        // These rims write no depth, so they must follow the sky, which would otherwise paint over
        // them.
        DrawMaskedOutlines();
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Blended layers still test depth but do not write it, so one does not cut holes in those
        // drawn after it.
        glDepthMask(GL_FALSE);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Pulls decals slightly towards the viewer, so they do not flicker against the surface
        // they lie on.
        glPolygonOffset(-1.0f, -2.0f);
        glDisable(GL_CULL_FACE);
        DrawTriangles(list_.decals, viewProj_, atlasTexture_);
        glDisable(GL_POLYGON_OFFSET_FILL);
        DrawSpecials();
        stats_.drawnInstances += DrawBatches(list_.batches, Frustum(viewProj_), true);
        DrawParticles();
        DrawTriangles(list_.trails, viewProj_, atlasTexture_);
        // Depth writes must be on again before the next frame, because glClear leaves the depth
        // buffer untouched while they are off.
        glDepthMask(GL_TRUE);
    }
    // Set again because the block above is skipped when there is no camera, and the interface
    // needs blending either way.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    DrawInterface(scene, input, width_, height_);
    glDisable(GL_BLEND);
}

// Reads from the framebuffer currently bound for reading, so the caller binds the one it wants, as
// OffscreenContext::ReadPixels does.
ImageRgba Renderer::ReadPixels(int width, int height) {
    ImageRgba image(width, height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.bytes().data());
    // OpenGL returns the bottom row first, so the rows are flipped to put the top one first.
    image.FlipRows();
    // Alpha is byte 3 of each pixel, at 3, 7, 11 and so on. Blending leaves varying alpha in the
    // framebuffer, which would make the saved image partly see-through.
    for (std::size_t i = 3; i < image.bytes().size(); i += 4) image.bytes()[i] = 255;
    return image;
}

}  // namespace engine
