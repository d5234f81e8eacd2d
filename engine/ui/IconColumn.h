#pragma once

#include <algorithm>
#include <cstddef>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Template.h"

namespace engine {

// A column of counter icons built once from a template, stacked upwards from local height 0, with the index
// of the last lit icon; icons are lit and darkened one at a time from the top of the lit run. `Icon` is the
// icon's component class: it takes the column's three colours (SetupColors) and is lit or darkened
// (Charged). The bomb magazine and the on-screen counters are columns of their own icon class.
template <class Icon>
class IconColumn : public Component {
  public:
    float offset = 1.0f;
    glm::vec4 bombColor{1.0f};
    glm::vec4 outlineColor{1.0f};
    glm::vec4 bombDiableColor{1.0f};
    const Template* patronPrefab = nullptr;
    int chargesBombs = 0;
    std::vector<Icon*> scripts;
    bool test = false;
    bool testAdd = false;
    bool testRemove = false;

    void Fields(FieldVisitor& v) override {
        v.Field("offset", offset, field::Units("reference pixels"));
        v.Field("bombColor", bombColor, field::Range(0, 1));
        v.Field("outlineColor", outlineColor, field::Range(0, 1));
        v.Field("bombDiableColor", bombDiableColor, field::Range(0, 1));
        v.Field("patronPrefab", patronPrefab);
        v.Field("chargesBombs", chargesBombs);
        v.Field("scripts", scripts);
        v.Field("test", test);
        v.Field("testAdd", testAdd);
        v.Field("testRemove", testRemove);
    }

    // Builds `maxCharges` icons upwards, the first `curCharges` of them lit. More lit than built lights every
    // icon; the index never points past the last one.
    void Setup(int curCharges, int maxCharges) {
        BuildIcons(curCharges, maxCharges);
        charges = std::min(curCharges, static_cast<int>(scripts.size())) - 1;
    }
    void AddCharge() {
        if (charges >= static_cast<int>(scripts.size()) - 1) return;
        ++charges;
        if (Icon* icon = scripts[static_cast<std::size_t>(charges)]) icon->Charged(true);
    }
    void RemoveCharge() {
        if (charges < 0) return;
        if (Icon* icon = scripts[static_cast<std::size_t>(charges)]) icon->Charged(false);
        --charges;
    }

    // Index of the last lit icon, -1 when none is.
    int lastCharged() const { return charges; }

  private:
    // Icons are made one by one; a count from a file is held to a column that fits on the screen.
    static constexpr int kMaxIcons = 32;

    void BuildIcons(int curCharges, int maxCharges) {
        const std::string owner(typeName());
        if (!patronPrefab) {
            if (maxCharges > 0) Log::Error(owner + ": field 'patronPrefab' is not set", &object());
            return;
        }
        if (maxCharges > kMaxIcons)
            Log::Warning(owner + ": " + std::to_string(maxCharges) + " icons asked for; showing the first " +
                             std::to_string(kMaxIcons),
                         &object());
        for (int i = 0; i < std::min(maxCharges, kMaxIcons); ++i) {
            SceneObject& iconObject = patronPrefab->Instantiate(scene(), &object());
            iconObject.transform().SetLocalPosition({0.0f, y, 0.0f});
            Icon* icon = iconObject.GetComponentInChildren<Icon>(true);
            if (!icon) {
                Log::Error(owner + ": template '" + patronPrefab->name() + "' has no icon component", &object());
                return;
            }
            scripts.push_back(icon);
            icon->SetupColors(bombColor, outlineColor, bombDiableColor);
            icon->Charged(i < curCharges);
            y += offset * iconObject.transform().localScale().x;
        }
    }

    int charges = -1;
    float y = 0.0f;
};

}  // namespace engine
