/*
 * Builds a column of charge icons and then lights or darkens them one at a time from its end. The
 * state shared by the methods is `charges`, which is the index of the last lit icon and not a
 * count, so -1 means that none is lit. Setup has to run first, because AddCharge and RemoveCharge
 * only move that index within the icons already built.
 */
#include "game/combat/BombMagazine.h"

#include <algorithm>
#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Template.h"
#include "game/combat/BombMagPatron.h"

namespace {
// Icons are made one by one; a charge count from a file is held to a row that fits on the screen.
constexpr int kMaxIcons = 32;
}  // namespace

void BombMagazine::Fields(engine::FieldVisitor& v) {
    v.Field("offset", offset);
    v.Field("bombColor", bombColor);
    v.Field("outlineColor", outlineColor);
    v.Field("bombDiableColor", bombDiableColor);
    v.Field("patronPrefab", patronPrefab);
    v.Field("chargesBombs", chargesBombs);
    v.Field("scripts", scripts);
    v.Field("test", test);
    v.Field("testAdd", testAdd);
    v.Field("testRemove", testRemove);
}

// More charges than icons light every icon; the index never points past the last one.
void BombMagazine::Setup(int curCharges, int maxCharges) {
    BuildIcons(curCharges, maxCharges);
    // The number of icons really built is the limit, not `maxCharges`, as BuildIcons may stop
    // early. With 5 charges and 3 icons the index becomes 2; with no charges it becomes -1.
    charges = std::min(curCharges, static_cast<int>(scripts.size())) - 1;
}

void BombMagazine::BuildIcons(int curCharges, int maxCharges) {
    if (!patronPrefab) {
        if (maxCharges > 0) engine::Log::Error("BombMagazine: field 'patronPrefab' is not set", &object());
        return;
    }
    if (maxCharges > kMaxIcons)
        engine::Log::Warning("BombMagazine: " + std::to_string(maxCharges) + " charges; showing the first " +
                                 std::to_string(kMaxIcons),
                             &object());
    for (int i = 0; i < std::min(maxCharges, kMaxIcons); ++i) {
        engine::SceneObject& icon = patronPrefab->Instantiate(scene(), &object());
        icon.transform().SetLocalPosition({0.0f, y, 0.0f});
        BombMagPatron* patron = icon.GetComponentInChildren<BombMagPatron>(true);
        if (!patron) {
            engine::Log::Error("BombMagazine: template '" + patronPrefab->name() + "' has no BombMagPatron", &object());
            // Icons made before this one stay in `scripts` and remain usable; the column is just
            // shorter.
            return;
        }
        scripts.push_back(patron);
        // The colours must be in place before Charged, which paints the icon with them.
        patron->SetupColors(bombColor, outlineColor, bombDiableColor);
        patron->Charged(i < curCharges);
        // The step follows the icon's own scale: an `offset` of 40 at a scale of 0.5 puts the next
        // icon 20 further on.
        y += offset * icon.transform().localScale().x;
    }
}

void BombMagazine::AddCharge() {
    // A full column, or one without icons, ignores the charge, which keeps the index valid for the
    // lookup below.
    if (charges >= static_cast<int>(scripts.size()) - 1) return;
    ++charges;
    if (BombMagPatron* icon = scripts[static_cast<std::size_t>(charges)]) icon->Charged(true);
}

void BombMagazine::RemoveCharge() {
    if (charges < 0) return;
    if (BombMagPatron* icon = scripts[static_cast<std::size_t>(charges)]) icon->Charged(false);
    --charges;
}
