/*
 * Makes an off-screen context as large as the main camera's picture, renders the scene into it and
 * writes the pixels to the file.
 */
#include "app/FrameShooter.h"

#include <stdexcept>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/Renderer.h"

namespace app {

FrameShooter::FrameShooter(std::filesystem::path fontFile, std::filesystem::path file)
    : fontFile_(std::move(fontFile)), file_(std::move(file)) {}

FrameShooter::~FrameShooter() = default;

void FrameShooter::Shoot(engine::Scene& scene, const engine::Input& input) {
    // This size stays when there is no main camera or its object has no Camera component.
    int width = 1280, height = 720;
    if (const engine::SceneObject* o = scene.mainCamera())
        if (const auto* camera = o->GetComponent<engine::Camera>()) {
            width = camera->pixelWidth();
            height = camera->pixelHeight();
        }
    std::string why;
    const auto context = engine::OffscreenContext::Create(width, height, &why);
    if (!context) throw std::runtime_error(file_.string() + ": cannot draw the screenshot: " + why);
    // Created only once a context exists, and declared after it so that it is destroyed first.
    engine::Renderer renderer(fontFile_);
    context->Bind();
    renderer.Render(scene, input, width, height);
    context->ReadPixels().WritePng(file_);
}

}  // namespace app
