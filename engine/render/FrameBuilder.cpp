/*
 * Turns a scene into the DrawList of one frame. Meshes are sorted into batches that share drawing
 * state, with colour, placement and texture window stored per instance, while stickmen are first
 * broken into limbs, balls and a head. Particles, trails and decals follow in passes of their own,
 * the last two as ready-made triangles in world space. Every pass appends to the same list, so the
 * list must be cleared before them and ordered after them.
 */
#include "engine/render/FrameBuilder.h"

#include <algorithm>
#include <array>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/anim/StickmanRig.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Decal.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Material.h"
#include "engine/render/MeshData.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/UiAtlas.h"

namespace engine {
namespace {

const glm::vec4 kNoMaterialColor{0.8f, 0.8f, 0.8f, 1.0f};
const glm::vec4 kEyeColor{0.08f, 0.07f, 0.1f, 1.0f};
// The sun when a scene has no DirectionalLight: warm, high, from behind the left shoulder of a camera
// looking along +z, so shadows fall forward and to the right.
const glm::vec3 kDefaultLightDirection = glm::normalize(glm::vec3(0.45f, -1.0f, 0.35f));

// Looks on the object itself, then on each ancestor, and returns the nearest match, so one
// component on a root serves the meshes below it. Disabled components are returned too; the caller
// has to check.
template <class T>
const T* FindUp(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->parent())
        if (const T* t = o->GetComponent<T>()) return t;
    return nullptr;
}

// The turn taking +y onto `dir` (unit).
glm::quat FromUp(const glm::vec3& dir) {
    const glm::vec3 up{0, 1, 0};
    const float d = glm::dot(up, dir);
    if (d > 0.9999f) return glm::quat(1, 0, 0, 0);
    // For opposite directions both 1 + d and the cross product shrink to zero, leaving nothing to
    // normalise, so a half turn about x is used.
    if (d < -0.9999f) return glm::angleAxis(3.14159265f, glm::vec3(1, 0, 0));
    // Normalising (1 + dot, cross) gives the half-angle quaternion without trigonometry. For dir =
    // +x it is (1, 0, 0, -1) before normalising: a turn of -90 degrees about z.
    return glm::normalize(glm::quat(1.0f + d, glm::cross(up, dir)));
}

bool IsTransparent(const Material* m) {
    // A colour with alpha below 0.999 makes a material transparent even when its flag is off.
    return m && (m->transparent() || m->color().a < 0.999f);
}

glm::vec4 UvOf(const Material* m) {
    return m ? glm::vec4(m->textureOffset(), m->textureScale()) : glm::vec4(0, 0, 1, 1);
}

// Corners go round the quad, starting with the edge that gets uv.w. Here uv holds two opposite
// corners of a rectangle, not the offset and scale that UvOf returns. The two triangles share the
// diagonal from p[0] to p[2].
void AddTriangleQuad(std::vector<DrawList::Vertex>& out, const std::array<glm::vec3, 4>& p, const glm::vec4& uv,
                     const std::array<glm::vec4, 4>& colors) {
    const DrawList::Vertex v0{p[0], {uv.x, uv.w}, colors[0]}, v1{p[1], {uv.z, uv.w}, colors[1]};
    const DrawList::Vertex v2{p[2], {uv.z, uv.y}, colors[2]}, v3{p[3], {uv.x, uv.y}, colors[3]};
    out.insert(out.end(), {v0, v1, v2, v0, v2, v3});
}

}  // namespace

// Finds the batch with the same drawing state or adds one. A match may be an empty batch kept from
// an earlier frame. The reference lasts only until the next batch is added or the list is
// reordered, so use it at once.
DrawList::Batch& FrameBuilder::BatchFor(DrawList& list, const std::string& mesh, const Material* material,
                                        bool castShadows) {
    const std::string texture = material ? material->texture() : std::string();
    const bool unlit = material && material->unlit();
    const bool transparent = IsTransparent(material);
    for (DrawList::Batch& b : list.batches)
        if (b.mesh == mesh && b.texture == texture && b.unlit == unlit && b.transparent == transparent &&
            b.castShadows == castShadows)
            return b;
    list.batches.push_back({mesh, texture, unlit, transparent, castShadows, {}});
    return list.batches.back();
}

// The mode's value is the array index, so a new mode needs a larger kOutlineModes. The mesh alone
// is the key, because colour and width are stored per instance.
DrawList::Batch& FrameBuilder::OutlineFor(DrawList& list, const std::string& mesh, Outline::Mode mode) {
    std::vector<DrawList::Batch>& batches = list.outlines[static_cast<std::size_t>(mode)];
    for (DrawList::Batch& b : batches)
        if (b.mesh == mesh) return b;
    batches.push_back({mesh, "", true, false, false, {}});
    return batches.back();
}

void FrameBuilder::Build(Scene& scene, DrawList& out) {
    out.Clear();
    // The camera goes first: AddLight centres the shadow map from its view and eye, and AddTrails
    // turns ribbons towards its eye.
    AddCamera(scene, out);
    AddLight(scene, out);
    for (Component* c : scene.components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* renderer = dynamic_cast<MeshRenderer*>(c)) AddRenderer(out, *renderer);
        // The target is tested first, so a camera without one keeps its requests. Taking them
        // resets the count, and the camera is listed once however many there were.
        if (auto* camera = dynamic_cast<Camera*>(c))
            if (camera->targetTexture() && camera->TakeRenderRequests() > 0) out.depthCameras.push_back(camera);
    }
    AddParticles(scene, out);
    AddTrails(scene, out);
    AddDecals(scene, out);
    // Opaque batches draw first; the stable partition keeps each group in first-use order.
    std::stable_partition(out.batches.begin(), out.batches.end(),
                          [](const DrawList::Batch& b) { return !b.transparent; });
}

void FrameBuilder::AddRenderer(DrawList& list, const MeshRenderer& r) {
    const Material* m = r.material();
    const Outline* outline = FindUp<Outline>(r.object());
    // The nearest outline decides: if it is disabled or has no width, one higher up is not tried.
    if (outline && (!outline->isActiveAndEnabled() || outline->width() <= 0.0f)) outline = nullptr;
    // This name stands for a whole figure built from parts. It is tested before the shader, so a
    // stickman's material shader name has no effect here.
    if (r.mesh() == "stickman") return AddStickman(list, r, outline);
    // A mesh with its own shader leaves here, without a batch or an outline. The list keeps a bare
    // pointer to the material, which must live until the list is drawn.
    if (m && !m->shader().empty()) {
        list.specials.push_back({r.mesh(), r.transform().localToWorld(), m});
        return;
    }
    const glm::mat4& model = r.transform().localToWorld();
    BatchFor(list, r.mesh(), m, r.castShadows())
        .instances.push_back({model, m ? m->color() : kNoMaterialColor, UvOf(m)});
    if (outline)
        OutlineFor(list, r.mesh(), outline->mode())
            .instances.push_back({model, outline->color(), {outline->width(), 0, 0, 0}});
}

void FrameBuilder::AddStickman(DrawList& list, const MeshRenderer& r, const Outline* outline) {
    const Animator* animator = FindUp<Animator>(r.object());
    // Without an Animator on the object or above it, the figure plays the idle clip on the scene's
    // clock.
    const StickmanPose pose =
        animator ? animator->Pose() : EvaluateClip(StickmanClip::Idle, static_cast<float>(r.scene().time().time));
    const StickmanRig rig(pose);
    const Material* m = r.material();
    const glm::vec4 color = m ? m->color() : kNoMaterialColor;
    const glm::vec4 uv = UvOf(m);
    const glm::mat4& world = r.transform().localToWorld();
    // `hull` names the outline's mesh, or is null for no outline.
    auto add = [&](const char* mesh, const glm::mat4& model, const glm::vec4& c, bool castShadows, const char* hull) {
        BatchFor(list, mesh, m, castShadows && r.castShadows()).instances.push_back({model, c, uv});
        if (outline && hull)
            OutlineFor(list, hull, outline->mode())
                .instances.push_back({model, outline->color(), {outline->width(), 0, 0, 0}});
    };
    auto ball = [&](const glm::vec3& p, float radius) {
        // Scales by the diameter: a radius of 0.1 becomes a scale of 0.2.
        return glm::scale(glm::translate(world, p), glm::vec3(radius * 2.0f));
    };
    // Limbs meet at shared joints; each joint gets one ball, the widest of the limbs meeting there.
    std::array<std::pair<glm::vec3, float>, 2 * StickmanRig::kSegmentCount> joints{};
    std::size_t jointCount = 0;
    auto addJoint = [&](const glm::vec3& p, float radius) {
        // Positions are compared exactly, so only limb ends with identical coordinates merge; ends
        // that differ by a rounding error would get a ball each.
        for (std::size_t i = 0; i < jointCount; ++i)
            if (glm::all(glm::equal(joints[i].first, p))) {
                joints[i].second = std::max(joints[i].second, radius);
                return;
            }
        joints[jointCount++] = {p, radius};
    };
    for (const StickmanRig::Segment& s : rig.segments()) {
        const glm::vec3 d = s.to - s.from;
        const float length = glm::length(d);
        // A segment without length has no direction to divide out, so its limb is skipped but its
        // joints still count. The mesh is stretched along its own y, then turned, then moved: from
        // (0, 1, 0) to (0, 3, 0) with radius 0.1 the scale is (0.1, 2, 0.1) with no turn.
        if (length > 1e-5f)
            add(MeshData::kLimbMesh,
                glm::scale(glm::translate(world, s.from) * glm::mat4_cast(FromUp(d / length)),
                           glm::vec3(s.radius, length, s.radius)),
                color, true, MeshData::kLimbMesh);
        addJoint(s.from, s.radius);
        addJoint(s.to, s.radius);
    }
    // Joint balls and eyes are too small to change a shadow; the eyes sit inside the head's outline. A joint
    // ball is mostly inside its limbs' ends, so the coarsest ball does: half the triangles of the next.
    for (std::size_t i = 0; i < jointCount; ++i)
        add(MeshData::kKnobMesh, ball(joints[i].first, joints[i].second), color, false, MeshData::kKnobMesh);
    // The head's outline uses the joint ball's mesh under the head's own matrix, so both meshes
    // must agree in size and centre.
    add(MeshData::kHeadMesh, ball(rig.headCentre(), StickmanRig::kHeadRadius), color, true, MeshData::kJointMesh);
    for (const glm::vec3& eye : rig.eyes())
        add(MeshData::kJointMesh, ball(eye, StickmanRig::kEyeRadius), kEyeColor, false, nullptr);
}

void FrameBuilder::AddCamera(Scene& scene, DrawList& list) {
    const SceneObject* o = scene.mainCamera();
    const Camera* camera = o ? o->GetComponent<Camera>() : nullptr;
    // Clear() resets hasCamera but not the view, projection or eye, so those describe this frame
    // only while the flag is set.
    if (!camera) return;
    list.hasCamera = true;
    list.view = camera->worldToCameraMatrix();
    list.projection = camera->projectionMatrix();
    list.eye = camera->transform().position();
    list.cameraRight = camera->transform().right();
    list.cameraUp = camera->transform().up();
    list.background = camera->backgroundColor();
}

void FrameBuilder::AddLight(Scene& scene, DrawList& list) {
    // The first enabled light in component order wins. The pointer is reset after a disabled one,
    // so that it cannot be taken for the result.
    const DirectionalLight* light = nullptr;
    for (Component* c : scene.components())
        if ((light = dynamic_cast<DirectionalLight*>(c)) && light->isActiveAndEnabled())
            break;
        else
            light = nullptr;
    // Supplies the default colours and strengths only. It belongs to no object, so the direction
    // comes from a constant instead of its transform.
    DirectionalLight defaults;
    const DirectionalLight& l = light ? *light : defaults;
    list.lightDirection = light ? glm::normalize(light->transform().forward()) : kDefaultLightDirection;
    list.lightColor = l.color() * l.intensity();
    list.skyColor = l.skyColor();
    list.groundColor = l.groundColor();
    list.shadowStrength = l.shadowStrength();
    list.shadows = l.shadows();
    // The shadow map covers a square around where the camera looks at the floor.
    glm::vec3 focus{0.0f};
    if (list.hasCamera) {
        // Camera space looks along +z, so the inverse view turns that axis into the world's
        // forward; w = 0 leaves the translation out.
        const glm::vec3 forward = glm::normalize(glm::vec3(glm::inverse(list.view) * glm::vec4(0, 0, 1, 0)));
        // Solves eye.y + t * forward.y = 0 for the floor at y = 0: an eye 10 up with forward.y =
        // -0.5 gives t = 20. A level or rising view may never meet the floor and uses 10, and 40
        // caps shallow angles.
        const float t = forward.y < -0.1f ? std::min(40.0f, -list.eye.y / forward.y) : 10.0f;
        focus = list.eye + forward * t;
    }
    const glm::vec3 dir = list.lightDirection;
    // lookAt needs an up vector that is not parallel to the view, so a nearly vertical light uses
    // z instead of y.
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // The light's eye sits 50 units before the focus. With depths 1 to 120, the map reaches from
    // 49 units before the focus to 70 beyond it.
    const glm::mat4 view = glm::lookAt(focus - dir * 50.0f, focus, up);
    const float h = kShadowHalfSize;
    list.lightViewProj = glm::ortho(-h, h, -h, h, 1.0f, 120.0f) * view;
}

void FrameBuilder::AddParticles(Scene& scene, DrawList& list) {
    for (Component* c : scene.components()) {
        const auto* ps = dynamic_cast<ParticleSystem*>(c);
        if (!ps || !ps->isActiveAndEnabled()) continue;
        for (const ParticleSystem::Particle& p : ps->particles())
            list.particles.push_back({glm::vec4(p.position, ps->SizeOf(p)), ps->ColorOf(p)});
    }
}

void FrameBuilder::AddTrails(Scene& scene, DrawList& list) {
    // Trails use the same textured vertices as decals, so they sample the atlas's white area to
    // show their plain colour.
    const glm::vec4 uv = atlas_->WhiteRect();
    for (Component* c : scene.components()) {
        const auto* trail = dynamic_cast<TrailRenderer*>(c);
        if (!trail || !trail->isActiveAndEnabled() || trail->points().size() < 2) continue;
        const auto& pts = trail->points();
        for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
            const glm::vec3 a = pts[i].position, b = pts[i + 1].position;
            const glm::vec3 toEye = glm::normalize(list.eye - (a + b) * 0.5f);
            // At right angles to both the segment and the line to the eye, so the ribbon turns its
            // flat side to the camera.
            glm::vec3 side = glm::cross(b - a, toEye);
            // The cross product vanishes when the two points coincide or the segment points
            // straight at the eye; normalising it would give NaN.
            if (glm::length(side) < 1e-6f) continue;
            // Half a unit to each side, so wa and wb are full widths. At width 0.4 and freshness
            // 0.5 the ribbon is 0.2 wide, 0.1 to each side, and its alpha is halved too.
            side = glm::normalize(side) * 0.5f;
            const float fa = trail->Freshness(pts[i]), fb = trail->Freshness(pts[i + 1]);
            const glm::vec4 ca = trail->color() * glm::vec4(1, 1, 1, fa), cb = trail->color() * glm::vec4(1, 1, 1, fb);
            const float wa = trail->width() * fa, wb = trail->width() * fb;
            AddTriangleQuad(list.trails, {a - side * wa, b - side * wb, b + side * wb, a + side * wa}, uv,
                            {ca, cb, cb, ca});
        }
    }
}

void FrameBuilder::AddDecals(Scene& scene, DrawList& list) {
    for (Component* c : scene.components()) {
        const auto* decal = dynamic_cast<Decal*>(c);
        if (!decal || !decal->isActiveAndEnabled()) continue;
        const Transform& t = decal->transform();
        // Lifted 0.02 units off the surface, against forward, so the mark does not flicker by
        // sharing its depth.
        const glm::vec3 centre = t.position() - t.forward() * 0.02f;
        // Half extents: a size of 2 reaches 1 unit from the centre each way.
        const glm::vec3 right = t.right() * decal->size() * 0.5f;
        const glm::vec3 up = t.up() * decal->size() * 0.5f;
        const glm::vec4 col = decal->color();
        AddTriangleQuad(list.decals,
                        {centre - right - up, centre + right - up, centre + right + up, centre - right + up},
                        atlas_->SpriteRect(decal->sprite()), {col, col, col, col});
    }
}

}  // namespace engine
