/*
 * Stores a render texture's size and depth settings, raising width and height to at least 1.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>

namespace engine {

RenderTexture::RenderTexture(int width, int height, int depthBits, bool depthOnly)
    : width_(std::max(1, width)), height_(std::max(1, height)), depthBits_(depthBits), depthOnly_(depthOnly) {}

}  // namespace engine
