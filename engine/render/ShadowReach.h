#pragma once

#include <cstddef>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

// Where on the screen shadows can fall on a wide receiver (a floor, the water), in tiles of kTile pixels, so
// the receiver can be drawn without the shadow-map read wherever no other caster's shadow reaches: on a
// software rasteriser that read is a fifth of the frame. Conservative: each caster's box (world-aligned,
// widened by a margin) is swept along the light down to the receiver's lowest point, and the tiles the screen
// hull of that sweep overlaps are marked. A convex receiver cannot shadow its own faces that face the light: it leaves
// itself out.
class ShadowReach {
  public:
    static constexpr int kTile = 64;  // [Units: pixels]
    // A rectangle of tiles, in pixels from the bottom left, and whether a shadow may fall there or the
    // receiver is hidden there behind what was drawn before it.
    struct Span {
        int x, y, width, height;
        bool shadowed;
        bool hidden = false;
    };

    // Starts a frame: the camera's view-projection, the direction the light travels (unit) and the screen.
    void Begin(const glm::mat4& viewProj, const glm::vec3& lightDirection, int width, int height);
    // A caster by the world-aligned box around it.
    void AddCaster(const glm::vec3& lowest, const glm::vec3& highest);
    // Rectangles covering the screen for a receiver whose lowest point is at height `lowestY`, leaving out
    // caster number `self` (in the order added; a number past the casters keeps all), and hidden on the tiles
    // `hidden` marks (per tile, rows from the bottom; empty for none). Runs of tiles in a row, merged with the
    // same run in the rows above; one rectangle when every tile is alike.
    const std::vector<Span>& SpansFor(float lowestY, std::size_t self, const std::vector<char>& hidden = {});
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    // The corners of a tile on the screen, -1 to 1 each way.
    void TileCorners(int column, int row, glm::vec2& lo, glm::vec2& hi) const;

  private:
    struct Caster {
        glm::vec3 lowest, highest;
    };
    void MarkSweep(const Caster& c, float lowestY);
    void MarkAll();
    void BuildHull();
    void MarkHull();
    bool TileMeetsHull(int column, int row) const;
    void AddRun(int first, int end, int row, char mark);

    glm::mat4 viewProj_{1.0f};
    glm::vec3 light_{0, -1, 0};
    int width_ = 1, height_ = 1, columns_ = 1, rows_ = 1;
    std::vector<Caster> casters_;
    std::vector<char> marked_;       // per tile, rows from the bottom: 0 lit, 1 shadowed, 2 hidden
    std::vector<glm::vec2> points_;  // a sweep's corners on the screen, in pixels
    std::vector<glm::vec2> hull_;
    std::vector<Span> spans_;
};

}  // namespace engine
