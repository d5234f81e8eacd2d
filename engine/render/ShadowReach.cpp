#include "engine/render/ShadowReach.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A light nearer the horizon than this casts shadows too long to bound: every tile is marked.
constexpr float kSteepestGrazing = 0.05f;
// Added to each caster's box on every side: the filtered shadow read reaches a texel past the caster's edge
// and the depth bias shifts the edge a little more. [Units: world units]
constexpr float kEdgeMargin = 0.1f;

}  // namespace

void ShadowReach::Begin(const glm::mat4& viewProj, const glm::vec3& lightDirection, int width, int height) {
    viewProj_ = viewProj;
    light_ = lightDirection;
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    columns_ = (width_ + kTile - 1) / kTile;
    rows_ = (height_ + kTile - 1) / kTile;
    casters_.clear();
}

void ShadowReach::AddCaster(const glm::vec3& lowest, const glm::vec3& highest) {
    casters_.push_back({lowest - kEdgeMargin, highest + kEdgeMargin});
}

const std::vector<ShadowReach::Span>& ShadowReach::SpansFor(float lowestY, std::size_t self,
                                                            const std::vector<char>& hidden) {
    marked_.assign(static_cast<std::size_t>(columns_ * rows_), 0);
    if (light_.y > -kSteepestGrazing) MarkAll();
    for (std::size_t i = 0; i < casters_.size(); ++i)
        if (i != self) MarkSweep(casters_[i], lowestY);
    for (std::size_t t = 0; t < hidden.size() && t < marked_.size(); ++t)
        if (hidden[t]) marked_[t] = 2;
    spans_.clear();
    if (std::all_of(marked_.begin(), marked_.end(), [&](char m) { return m == marked_.front(); })) {
        const char mark = marked_.front();
        spans_.push_back({0, 0, width_, height_, mark == 1, mark == 2});
        return spans_;
    }
    for (int row = 0; row < rows_; ++row)
        for (int first = 0; first < columns_;) {
            const char mark = marked_[static_cast<std::size_t>(row * columns_ + first)];
            int end = first + 1;
            while (end < columns_ && marked_[static_cast<std::size_t>(row * columns_ + end)] == mark) ++end;
            AddRun(first, end, row, mark);
            first = end;
        }
    return spans_;
}

void ShadowReach::TileCorners(int column, int row, glm::vec2& lo, glm::vec2& hi) const {
    const glm::vec2 size(static_cast<float>(width_), static_cast<float>(height_));
    lo = glm::vec2(static_cast<float>(column * kTile), static_cast<float>(row * kTile)) / size * 2.0f - 1.0f;
    hi = glm::min(glm::vec2(static_cast<float>((column + 1) * kTile), static_cast<float>((row + 1) * kTile)), size) /
             size * 2.0f -
         1.0f;
}

// A run of tiles grows the rectangle of the row below when that one is the same run, else starts its own.
void ShadowReach::AddRun(int first, int end, int row, char mark) {
    const int x = first * kTile, y = row * kTile;
    const int width = std::min(end * kTile, width_) - x, height = std::min(y + kTile, height_) - y;
    const bool shadowed = mark == 1, hidden = mark == 2;
    for (Span& s : spans_)
        if (s.x == x && s.width == width && s.y + s.height == y && s.shadowed == shadowed && s.hidden == hidden) {
            s.height += height;
            return;
        }
    spans_.push_back({x, y, width, height, shadowed, hidden});
}

// The shadow of a box above `lowestY` lies within the hull of its corners and of where each corner's ray
// along the light reaches that height.
void ShadowReach::MarkSweep(const Caster& c, float lowestY) {
    if (c.highest.y < lowestY) return;  // wholly below the receiver
    const glm::vec2 size(static_cast<float>(width_), static_cast<float>(height_));
    points_.clear();
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 p((corner & 1) ? c.highest.x : c.lowest.x, (corner & 2) ? c.highest.y : c.lowest.y,
                          (corner & 4) ? c.highest.z : c.lowest.z);
        const glm::vec3 reached = p + light_ * (std::max(0.0f, p.y - lowestY) / -light_.y);
        for (const glm::vec3& q : {p, reached}) {
            const glm::vec4 clip = viewProj_ * glm::vec4(q, 1.0f);
            if (clip.w <= 1e-4f) return MarkAll();  // reaches behind the camera
            points_.push_back((glm::vec2(clip) / clip.w * 0.5f + 0.5f) * size);
        }
    }
    MarkHull();
}

// Andrew's monotone chain: the convex hull of points_, anticlockwise, into hull_.
void ShadowReach::BuildHull() {
    std::sort(points_.begin(), points_.end(),
              [](const glm::vec2& a, const glm::vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    auto turn = [](const glm::vec2& o, const glm::vec2& a, const glm::vec2& b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    hull_.clear();
    for (int pass = 0; pass < 2; ++pass) {
        const std::size_t start = hull_.size();
        for (std::size_t k = 0; k < points_.size(); ++k) {
            const glm::vec2& p = pass == 0 ? points_[k] : points_[points_.size() - 1 - k];
            while (hull_.size() >= start + 2 && turn(hull_[hull_.size() - 2], hull_.back(), p) <= 0.0f)
                hull_.pop_back();
            hull_.push_back(p);
        }
        hull_.pop_back();  // each chain's last point starts the other
    }
}

// Marks the tiles that the hull of points_ overlaps, each tile widened by a pixel: within the hull's box, a
// tile is apart from the hull only when all its corners lie beyond one of the hull's edges.
void ShadowReach::MarkHull() {
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (const glm::vec2& p : points_) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    const glm::vec2 from = lo - 1.0f, to = hi + 1.0f;
    if (to.x < 0.0f || to.y < 0.0f || from.x >= static_cast<float>(width_) || from.y >= static_cast<float>(height_))
        return;
    BuildHull();
    // Clamped to the screen before converting: a corner just in front of the camera lies far past the range of int.
    const int x0 = static_cast<int>(std::max(0.0f, from.x)) / kTile;
    const int y0 = static_cast<int>(std::max(0.0f, from.y)) / kTile;
    const int x1 = std::min(columns_ - 1, static_cast<int>(std::min(to.x, static_cast<float>(width_))) / kTile);
    const int y1 = std::min(rows_ - 1, static_cast<int>(std::min(to.y, static_cast<float>(height_))) / kTile);
    for (int row = y0; row <= y1; ++row)
        for (int column = x0; column <= x1; ++column)
            if (hull_.size() < 3 || TileMeetsHull(column, row))
                marked_[static_cast<std::size_t>(row * columns_ + column)] = 1;
}

bool ShadowReach::TileMeetsHull(int column, int row) const {
    const glm::vec2 lo(static_cast<float>(column * kTile) - 1.0f, static_cast<float>(row * kTile) - 1.0f);
    const glm::vec2 hi = lo + static_cast<float>(kTile) + 2.0f;
    const glm::vec2 corners[] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
    for (std::size_t i = 0; i < hull_.size(); ++i) {
        const glm::vec2 a = hull_[i], b = hull_[(i + 1) % hull_.size()];
        const glm::vec2 outward(b.y - a.y, a.x - b.x);
        bool allBeyond = true;
        for (const glm::vec2& c : corners) allBeyond = allBeyond && glm::dot(outward, c - a) > 0.0f;
        if (allBeyond) return false;
    }
    return true;
}

void ShadowReach::MarkAll() {
    std::fill(marked_.begin(), marked_.end(), 1);
}

}  // namespace engine
