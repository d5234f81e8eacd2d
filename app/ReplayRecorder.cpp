#include "app/ReplayRecorder.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

namespace app {

ReplayRecorder::ReplayRecorder(const std::string& path, const Replay::Header& header)
    : path_(path), previous_(Replay::Start(header)) {
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd_ < 0) throw std::runtime_error(path + ": cannot write the recording: " + std::strerror(errno));
    Write(Replay::HeaderLine(header));
}

ReplayRecorder::~ReplayRecorder() {
    if (fd_ >= 0) ::close(fd_);
}

void ReplayRecorder::Frame(const Replay::Frame& frame) {
    ++count_;
    Write(Replay::FrameLine(count_, frame, previous_));
    previous_ = frame;
}

void ReplayRecorder::Write(const std::string& line) {
    if (!error_.empty() || fd_ < 0) return;
    std::size_t done = 0;
    while (done < line.size()) {
        const ssize_t n = ::write(fd_, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error_ = std::strerror(n < 0 ? errno : EIO);
            return;
        }
        done += static_cast<std::size_t>(n);
    }
}

void ReplayRecorder::Close() {
    if (fd_ < 0) return;
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0 && error_.empty()) error_ = std::strerror(errno);
    if (!error_.empty()) throw std::runtime_error(path_ + ": the recording could not be written: " + error_);
}

}  // namespace app
