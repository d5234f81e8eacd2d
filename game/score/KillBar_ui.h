#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Image;
class SceneObject;
class Text;
}  // namespace engine

class ScoreManager;

// The kill feed: one line per kill with the killer's and the victim's names, fully shown for a while and then
// faded out. Lines fill top to bottom; once all were written each kill scrolls the feed up by one and writes
// the bottom line.
class KillBar_ui : public engine::Component {
  public:
    std::vector<engine::Text*> killers;
    std::vector<engine::Text*> targets;
    std::vector<engine::Image*> icons;
    std::vector<bool> used;
    std::vector<float> lifeTimes;
    std::vector<float> fadeTimes;
    std::vector<float> alphas;
    float fadeTime = 1.0f;
    float lifeTime = 3.0f;
    ScoreManager* scorer = nullptr;

    void Fields(engine::FieldVisitor& v) override;

    // Bus handler of OnTargetKiiledBy.
    void Kill(engine::SceneObject* target, engine::SceneObject* killer);
    // Switches one line's two labels and icon on or off (a tool for scene set-up; no game code calls it).
    void ShowLine(int id, bool visible);

  protected:
    void OnFirstFrame() override;
    void OnFrame() override;

  private:
    std::size_t LineCount() const;
    std::size_t FindLine();
    void Scroll(std::size_t upTo);
    std::string NameOf(const engine::SceneObject* fighter) const;
    void SetAlpha(std::size_t line, float alpha);

    bool firstFill = false;
};
