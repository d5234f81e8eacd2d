/*
 * Opens a path, checks its kind and size on the open descriptor, then reads to the end of the
 * file. Each step that fails returns a Result with empty text, so a partly read file is not handed
 * out.
 */
#include "engine/platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

std::string ErrnoProblem(const char* operation) {
    return std::string(operation) + ": " + std::strerror(errno);
}

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "is a folder";
    if (S_ISFIFO(mode)) return "is a FIFO";
    if (S_ISSOCK(mode)) return "is a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device";
    return "is not a regular file";
}

RegularFile::Result Failed(RegularFile::Status status, std::string problem) {
    return {status, {}, std::move(problem)};
}

}  // namespace

RegularFile::Result RegularFile::Read(const std::filesystem::path& file, std::size_t maxBytes) {
    // O_NONBLOCK lets the open of a FIFO without a writer return at once.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return Failed(errno == ENOENT ? Status::Missing : Status::Unreadable, ErrnoProblem("open"));
    // Closes fd on every return below, after the returned Result is built, so close() cannot
    // change the errno it describes.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    // Asks about the descriptor and not the path, so the file checked is the file read even if the
    // path is replaced meanwhile.
    if (::fstat(fd, &info) != 0) return Failed(Status::Unreadable, ErrnoProblem("fstat"));
    if (!S_ISREG(info.st_mode)) return Failed(Status::NotRegular, KindOf(info.st_mode));
    // The limit itself is allowed: with maxBytes 100, a file of 100 bytes is read and one of 101
    // refused.
    if (static_cast<std::size_t>(info.st_size) > maxBytes)
        return Failed(Status::TooLarge, "is larger than " + std::to_string(maxBytes) + " bytes");

    Result result{Status::Read, {}, {}};
    result.text.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) return result;
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Failed(Status::Unreadable, ErrnoProblem("read"));
        // A file that grows while it is read is held to the same limit.
        if (result.text.size() + static_cast<std::size_t>(n) > maxBytes)
            return Failed(Status::TooLarge, "is larger than " + std::to_string(maxBytes) + " bytes");
        result.text.append(buffer, static_cast<std::size_t>(n));
    }
}

}  // namespace engine
