/*
 * Supplies the GLSL text of the renderer's shader stages, most as fixed strings, the mesh and sky
 * ones with #define lines put in front. A vertex and a fragment stage meet through their out and
 * in names, so a varying renamed, retyped or made flat in one must change in its partner too.
 * MeshVertex and MeshFragment must be given the same variant, since both decide from it which
 * varyings exist. Attribute locations are fixed in the text, and the vertex arrays have to follow
 * them.
 */
#include "engine/render/ShaderSources.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/render/TextureArt.h"

namespace engine {
namespace {

// A float constant for the shader, written the same whatever the process's locale.
std::string Define(std::string_view name, float value) {
    // Fixed notation with six decimals keeps a decimal point in the text, so GLSL reads a float: 8
    // becomes 8.000000, where a bare 8 would be an int. Anything smaller than half a millionth is
    // written as zero.
    std::array<char, 32> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed, 6);
    return "#define " + std::string(name) + " " + std::string(digits.data(), end.ptr) + "\n";
}

}  // namespace

// The matrix at location 4 takes locations 4 to 7, one per column, which is why the colour starts
// at 8. The light splits in two: with a shadow strength of 0.6, a face turned straight to the
// light has wrap 1, keeps 0.4 in shadow and gains 0.6 where lit. One edge-on to it has wrap 0.35 /
// 1.35, about 0.26, keeps about 0.10 and gains nothing from the shadow read. The depth bias runs
// from 0.0015 facing the light to 0.0045 edge-on.
std::string ShaderSources::MeshVertex(const MeshVariant& variant) {
    return std::string(variant.lit && variant.shadowed ? "#define SHADOWED\n" : "") + R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 4) in mat4 iModel;
layout(location = 8) in vec4 iColor;
layout(location = 9) in vec4 iUv;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform vec3 uLightDir;
uniform vec3 uSky;
uniform vec3 uGround;
uniform vec3 uEye;
uniform float uShadowStrength;
uniform vec3 uLightColor;
out float vFacingEye;
out vec3 vToEye;
out vec2 vUv;
flat out vec4 vColor;
out vec3 vShadow;
// The colour lit where the key light is shadowed, and what the light adds where it is not (a shadow read
// scales it); where no shadow is read, the light falls whole and vLight is all of it.
out vec3 vLight;
#ifdef SHADOWED
out vec3 vUnshadowed;
#endif
// What depends only on the normal is lit here, per vertex: exact over flat faces, which cover most pixels,
// and smooth enough over the small round ones. The instance's colour is constant over a triangle, so it is
// taken into the light here too.
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vec3 n = normalize(mat3(iModel) * aNormal);
    vToEye = uEye - world.xyz;
    // The normal's dot product with the way to the eye: linear over a flat face, so exact there interpolated.
    vFacingEye = dot(n, vToEye);
    vUv = aUv * iUv.zw + iUv.xy;
    vColor = iColor;
    vec3 ambient = mix(uGround, uSky, n.y * 0.5 + 0.5);
    // The key light wraps a little past the terminator. Fully shadowed it keeps (1 - strength) of itself; a
    // face turned from the light is in its own shadow, so only one facing it adds the rest where lit.
    float facing = dot(n, -uLightDir);
    float wrap = clamp((facing + 0.35) / 1.35, 0.0, 1.0);
    float shadowed = wrap * (1.0 - uShadowStrength);
    float lit = facing > 0.0 ? wrap - shadowed : 0.0;
#ifdef SHADOWED
    vLight = iColor.rgb * (ambient + uLightColor * shadowed);
    vUnshadowed = iColor.rgb * uLightColor * lit;
#else
    vLight = iColor.rgb * (ambient + uLightColor * (shadowed + lit));
#endif
    // The light's projection is orthographic (w is 1): its texture coordinates interpolate exactly as they are.
    // The depth is biased towards the light, more on faces at a grazing angle to it.
    float bias = 0.0015 + 0.003 * (1.0 - abs(facing));
    vShadow = (uLightViewProj * world).xyz * 0.5 + 0.5 - vec3(0.0, 0.0, bias);
    gl_Position = uViewProj * world;
}
)";
}

// vLocal holds the mesh's x and z before iModel is applied, so the fragment stage tests the angle
// and the fade in mesh units, whatever the instance's scale; its vLocal.y is the mesh's z. The
// clip position is passed on undivided because the quotient by w is not linear over a triangle.
std::string_view ShaderSources::ViewConeVertex() {
    return R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 iModel;
layout(location = 8) in vec4 iColor;
uniform mat4 uViewProj;
uniform mat4 _ViewSpaceMatrix;
out vec4 vViewClip;
flat out vec4 vColor;
out vec2 vLocal;
// The view camera's clip position is linear in the world position, so it is projected here and interpolated
// exactly, not projected again on every pixel.
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vViewClip = _ViewSpaceMatrix * world;
    vColor = iColor;
    vLocal = aPosition.xz;
    gl_Position = uViewProj * world;
}
)";
}

// Picks the code paths by #define, so a variant's program holds no runtime branch for them. Plain
// adds no surface define and falls to the white base. In a lit variant the instance's colour
// already came in through vLight and vUnshadowed, so only the alpha of vColor is used; an unlit
// one multiplies by the whole of vColor.
std::string ShaderSources::MeshFragment(const MeshVariant& variant) {
    using L = TextureArt::CheckerLook;
    std::string defines;
    if (variant.surface == MeshVariant::Surface::Textured) defines += "#define TEXTURED\n";
    // The pattern works in units of one square, so the texel is given as a share of a square.
    // CHECKER_BEVEL must not exceed 0.5: it is the lower bound of a clamp whose upper bound is
    // 0.5, and GLSL leaves crossed bounds undefined.
    if (variant.surface == MeshVariant::Surface::Checker)
        defines += "#define CHECKER\n" + Define("CHECKER_CELLS", L::kCells) + Define("CHECKER_DARK", L::kDark) +
                   Define("CHECKER_BEVEL", L::kBevel) + Define("CHECKER_DEPTH", L::kBevelDepth) +
                   Define("CHECKER_TEXEL", L::kCells / TextureArt::kSize);
    if (variant.surface == MeshVariant::Surface::Grid) {
        using G = TextureArt::GridLook;
        // The texture's lines are whole texels: those whose centres lie within the half width of an edge.
        const float texelsPerCell = TextureArt::kSize / G::kCells;
        // With 64 texels per cell and a half width of 0.02, the line reaches 1.28 texels each way.
        // The centre at 0.5 lies inside and the one at 1.5 does not, so ceil(0.78) gives 1 texel,
        // a half width of 1/64.
        const float halfLine = std::ceil(G::kHalfLine * texelsPerCell - 0.5f) / texelsPerCell;
        defines += "#define GRID\n" + Define("GRID_CELLS", G::kCells) + Define("GRID_HALF_LINE", halfLine) +
                   Define("GRID_GREY", G::kLineGrey) + Define("GRID_TEXEL", 1.0f / texelsPerCell);
    }
    if (variant.lit) defines += "#define LIT\n";
    // The same condition as in MeshVertex: vUnshadowed is written only under it, and a fragment
    // stage that reads an input the vertex stage does not declare fails to link.
    if (variant.lit && variant.shadowed) defines += "#define SHADOWED\n";
    // Matters only together with SHADOWED, as Shadow() is not called otherwise.
    if (variant.fastShadows) defines += "#define FAST_SHADOWS\n";
    // Footprint: a step of one texel or less gives one texel, a step of three gives five. Checker:
    // edge is 0 at p = 0, 0.5 at p = 0.5 and -0.5 at p = 1.5, so squares where both ways have the
    // same sign are light and the others dark. OnLine: a half width of 0.05 and a footprint of 0.2
    // centred on a line run from -0.05 to 0.15; the integral goes from 0 to 0.1, so half the
    // footprint is on the line. Grid joins both ways without counting crossings twice: 0.5 and 0.5
    // make 0.75.
    return defines + R"(
in float vFacingEye;
in vec3 vToEye;
in vec2 vUv;
flat in vec4 vColor;
in vec3 vShadow;
in vec3 vLight;
#ifdef SHADOWED
in vec3 vUnshadowed;
#endif
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
out vec4 fragColor;
// Outside the square the shadow map covers, it reads its border, which no caster is drawn into: lit.
float Shadow() {
#ifdef FAST_SHADOWS
    // One filtered tap: a 2 x 2 comparison, an edge about one texel soft.
    return texture(uShadowMap, vShadow);
#else
    // Four filtered taps (each already a 2 x 2 comparison) soften the edge over about three texels.
    vec2 d = vec2(0.75 * uShadowTexel);
    float lit = texture(uShadowMap, vec3(vShadow.xy + vec2(-d.x, -d.y), vShadow.z));
    lit += texture(uShadowMap, vec3(vShadow.xy + vec2(d.x, -d.y), vShadow.z));
    lit += texture(uShadowMap, vec3(vShadow.xy + vec2(-d.x, d.y), vShadow.z));
    lit += texture(uShadowMap, vec3(vShadow.xy + d, vShadow.z));
    return lit * 0.25;
#endif
}
// The procedural patterns are box-filtered over the pixel's footprint so that they blur with distance as their
// textures' mipmaps do, and neither alias nor shimmer. The footprint in cells grows from one texel (a bilinear
// read close up) twice as fast as the longer of the pixel's two steps (which picks the mipmap level), about
// the width a trilinear read blurs over. The longer step by one square root: it keeps the order of lengths.
float Footprint(vec2 p, float texel) {
    vec2 dx = dFdx(p), dy = dFdy(p);
    return max(2.0 * sqrt(max(dot(dx, dx), dot(dy, dy))) - texel, texel);
}
#ifdef CHECKER
float Checker(vec2 uv) {
    vec2 p = uv * CHECKER_CELLS;
    float w = Footprint(p, CHECKER_TEXEL);
    // Each way, the distance to the nearest square's edge (every whole number), signed by the square: one
    // fract finds it. A footprint of at most one square meets at most one edge, so its average of the +1 / -1
    // wave is the distance's share of half the footprint; wider ones fade to the average grey by two squares.
    vec2 edge = 0.5 - 2.0 * abs(fract(p * 0.5 + 0.25) - 0.5);
    vec2 wave = clamp(edge * (2.0 / w), -1.0, 1.0);
    float fade = clamp(2.0 - w, 0.0, 1.0);
    float dark = 0.5 - 0.5 * wave.x * wave.y * fade * fade;
    // The rim darkens linearly towards each edge; a footprint wider than the rim spreads the same darkening
    // thinner and wider, up to half a square, where it reaches the texture's average.
    vec2 fromEdge = abs(edge);
    float r = 1.0 / clamp(w, CHECKER_BEVEL, 0.5);
    float rim = CHECKER_BEVEL * r * clamp(1.0 - min(fromEdge.x, fromEdge.y) * r, 0.0, 1.0);
    return mix(1.0, CHECKER_DARK, dark) * (1.0 - CHECKER_DEPTH * rim);
}
#endif
#ifdef GRID
// The share of the footprint on a line, each way: the lines' integral, 2 h per cell, differenced across it.
vec2 OnLine(vec2 p, float w) {
    vec2 a = p + GRID_HALF_LINE - 0.5 * w;
    vec2 b = a + w;
    vec2 below = floor(a) * 2.0 * GRID_HALF_LINE + min(fract(a), 2.0 * GRID_HALF_LINE);
    vec2 above = floor(b) * 2.0 * GRID_HALF_LINE + min(fract(b), 2.0 * GRID_HALF_LINE);
    return (above - below) / w;
}
float Grid(vec2 uv) {
    vec2 p = uv * GRID_CELLS;
    vec2 on = OnLine(p, Footprint(p, GRID_TEXEL));
    return mix(1.0, GRID_GREY, 1.0 - (1.0 - on.x) * (1.0 - on.y));
}
#endif
void main() {
#ifdef TEXTURED
    vec4 base = texture(uTexture, vUv);
#elif defined(CHECKER)
    vec4 base = vec4(vec3(Checker(vUv)), 1.0);
#elif defined(GRID)
    vec4 base = vec4(vec3(Grid(vUv)), 1.0);
#else
    vec4 base = vec4(1.0);
#endif
#ifdef LIT
#ifdef SHADOWED
    vec3 light = vLight + vUnshadowed * Shadow();
#else
    vec3 light = vLight;
#endif
    // The cosine between normal and view: the normal's share comes from the vertices, the view's length is
    // taken here. The cube written out: a software rasteriser evaluates pow through exp2 and log2 on every pixel.
    float facing = vFacingEye * inversesqrt(dot(vToEye, vToEye));
    float edge = 1.0 - max(facing, 0.0);
    float rim = edge * edge * edge * 0.22;
    fragColor = vec4(base.rgb * light + vec3(rim), base.a * vColor.a);
#else
    fragColor = base * vColor;
#endif
}
)";
}

// uViewProj is that of whichever view the depth is drawn for, the light's or a depth camera's.
// Position and model matrix sit at the same locations as in MeshVertex, so the same vertex arrays
// serve both.
std::string_view ShaderSources::DepthVertex() {
    return R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 iModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * iModel * vec4(aPosition, 1.0); }
)";
}

// The depth comes from gl_Position by itself; the constant white reaches only a colour target, if
// one is bound.
std::string_view ShaderSources::DepthFragment() {
    return R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";
}

// The direction is normalised after the model matrix, so the width is in world units and does not
// grow with the instance's scale. iUv.x carries that width here, not a texture offset. aOutline
// must not be zero, as normalising a zero vector is undefined, even with uPush at 0.
std::string_view ShaderSources::OutlineVertex() {
    return R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec3 aOutline;
layout(location = 4) in mat4 iModel;
layout(location = 8) in vec4 iColor;
layout(location = 9) in vec4 iUv;
uniform mat4 uViewProj;
uniform float uPush;
flat out vec4 vColor;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vec3 push = normalize(mat3(iModel) * aOutline);
    world.xyz += push * (iUv.x * uPush);
    vColor = iColor;
    gl_Position = uViewProj * world;
}
)";
}

// Takes vColor flat, so it pairs with a vertex stage that writes it flat, as OutlineVertex does.
std::string_view ShaderSources::FlatFragment() {
    return R"(
flat in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";
}

// With uHalfAngleTan at 1, a point at (0.5, 0.6) is kept and one at (0.7, 0.6) is cut. Points with
// w at or below 0 lie behind the view camera and must go, since dividing by a negative w would
// mirror them into its picture. The 0.002 keeps a surface from being hidden by its own stored
// depth. The alpha is whole up to a mesh-space distance of 0.85, half at 0.925 and zero from 1 on.
std::string_view ShaderSources::ViewConeFragment() {
    return R"(
in vec4 vViewClip;
flat in vec4 vColor;
in vec2 vLocal;
uniform sampler2D _ViewDepthTexture;
uniform float uHalfAngleTan;
uniform int uHasDepth;
out vec4 fragColor;
void main() {
    // In front, and within half the view angle of straight ahead: compared by its tangent, not by an arctangent.
    if (vLocal.y <= 0.0 || abs(vLocal.x) > vLocal.y * uHalfAngleTan) discard;
    if (uHasDepth == 1) {
        vec3 p = vViewClip.xyz / vViewClip.w * 0.5 + 0.5;
        if (vViewClip.w <= 0.0 || p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0) discard;
        if (p.z > texture(_ViewDepthTexture, p.xy).r + 0.002) discard;
    }
    float edge = 1.0 - smoothstep(0.85, 1.0, length(vLocal));
    fragColor = vec4(vColor.rgb, vColor.a * edge);
}
)";
}

std::string_view ShaderSources::ParticleVertex() {
    return R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec4 iCentre;
layout(location = 8) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
uniform vec4 uUvRect;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec3 world = iCentre.xyz + (uCameraRight * aPosition.x + uCameraUp * aPosition.y) * iCentre.w;
    vec2 corner = aPosition.xy + 0.5;
    vUv = vec2(mix(uUvRect.x, uUvRect.z, corner.x), mix(uUvRect.w, uUvRect.y, corner.y));
    vColor = iColor;
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";
}

// Its layout is not the mesh one: uv is at location 1 and colour at 2, where meshes have normal
// and uv. Positions go straight to uViewProj without a model matrix, so they must already be in
// the space it expects.
std::string_view ShaderSources::ColoredVertex() {
    return R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";
}

// Nearly clear pixels are dropped so that they write no depth either. The limit lies under 1/255,
// about 0.0039, so the faintest step of an 8-bit alpha is still drawn.
std::string_view ShaderSources::TexturedFragment() {
    return R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 c = texture(uTexture, vUv) * vColor;
    if (c.a <= 0.003) discard;
    fragColor = c;
}
)";
}

// The position is taken as clip coordinates, so the camera does not move the sky. With w at 1 the
// division leaves SKY_DEPTH as it is, just nearer than a depth buffer cleared to 1. vHeight is 0
// at the screen's bottom and 1 at its top.
std::string ShaderSources::SkyVertex() {
    return Define("SKY_DEPTH", kSkyDepth) + R"(
layout(location = 0) in vec3 aPosition;
out float vHeight;
void main() {
    vHeight = aPosition.y * 0.5 + 0.5;
    gl_Position = vec4(aPosition.xy, SKY_DEPTH, 1.0);
}
)";
}

std::string_view ShaderSources::SkyFragment() {
    return R"(
in float vHeight;
uniform vec3 uTop;
uniform vec3 uBottom;
out vec4 fragColor;
void main() { fragColor = vec4(mix(uBottom, uTop, vHeight), 1.0); }
)";
}

}  // namespace engine
