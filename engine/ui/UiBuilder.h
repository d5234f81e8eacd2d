#pragma once

#include <array>
#include <glm/glm.hpp>
#include <string_view>
#include <vector>

namespace engine {

class Image;
class Joystick;
class Scene;
class Text;
class UiAtlas;
struct Input;

// Turns the screen interface of a scene into triangles in screen pixels (origin bottom-left), textured from the
// UI atlas, in drawing order: layers by canvas sorting order, then components in creation order. Elements outside
// any canvas belong to a default screen layer; elements without a RectTransform sit at the centre of the screen
// (moved by their local position), 100 x 100 canvas units.
class UiBuilder {
  public:
    struct Vertex {
        glm::vec2 position;
        glm::vec2 uv;
        glm::vec4 color;
    };
    // The floating joystick's size, in canvas units.
    static constexpr float kStickBaseRadius = 95.0f;
    static constexpr float kStickKnobRadius = 48.0f;

    explicit UiBuilder(const UiAtlas& atlas) : atlas_(&atlas) {}

    // Replaces `out` with the interface of `scene` as it is now; `input` places the floating joystick.
    void Build(const Scene& scene, const Input& input, std::vector<Vertex>& out);

    // The screen corners of an element's rectangle and the pixels per canvas unit at it.
    static std::array<glm::vec2, 4> Corners(const Scene& scene, const class SceneObject& object, float& scale);

  private:
    void AddImage(const Image& image);
    void AddText(const Text& text);
    void AddJoystick(const Joystick& joystick, const Input& input);
    void AddQuad(const std::array<glm::vec2, 4>& corners, const glm::vec4& uv, const glm::vec4& color);
    void AddRadial(const std::array<glm::vec2, 4>& corners, const glm::vec4& uv, const glm::vec4& color, float fill);
    void AddTextLines(const Text& text, const std::array<glm::vec2, 4>& corners, float scale, glm::vec2 offset,
                      const glm::vec4& color);

    const UiAtlas* atlas_;
    const Scene* scene_ = nullptr;
    std::vector<Vertex>* out_ = nullptr;
};

}  // namespace engine
