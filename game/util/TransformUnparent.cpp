/*
 * Clears the object's parent once, on the first frame.
 */
#include "game/util/TransformUnparent.h"

#include "engine/core/SceneObject.h"

void TransformUnparent::OnFirstFrame() {
    object().SetParent(nullptr, true);
}
