/*
 * Pressing a button runs the call inherited from OperationCaller, adding nothing.
 */
#include "engine/data/Button.h"

namespace engine {

void Button::Press() {
    Call();
}

}  // namespace engine
