/*
 * Swaps the game's time scale with 0 on loss of focus and back on return.
 */
#include "engine/platform/FocusPause.h"

namespace engine {

FocusPause::~FocusPause() { SetFocused(true); }

void FocusPause::SetFocused(bool focused) {
    // paused_ is the opposite of focus, so values that differ mean the state already matches.
    if (focused != paused_) return;
    if (focused) {
        time_->timeScale = resumeScale_;
    } else {
        resumeScale_ = time_->timeScale;
        time_->timeScale = 0.0f;
    }
    paused_ = !focused;
}

void FocusPause::Hold() {
    if (!paused_ || time_->timeScale == 0.0f) return;
    resumeScale_ = time_->timeScale;
    time_->timeScale = 0.0f;
}

}  // namespace engine
