/*
 * Gathers output in memory and passes it on to a file descriptor. Write() appends to the buffer
 * and flushes it once it reaches 65536 bytes, and Close() flushes the rest. A failure is kept in
 * error_, which turns later writes into no-ops until Close() throws it.
 */
#include "engine/platform/OutputFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace engine {
namespace {

constexpr std::size_t kBufferBytes = 1 << 16;

std::runtime_error Failure(const std::filesystem::path& file, int error) {
    return std::runtime_error(file.string() + ": cannot write: " + std::strerror(error));
}

}  // namespace

OutputFile::OutputFile(std::filesystem::path file) : file_(std::move(file)) {
    fd_ = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd_ < 0) throw Failure(file_, errno);
}

OutputFile::~OutputFile() {
    if (fd_ >= 0) ::close(fd_);
}

void OutputFile::Write(std::string_view bytes) {
    if (error_ != 0) return;
    buffer_.append(bytes);
    if (buffer_.size() >= kBufferBytes) Flush();
}

void OutputFile::Flush() {
    // write() may take less than it was given: of 70000 bytes, 40000 may go first and the next
    // turn sends the other 30000.
    std::string_view rest = buffer_;
    while (!rest.empty() && error_ == 0) {
        const ssize_t n = ::write(fd_, rest.data(), rest.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) error_ = errno;
        // A write that takes nothing would repeat for ever; a full device answers that way.
        else if (n == 0)
            error_ = ENOSPC;
        else
            rest.remove_prefix(static_cast<std::size_t>(n));
    }
    buffer_.clear();
}

void OutputFile::Close() {
    if (fd_ < 0) throw Failure(file_, EBADF);
    Flush();
    const int fd = fd_;
    // Cleared before close(), so the destructor does not close the same number again when this
    // throws.
    fd_ = -1;
    if (::close(fd) != 0 && error_ == 0) error_ = errno;
    if (error_ != 0) throw Failure(file_, error_);
}

void OutputFile::WriteAll(const std::filesystem::path& file, std::string_view bytes) {
    OutputFile out(file);
    out.Write(bytes);
    out.Close();
}

}  // namespace engine
