/*
 * Builds each line from a frame and the one before it, starting from one made from the header, so
 * frames must come in run order.
 */
#include "app/ReplayRecorder.h"

namespace app {

ReplayRecorder::ReplayRecorder(const std::string& path, const Replay::Header& header)
    : out_(path), previous_(Replay::Start(header)) {
    out_.Write(Replay::HeaderLine(header));
    out_.Flush();
}

void ReplayRecorder::Frame(const Replay::Frame& frame) {
    ++count_;
    out_.Write(Replay::FrameLine(count_, frame, previous_));
    out_.Flush();
    previous_ = frame;
}

}  // namespace app
