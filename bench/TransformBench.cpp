#include <benchmark/benchmark.h>

#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace {

// One parent with 1,000 children (a pile of debris, a crowd of markers).
class Family {
  public:
    Family() {
        parent_ = &scene_.CreateObject("Parent");
        for (int i = 0; i < 1000; ++i) {
            children_.push_back(&scene_.CreateObject("Child " + std::to_string(i), parent_));
            children_.back()->transform().SetLocalPosition(
                {static_cast<float>(i % 10), 0.0f, static_cast<float>(i / 10)});
        }
    }
    engine::SceneObject& parent() { return *parent_; }
    const std::vector<engine::SceneObject*>& children() { return children_; }

  private:
    engine::Runtime runtime_;
    engine::Scene& scene_ = runtime_.AdoptScene(std::make_unique<engine::Scene>(runtime_, "bench"));
    engine::SceneObject* parent_ = nullptr;
    std::vector<engine::SceneObject*> children_;
};

// The parent is moved and turned twice between reads of one child's pose, as a body written back by a physics
// step and then pushed by game code is.
void BM_MoveParentOf1000Children(benchmark::State& state) {
    Family family;
    float x = 0.0f;
    for (auto _ : state) {
        engine::Transform& t = family.parent().transform();
        t.SetPosition({x += 0.01f, 0.0f, 0.0f});
        t.SetRotation(glm::angleAxis(x, glm::vec3(0.0f, 1.0f, 0.0f)));
        t.SetPosition({x += 0.01f, 0.0f, 0.0f});
        benchmark::DoNotOptimize(family.children().front()->transform().position());
    }
}
BENCHMARK(BM_MoveParentOf1000Children)->Unit(benchmark::kMicrosecond);

// Every child moved once, then the parent.
void BM_Move1000SiblingsThenTheirParent(benchmark::State& state) {
    Family family;
    float x = 0.0f;
    for (auto _ : state) {
        x += 0.01f;
        for (engine::SceneObject* child : family.children()) child->transform().SetPosition({x, 1.0f, 0.0f});
        family.parent().transform().SetPosition({0.0f, x, 0.0f});
    }
}
BENCHMARK(BM_Move1000SiblingsThenTheirParent)->Unit(benchmark::kMicrosecond);

}  // namespace
